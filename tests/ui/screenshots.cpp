// Draws the main window with each panel and the launch dialog after a run, in English and
// in Romanian, on the sample data: kalomax_ui_screenshots OUTPUT_FOLDER. Run it with
// QT_QPA_PLATFORM=offscreen.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>

#include <cstdio>
#include <ctime>

#include "core/settings.h"
#include "job/order_csv.h"
#include "print/cut_list_pdf.h"
#include "print/labels_pdf.h"
#include "report/label_stock.h"
#include "ui/cut_list_dialog.h"
#include "ui/cutting_diagram_view.h"
#include "ui/inventory_report_dialog.h"
#include "ui/labels_dialog.h"
#include "ui/launch_job_dialog.h"
#include "ui/main_window.h"
#include "ui/order_import_preview.h"
#include "ui/panel_order.h"
#include "ui/paper_setup.h"
#include "ui/report_pdf.h"
#include "ui/shell_dialogs.h"
#include "ui_fixture.h"

namespace {

// Pending events are processed first so that layout and paint changes show in the grab. Each
// file's path is printed so the output can be found.
void Save(QWidget& widget, const QString& folder, const QString& name)
{
    QApplication::processEvents();
    widget.grab().save(folder + "/" + name + ".png");
    std::printf("%s/%s.png\n", qPrintable(folder), qPrintable(name));
}

// The window at its minimum size and filling a full HD screen, then back at its own size.
void SaveAtExtremeSizes(QWidget& window, const QString& folder, const QString& name)
{
    // The size is kept and restored afterwards, so later shots start from the size before this
    // call.
    const QSize size = window.size();
    window.resize(window.minimumSize());
    Save(window, folder, name + "-minimum");
    window.resize(1920, 1040);
    Save(window, folder, name + "-maximised");
    window.resize(size);
}

// Each language gets its own fixture. The settings are set before the window is built, so the
// window starts in that language, currency and precision. The fake platform's clock gets the real
// local time, so dates come out current.
void Shoot(const QString& folder, int language)
{
    CUiFixture fixture;
    const std::time_t now = std::time(nullptr);
    fixture.platform.now = *std::localtime(&now);
    fixture.folder.settings.values["language"] = std::to_string(language);
    fixture.folder.settings.values["currency"] = "EUR";
    fixture.folder.settings.values["precision"] = "1";
    const QString suffix = language == 0 ? "-en" : "-ro";
    CMainWindow window(fixture.data);
    window.resize(980, 640);
    window.show();
    // The sample job's path is queued before the Open command, which takes it from the platform.
    fixture.platform.openPaths.push_back(fixture.SampleJobPath());
    window.Action(kCmdOpenJob)->trigger();
    auto* jobPanel = static_cast<CPanelOrder*>(window.CurrentPanel());
    // Row 1 is selected so that the shot shows a selection.
    jobPanel->findChild<QTableView*>("orderList")->selectRow(1);
    // The title comes from the last one recorded by the fake platform.
    window.setWindowTitle(QString::fromStdString(fixture.platform.titles.back()));
    Save(window, folder, "job-panel" + suffix);
    SaveAtExtremeSizes(window, folder, "job-panel" + suffix);

    // Three good rows plus one of each kind of bad row, so the preview's table and its problem
    // list both have content.
    COrderImportPreview preview(&window, [&fixture](int fileUnit) {
        return ReadOrdersCsv(fixture.data,
                             "Profile code;Material;Color;Identifier;Length;Quantity\n"
                             "AL-40x40;AL;NATUR;W2-frame;1450;4\n"
                             "AL-40x40;AL;NATUR;W2-sash;1180.5;4\n"
                             "PVC-70;PVC;WHITE;;950;2\n"
                             "AL-40x40;AL;PINK;X;100;1\n"
                             "ST-20x20;STEEL;BLACK;RACK;12x;3\n"
                             "ST-20x20;STEEL;BLACK;RACK;480;0\n",
                             fileUnit);
    });
    preview.Open();
    Save(preview, folder, "import-preview" + suffix);
    preview.close();

    CLaunchJobDialog dialog(&window, fixture.data, true);
    dialog.Open();
    QElapsedTimer timer;
    timer.start();
    // Events are processed in 50 ms slices until the run finishes or 30 seconds pass. The shot is
    // taken in either case.
    while (!dialog.IsFinished() && timer.elapsed() < 30000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    Save(dialog, folder, "launch-dialog" + suffix);
    // The diagram window is opened from its button and given a fixed size, so the shot does not
    // depend on the screen.
    dialog.findChild<QPushButton*>("showDiagramsButton")->click();
    dialog.DiagramWindow()->resize(900, 560);
    Save(*dialog.DiagramWindow(), folder, "diagrams" + suffix);
    dialog.DiagramWindow()->close();
    JOB_REPORT_FLAGS all;
    all.jobInfo = all.settings = all.statistics = all.cutLayouts = all.totalCosts = all.barsBought = true;
    all.cutDiagrams = true;
    // With every section flag set, the report built from the run's plan is drawn as images of its
    // first two pages and also written as a PDF.
    const PAPER_REPORT report = JobReportOnPaper(fixture.data, all, dialog.Plan());
    for (int page = 0; page < 2; ++page) {
        const QString name = QStringLiteral("report-pdf-page%1").arg(page + 1) + suffix;
        ReportPageImage(report, PageLayoutOf({}), page).save(folder + "/" + name + ".png");
        std::printf("%s/%s.png\n", qPrintable(folder), qPrintable(name));
    }
    // The PDF files themselves, for a look with a PDF viewer or renderer.
    WriteReportPdf(report, PageLayoutOf({}), (folder + "/job-report" + suffix + ".pdf").toStdString());
    WriteReportPdf(report, PageLayoutOf({0, true}),
                   (folder + "/job-report-landscape" + suffix + ".pdf").toStdString());
    // The cut list and the labels of the run, their dialogs and their pages.
    const std::vector<CUT_LIST_TYPE> cutList =
        BuildCutList(fixture.data, dialog.Plan(), StockOfPlan(fixture.data, dialog.Plan()), SawThickness);
    CCutListDialog cutListDialog(&dialog, fixture.data.GetJobName(), cutList, PAPER_SETUP{});
    cutListDialog.Open();
    Save(cutListDialog, folder, "cut-list-dialog" + suffix);
    cutListDialog.close();
    const std::vector<LABEL> labels = BuildLabels(fixture.data.GetJobName(), cutList, fixture.platform.LocalTime());
    CLabelsDialog labelsDialog(&dialog, labels);
    labelsDialog.Open();
    Save(labelsDialog, folder, "labels-dialog" + suffix);
    labelsDialog.close();
    WriteCutListPdf(fixture.data.GetJobName(), cutList, PageLayoutOf({}),
                    (folder + "/cut-list" + suffix + ".pdf").toStdString());
    // One labels PDF is written for each entry in kLabelStocks, named after that stock.
    for (int stock = 0; stock < static_cast<int>(kLabelStocks.size()); ++stock) {
        WriteLabelsPdf(labels, stock, 2,
                       (folder + "/labels-" + kLabelStocks[static_cast<std::size_t>(stock)].name + suffix + ".pdf")
                           .toStdString());
    }
    // Clicked after the cut list and labels have been written, then the dialog is shot again.
    dialog.findChild<QPushButton*>("updateInventoryButton")->click();
    Save(dialog, folder, "launch-dialog-updated" + suffix);
    dialog.close();

    window.Action(kCmdManageInventory)->trigger();
    // Row 0 is selected so the inventory form shows a type.
    window.CurrentPanel()->findChild<QTableView*>("typesOfBarsList")->selectRow(0);
    window.setWindowTitle(QString::fromStdString(fixture.platform.titles.back()));
    Save(window, folder, "inventory-panel" + suffix);
    SaveAtExtremeSizes(window, folder, "inventory-panel" + suffix);
    window.Action(kCmdTypesOfBars)->trigger();
    window.setWindowTitle(QString::fromStdString(fixture.platform.titles.back()));
    Save(window, folder, "types-of-bars-panel" + suffix);
    SaveAtExtremeSizes(window, folder, "types-of-bars-panel" + suffix);

    CStockReportDialog stockReport(&window, fixture.data);
    stockReport.Open();
    Save(stockReport, folder, "inventory-report-dialog" + suffix);
    stockReport.close();
    INVENTORY_REPORT_FLAGS stockSections;
    stockSections.stockInfo = stockSections.stockDetails = stockSections.totalCost = stockSections.barsBought = true;
    WriteReportPdf(InventoryReportOnPaper(fixture.data, stockSections), PageLayoutOf({}),
                   (folder + "/inventory-report" + suffix + ".pdf").toStdString());

    CAboutDialog about(&window);
    about.Open();
    Save(about, folder, "about" + suffix);
    about.close();
    CSaveInventoryDialog save(&window, fixture.data);
    save.Open();
    Save(save, folder, "save-inventory" + suffix);
    save.close();

    // A long plan: 200 layouts of one type, each a different mix of pieces.
    const int type = fixture.data.FindTypeOfBar("AL-40x40", "AL", "NATUR");
    if (type >= 0) {
        CuttingPlan plan;
        const Length lengths[4] = {450, 730, 1180, 1625};
        for (int k = 0; k < 4; ++k) {
            plan.AddItem(type, {lengths[k], 2000, {{std::string("P").append(std::to_string(k + 1)), 2000}}});
        }
        for (int i = 0; i < 200; ++i) {
            // Piece counts cycle with i: 0–4, 0–2, 0–1 and 0–1. For i = 7 the counts are {2, 1, 0,
            // 1}, so used is 2·453 + 733 + 1628 = 3267. The sum is capped at 6000.
            std::vector<std::int32_t> pieces = {i % 5, (i / 5) % 3, (i / 15) % 2, i % 2};
            Length used = 0;
            for (int k = 0; k < 4; ++k) {
                used += pieces[k] * (lengths[k] + 3);
            }
            plan.AddLayout(type, {6000, std::min<Length>(used, 6000), 1 + i % 4, LayoutPieces(pieces)});
        }
        CCuttingDiagramWindow many(&window, DiagramSections(fixture.data, plan, 3));
        many.resize(900, 560);
        many.show();
        // Scrolled to halfway, so the shot shows layouts from the middle of the 200.
        many.ScrollArea()->verticalScrollBar()->setValue(many.ScrollArea()->verticalScrollBar()->maximum() / 2);
        Save(many, folder, "diagrams-200" + suffix);
    }

    QMenu* options = window.findChild<QMenu*>("menuOptions");
    options->popup(QPoint(0, 0));
    Save(*options, folder, "options-menu" + suffix);
    options->hide();
    // No is queued as the answer to any question asked while the window closes.
    fixture.platform.answers.push_back(MessageAnswer::No);
    window.close();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // The output folder is the first argument, or the current folder when none is given. Both
    // languages are shot into it.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    Shoot(folder, 0);
    Shoot(folder, 1);
    return 0;
}
