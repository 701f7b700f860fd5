/*
 * Holds the output steps of the reports: writing and opening a file, saving a PDF, and printing.
 * Each step runs its slow part through RunInBackground and keeps the platform dialogs and the
 * shell outside it. The printer dialog is a replaceable function held in a function-local static
 * that starts as the system QPrintDialog.
 */
#include "ui/report_output.h"

#include <QPrintDialog>
#include <QPrinter>

#include "core/exception.h"
#include "core/platform.h"
#include "core/program_files.h"
#include "core/texts.h"
#include "report/report_page.h"
#include "qtcore/windows1252.h"
#include "ui/background_work.h"
#include "ui/controls.h"

namespace {

bool SystemPrinterDialog(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

PrinterDialog& CurrentPrinterDialog()
{
    // Initialized on first use and replaced in place by SetPrinterDialog.
    static PrinterDialog dialog = SystemPrinterDialog;
    return dialog;
}

} // namespace

void SetPrinterDialog(PrinterDialog dialog)
{
    // An empty function puts the system dialog back, so the held dialog is never empty when
    // PrintOnPrinter calls it.
    CurrentPrinterDialog() = dialog ? std::move(dialog) : PrinterDialog(SystemPrinterDialog);
}

void CreateReportBesideTheWindow(QWidget* parent, const std::function<std::string()>& build,
                                 const std::string& path)
{
    // The lambda captures by reference, so RunInBackground is relied on to return only after the
    // file is written. An exception from build or the write leaves the file unopened.
    RunInBackground(parent, LangText(T_WORK_CREATING_REPORT), [&] { WriteReportFile(path, build()); });
    // The shell is the platform's: asked from the window's thread.
    OpenWithDesktopOrSayWhere(path);
}

void OpenWithDesktopOrSayWhere(const std::string& path)
{
    if (!Platform().OpenWithShell(path)) {
        Platform().ShowMessage(UiText(LangText(T_DESKTOP_CANNOT_OPEN)).arg(QString::fromStdString(path)).toStdString(),
                               LangText(T_INFORMATION), MessageIcon::Information, MessageButtons::Ok);
    }
}

void SaveAsPdf(QWidget* parent, const char* title, const std::function<bool(const std::string& path)>& write)
{
    FILE_DIALOG dialog;
    dialog.title = title;
    dialog.filter = LangText(T_PDF_FILTER);
    dialog.initialFolder = ProgramFilePath("report", "");
    dialog.defaultExtension = "pdf";
    const std::optional<std::string> path = Platform().AskSaveFileName(dialog);
    if (!path) {
        return;
    }
    bool written = false;
    // written is set inside the background work and read only after RunInBackground returns.
    RunInBackground(parent, LangText(T_WORK_WRITING_PDF), [&] { written = write(*path); });
    if (!written) {
        KX_RAISE(LangText(T_PDF_NOT_WRITTEN));
    }
    Platform().ShowMessage(UiText(LangText(T_PDF_SAVED_HERE)).arg(QString::fromStdString(*path)).toStdString(),
                           LangText(T_INFORMATION), MessageIcon::Information, MessageButtons::Ok);
}

void PrintOnPrinter(QWidget* parent, const QPageLayout& layout, const std::function<void(QPrinter& printer)>& print)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(layout);
    // Cancelling the printer dialog prints nothing and raises nothing.
    if (!CurrentPrinterDialog()(printer, parent)) {
        return;
    }
    RunInBackground(parent, LangText(T_WORK_PRINTING), [&] { print(printer); });
}

void SaveReportAsPdf(QWidget* parent, const PaperReportBuilder& build, const PAPER_SETUP& paper)
{
    SaveAsPdf(parent, LangText(T_SAVE_REPORT_PDF),
              [&](const std::string& path) { return WriteReportPdf(build(), PageLayoutOf(paper), path); });
}

void PrintReportOnPrinter(QWidget* parent, const PaperReportBuilder& build, const PAPER_SETUP& paper)
{
    PrintOnPrinter(parent, PageLayoutOf(paper), [&](QPrinter& printer) {
        // The report is built inside the background work. Its footer, converted from Windows-1252,
        // becomes the document name the printer sees.
        const PAPER_REPORT report = build();
        printer.setDocName(FromWindows1252(report.footer));
        PrintReport(report, printer);
    });
}
