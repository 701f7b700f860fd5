#pragma once

#include <functional>
#include <string>

#include "ui/paper_setup.h"
#include "ui/report_pdf.h"

class QPageLayout;
class QPrinter;
class QWidget;

// Builds the report when it is needed; may raise like the report itself.
using PaperReportBuilder = std::function<PAPER_REPORT()>;

// "Create report": builds the page and writes it to `path` on a worker thread while a
// progress dialog stands over `parent`, then opens it with the desktop shell (or says where it
// is, when the desktop cannot). Raises what the
// building raises, or "Cannot create report!" (nothing is opened then).
void CreateReportBesideTheWindow(QWidget* parent, const std::function<std::string()>& build,
                                 const std::string& path);

// Opens a written file with the desktop shell; when the desktop cannot, tells the user
// where the file is.
void OpenWithDesktopOrSayWhere(const std::string& path);

// Asks for a PDF file through the platform (under `title`, in the report folder), then
// writes it with `write` on a worker thread while a progress dialog stands over `parent`.
// Raises "The PDF file could not be written!" when `write` returns false.
void SaveAsPdf(QWidget* parent, const char* title, const std::function<bool(const std::string& path)>& write);

// The printer dialog starting from `layout` (printer, size, orientation and pages may be
// changed there), then `print` on the chosen printer on a worker thread.
void PrintOnPrinter(QWidget* parent, const QPageLayout& layout, const std::function<void(QPrinter& printer)>& print);

// "Save report as PDF...": asks for the file through the platform, then builds the report
// and writes it there on the chosen paper, on a worker thread like Create report, and says
// where it was saved. Raises "The PDF file could not be written!".
void SaveReportAsPdf(QWidget* parent, const PaperReportBuilder& build, const PAPER_SETUP& paper);

// "Print...": the printer dialog starting from the chosen paper (printer, size, orientation
// and pages may be changed there), then the report built and printed on a worker thread like
// the PDF file.
void PrintReportOnPrinter(QWidget* parent, const PaperReportBuilder& build, const PAPER_SETUP& paper);

// The printer dialog: true when the user chose to print. Tests put their own in place of
// the system's with SetPrinterDialog; an empty one puts the system's back.
using PrinterDialog = std::function<bool(QPrinter& printer, QWidget* parent)>;
void SetPrinterDialog(PrinterDialog dialog);
