/*
 * Shows how many labels a run produced, lets the user choose a label stock and the first free
 * label on its sheet, and writes the labels as PDF or to a printer. The stock combo gets one item
 * per entry of kLabelStocks, so its index is the stock index used everywhere else. Changing the
 * stock sets the highest allowed first label to the number of labels on one sheet. Both outputs
 * capture the stock and first label at the click and run inside a guarded call.
 */
#include "ui/labels_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

#include "core/texts.h"
#include "print/labels_pdf.h"
#include "report/label_stock.h"
#include "ui/controls.h"
#include "ui/guarded_call.h"
#include "ui/report_output.h"

CLabelsDialog::CLabelsDialog(QWidget* parent, std::vector<LABEL> labels)
    : CDialogBox(parent, LangText(T_LABELS_TITLE)), m_labels(std::move(labels))
{
    BuildForm();
    ApplyTexts();
    // Called once here so the spin box's maximum fits the initial stock before any change.
    StockChosen();
}

void CLabelsDialog::BuildForm()
{
    setObjectName(QStringLiteral("labelsDialog"));
    auto* layout = new QVBoxLayout(this);
    m_count = Named(new QLabel(this), "labelCountLabel");
    layout->addWidget(m_count);
    auto* form = new QFormLayout;
    m_stockLabel = Named(new QLabel(this), "labelStockLabel");
    m_stock = Named(new QComboBox(this), "labelStockCombo");
    for (std::size_t i = 0; i < kLabelStocks.size(); ++i) {
        // Items start without text and ApplyTexts names them, so combo index i stays tied to
        // kLabelStocks[i].
        m_stock->addItem(QString());
    }
    form->addRow(m_stockLabel, m_stock);
    m_firstLabelLabel = Named(new QLabel(this), "firstLabelLabel");
    m_firstLabel = Named(new QSpinBox(this), "firstLabelSpin");
    m_firstLabel->setMinimum(1);
    form->addRow(m_firstLabelLabel, m_firstLabel);
    layout->addLayout(form);
    auto* row = new QHBoxLayout;
    m_savePdf = NewFormButton(this, "labelsPdfButton", "");
    m_print = NewFormButton(this, "labelsPrintButton", "");
    row->addWidget(m_savePdf);
    row->addWidget(m_print);
    row->addStretch();
    layout->addLayout(row);
    m_buttons = Named(new QDialogButtonBox(QDialogButtonBox::Close, this), "labelsButtonBox");
    m_buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("closeButton"));
    layout->addWidget(m_buttons);
    connect(m_stock, &QComboBox::currentIndexChanged, this, &CLabelsDialog::StockChosen);
    connect(m_savePdf, &QPushButton::clicked, this, &CLabelsDialog::SavePdf);
    connect(m_print, &QPushButton::clicked, this, &CLabelsDialog::Print);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &CLabelsDialog::reject);
}

void CLabelsDialog::ApplyTexts()
{
    const auto stubs =
        std::count_if(m_labels.begin(), m_labels.end(), [](const LABEL& label) { return label.kind == LabelKind::Stub; });
    // The arguments are total, pieces and stubs: 10 labels of which 3 are stubs give 10, 7 and 3.
    m_count->setText(UiText(LangText(T_LABEL_COUNT))
                         .arg(m_labels.size())
                         .arg(static_cast<qsizetype>(m_labels.size()) - stubs)
                         .arg(stubs));
    m_stockLabel->setText(UiText(LangText(T_LABEL_STOCK_LABEL)));
    for (int i = 0; i < m_stock->count(); ++i) {
        m_stock->setItemText(i, UiText(LabelStockTitle(i)));
    }
    m_firstLabelLabel->setText(UiText(LangText(T_FIRST_LABEL_LABEL)));
    m_savePdf->setText(UiText(LangText(T_SAVE_AS_PDF)));
    m_print->setText(UiText(LangText(T_PRINT_REPORT)));
    m_buttons->button(QDialogButtonBox::Close)->setText(UiText(LangText(T_CLOSE)));
}

// A combo with no current item reports -1; that is read as stock 0 so kLabelStocks is never
// indexed with -1.
int CLabelsDialog::Stock() const { return std::max(0, m_stock->currentIndex()); }

int CLabelsDialog::FirstLabel() const { return m_firstLabel->value(); }

void CLabelsDialog::StockChosen()
{
    const LABEL_STOCK& stock = kLabelStocks[static_cast<std::size_t>(Stock())];
    // A stock of 3 columns by 8 rows allows first labels 1 to 24; QSpinBox pulls a larger current
    // value down to the new maximum.
    m_firstLabel->setMaximum(stock.columns * stock.rows);
}

void CLabelsDialog::SavePdf()
{
    GuardedCall(ErrorCaptions::Dialog, [this] {
        // The writer receives the path chosen in the save dialog, while stock and first label are
        // those at the click.
        SaveAsPdf(this, LangText(T_SAVE_AS_PDF), [this, stock = Stock(), first = FirstLabel()](const std::string& path) {
            return WriteLabelsPdf(m_labels, stock, first, path);
        });
    });
}

void CLabelsDialog::Print()
{
    GuardedCall(ErrorCaptions::Dialog, [this] {
        // The printer's page layout comes from the chosen stock before the callback places the
        // labels on it.
        PrintOnPrinter(this, LabelPageLayout(Stock()), [this, stock = Stock(), first = FirstLabel()](QPrinter& printer) {
            printer.setDocName(UiText(LangText(T_LABELS_TITLE)));
            // Labels sit where the stock has them, measured from the corner of the sheet.
            printer.setFullPage(true);
            PrintLabels(m_labels, stock, first, printer);
        });
    });
}
