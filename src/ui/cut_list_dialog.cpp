/*
 * Shows a one-line summary of a finished run's cut list and offers three outputs of it: a PDF
 * file, a CSV file and a printout. The constructor builds the widgets first and sets their texts
 * after that, so ApplyTexts relies on every widget that BuildForm creates. Each output slot runs
 * inside GuardedCall, so an error raised while writing or printing is shown under the dialog
 * caption and the dialog stays usable. The job name, the list and the paper setup are stored as
 * members when the dialog is constructed.
 */
#include "ui/cut_list_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/atomic_file.h"
#include "core/exception.h"
#include "core/platform.h"
#include "core/program_files.h"
#include "core/texts.h"
#include "print/cut_list_pdf.h"
#include "report/cut_list_csv.h"
#include "ui/controls.h"
#include "ui/guarded_call.h"
#include "ui/report_output.h"

CCutListDialog::CCutListDialog(QWidget* parent, std::string jobName, std::vector<CUT_LIST_TYPE> list,
                               const PAPER_SETUP& paper)
    : CDialogBox(parent, LangText(T_CUT_LIST_TITLE)), m_jobName(std::move(jobName)), m_list(std::move(list)),
      m_paper(paper)
{
    // ApplyTexts dereferences the labels and buttons, so BuildForm must run first.
    BuildForm();
    ApplyTexts();
}

void CCutListDialog::BuildForm()
{
    setObjectName(QStringLiteral("cutListDialog"));
    auto* layout = new QVBoxLayout(this);
    m_summary = Named(new QLabel(this), "cutListSummaryLabel");
    layout->addWidget(m_summary);
    auto* row = new QHBoxLayout;
    // The buttons start with empty captions; ApplyTexts gives them their texts.
    m_savePdf = NewFormButton(this, "cutListPdfButton", "");
    m_saveCsv = NewFormButton(this, "cutListCsvButton", "");
    m_print = NewFormButton(this, "cutListPrintButton", "");
    row->addWidget(m_savePdf);
    row->addWidget(m_saveCsv);
    row->addWidget(m_print);
    layout->addLayout(row);
    m_buttons = Named(new QDialogButtonBox(QDialogButtonBox::Close, this), "cutListButtonBox");
    m_buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("closeButton"));
    layout->addWidget(m_buttons);
    connect(m_savePdf, &QPushButton::clicked, this, &CCutListDialog::SavePdf);
    connect(m_saveCsv, &QPushButton::clicked, this, &CCutListDialog::SaveCsv);
    connect(m_print, &QPushButton::clicked, this, &CCutListDialog::Print);
    // The Close button emits rejected, which goes through CDialogBox::reject and its guarded
    // OnCancel and so ends the dialog.
    connect(m_buttons, &QDialogButtonBox::rejected, this, &CCutListDialog::reject);
}

void CCutListDialog::ApplyTexts()
{
    // Bars are summed over all types, and pieces are the cuts of every bar: two types with 3 and 2
    // bars of 4 cuts each give 5 bars and 20 pieces.
    long long pieces = 0;
    long long bars = 0;
    for (const CUT_LIST_TYPE& type : m_list) {
        bars += static_cast<long long>(type.bars.size());
        for (const CUT_BAR& bar : type.bars) {
            pieces += static_cast<long long>(bar.cuts.size());
        }
    }
    // Each arg fills the lowest-numbered remaining placeholder, so bars go to %1 and pieces to %2.
    m_summary->setText(UiText(LangText(T_CUT_LIST_BARS)).arg(bars).arg(pieces));
    m_savePdf->setText(UiText(LangText(T_SAVE_AS_PDF)));
    m_saveCsv->setText(UiText(LangText(T_SAVE_AS_CSV)));
    m_print->setText(UiText(LangText(T_PRINT_REPORT)));
    m_buttons->button(QDialogButtonBox::Close)->setText(UiText(LangText(T_CLOSE)));
}

void CCutListDialog::SavePdf()
{
    GuardedCall(ErrorCaptions::Dialog, [this] {
        SaveAsPdf(this, LangText(T_SAVE_AS_PDF), [this](const std::string& path) {
            // The PDF is laid out on the page layout of the stored paper setup.
            return WriteCutListPdf(m_jobName, m_list, PageLayoutOf(m_paper), path);
        });
    });
}

void CCutListDialog::SaveCsv()
{
    GuardedCall(ErrorCaptions::Dialog, [this] {
        const std::optional<std::string> path = Platform().AskSaveFileName(
            FILE_DIALOG{LangText(T_SAVE_AS_CSV), LangText(T_CSV_FILTER), ProgramFilePath("report", ""), "csv"});
        // An empty result means the user cancelled the file dialog, and nothing is written. The
        // whole CSV text is built before the file is replaced, and a failed write raises the
        // message that GuardedCall shows.
        if (path && !ReplaceFileAtomically(*path, WriteCutListCsv(m_jobName, m_list))) {
            KX_RAISE(LangText(T_CSV_FILE_NOT_WRITTEN));
        }
    });
}

void CCutListDialog::Print()
{
    GuardedCall(ErrorCaptions::Dialog, [this] {
        PrintOnPrinter(this, PageLayoutOf(m_paper), [this](QPrinter& printer) {
            // The document name is set before anything is drawn on the printer.
            printer.setDocName(UiText(LangText(T_CUT_LIST_TITLE)));
            PrintCutList(m_jobName, m_list, printer);
        });
    });
}
