// The job launch dialog on the sample inventory and job: a whole run, Cancel and the
// close box while the optimizer runs, the report sections, Create report, Update inventory.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QPlainTextEdit>
#include <QtTest>

#include <filesystem>
#include <fstream>

#include "core/exception.h"
#include "core/language.h"
#include "core/program_files.h"
#include "core/settings.h"
#include "job/order.h"
#include "ui/cutting_diagram_view.h"
#include "ui/launch_job_dialog.h"
#include "ui/main_window.h"
#include "ui/panel_order.h"
#include "ui_fixture.h"

// Settings are preset as std::string values: a literal assigned to the fresh string of a map
// entry draws a false -Wrestrict from GCC 12 at -O3 (its bug 105329).
using namespace std::string_literals;

namespace {

// Settings keys the dialog reads at Open and writes when it closes. They are index-matched with
// kChecks, so kFlags[i] holds the state of the box kChecks[i].
const char* const kFlags[7] = {"jobInfo_JR",    "settings_JR",   "statistics_JR", "cutLayouts_JR",
                               "totalCosts_JR", "barsBought_JR", "cutDiagrams_JR"};
// Object names of the section check boxes, in the same order as kFlags.
const char* const kChecks[7] = {"jobInfoCheck",    "settingsCheck",   "statisticsCheck", "cutLayoutsCheck",
                                "totalCostsCheck", "barsBoughtCheck", "cutDiagramsCheck"};

} // namespace

// Each private slot runs as one test. QtTest calls init before it and cleanup after it, so every
// test gets a fresh fixture, settings and fake platform.
class CLaunchDialogTest : public QObject {
    Q_OBJECT
private slots:
    // Loads the bar types, opens the sample job and fixes the platform clock so that default
    // report names are predictable.
    void init()
    {
        m_fixture = std::make_unique<CUiFixture>();
        m_fixture->data.LoadTypesOfBars();
        m_fixture->OpenSampleJob();
        // The whole tm is cleared first, so any field not set below (weekday, DST flag) is zero
        // rather than left over.
        m_fixture->platform.now = std::tm{};
        // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 mean March 2024.
        m_fixture->platform.now.tm_year = 124;
        m_fixture->platform.now.tm_mon = 2;
        m_fixture->platform.now.tm_mday = 5;
        m_fixture->platform.now.tm_hour = 9;
        m_fixture->platform.now.tm_min = 7;
        m_fixture->platform.now.tm_sec = 3;
    }
    // Destroying the fixture here keeps one test's settings and files from reaching the next.
    void cleanup() { m_fixture.reset(); }

    void aRunEndsWithReportAndUpdateEnabled()
    {
        CLaunchJobDialog dialog(nullptr, m_fixture->data, false);
        // Open starts the optimizer run. Until the run finishes, the report and inventory buttons
        // stay disabled and the updated label is hidden.
        dialog.Open();
        QCOMPARE(dialog.windowTitle(), QString("Job optimization"));
        QVERIFY(!Button(dialog, "createReportButton")->isEnabled());
        QVERIFY(!Button(dialog, "updateInventoryButton")->isEnabled());
        QVERIFY(!dialog.findChild<QLabel*>("inventoryUpdatedLabel")->isVisible());
        // The bar runs from 0 to 2000 and must read 2000 once the run has finished.
        QCOMPARE(dialog.findChild<QProgressBar*>("progressBar")->maximum(), 2000);
        // The default report name comes from the fixed clock without zero padding: 124+1900=2024,
        // month 2+1=3, day 5, then 9, 7 and 3.
        QCOMPARE(dialog.findChild<QLineEdit*>("reportPathEdit")->text(),
                 QString::fromStdString(ProgramFilePath("report", "2024-3-5-9-7-3.html")));
        // QTRY_ keeps processing events until the condition holds and fails after 20000 ms, so the
        // run's completion signals are delivered.
        QTRY_VERIFY_WITH_TIMEOUT(dialog.IsFinished(), 20000);
        QVERIFY(dialog.isVisible());
        QVERIFY(!Button(dialog, "cancelButton")->isEnabled());
        QVERIFY(Button(dialog, "createReportButton")->isEnabled());
        QVERIFY(Button(dialog, "updateInventoryButton")->isEnabled());
        QCOMPARE(dialog.findChild<QProgressBar*>("progressBar")->value(), 2000);
        // Cancel after the run does nothing.
        Button(dialog, "cancelButton")->setEnabled(true);
        // The line above re-enables the button because a disabled button ignores click(). Only
        // then does the click reach the handler itself.
        Button(dialog, "cancelButton")->click();
        QVERIFY(dialog.isVisible());
        // Once the run is over, close hides the dialog at once, unlike a close during a run.
        dialog.close();
        QVERIFY(!dialog.isVisible());
    }

    void sectionsAreReadAtOpenAndWrittenByTheCloseBox()
    {
        {
            // The inner scope destroys the dialog before the stored settings are checked.
            CLaunchJobDialog dialog(nullptr, m_fixture->data, false);
            dialog.Open();
            // With the fixture's settings, every section box opens unchecked.
            for (const char* check : kChecks) {
                QVERIFY(!dialog.findChild<QCheckBox*>(check)->isChecked());
            }
            dialog.findChild<QCheckBox*>(kChecks[0])->setChecked(true);
            dialog.findChild<QCheckBox*>(kChecks[2])->setChecked(true);
            dialog.findChild<QCheckBox*>(kChecks[5])->setChecked(true);
            QCOMPARE(dialog.findChild<QCheckBox*>(kChecks[6])->text(), QString("cutting diagrams"));
            // The run must end before close: a close during a run is a cancel request instead.
            QTRY_VERIFY_WITH_TIMEOUT(dialog.IsFinished(), 20000);
            dialog.close();
        }
        // Boxes 0, 2 and 5 were checked, so those flags are "1". The close box writes all seven
        // flags, and the others become "0".
        const std::string expected[7] = {"1", "0", "1", "0", "0", "1", "0"};
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(m_fixture->folder.settings.values[kFlags[i]], expected[i]);
        }
        m_fixture->folder.settings.values[kFlags[1]] = "5"s; // any value but 0 reads as checked
        // Flags 3 and 4 keep the "0" written by the first dialog. Together with flag 1 at "5" and
        // flag 6 at "1", this gives the pattern below.
        m_fixture->folder.settings.values[kFlags[6]] = "1"s;
        CLaunchJobDialog again(nullptr, m_fixture->data, false);
        again.Open();
        const bool checked[7] = {true, true, true, false, false, true, true};
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(again.findChild<QCheckBox*>(kChecks[i])->isChecked(), checked[i]);
        }
    }

    void cancelDuringARunEndsTheDialogWithoutWritingTheSections()
    {
        // Preset to "1" so the test can show that a cancelled run leaves stored sections
        // untouched.
        m_fixture->folder.settings.values[kFlags[3]] = "1"s;
        CLaunchJobDialog dialog(nullptr, m_fixture->data, false);
        dialog.Open();
        // This change must not reach the settings, because Cancel ends the dialog without writing
        // sections.
        dialog.findChild<QCheckBox*>(kChecks[0])->setChecked(true);
        // The click only asks the optimizer to stop. IsCancelled is true at once, while the dialog
        // waits for the run to return.
        Button(dialog, "cancelButton")->click();
        QVERIFY(dialog.IsCancelled());
        // A second Cancel while stopping changes nothing.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        // No further close is needed: once the stopped run returns, the dialog hides itself.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 20000);
        QVERIFY(dialog.IsFinished());
        // count is used rather than operator[], which would insert an empty entry for the missing
        // key.
        QCOMPARE(m_fixture->folder.settings.values.count(kFlags[0]), std::size_t{0});
        QCOMPARE(m_fixture->folder.settings.values[kFlags[3]], std::string("1"));
    }

    void theCloseBoxDuringARunStopsAndWaits()
    {
        CLaunchJobDialog dialog(nullptr, m_fixture->data, false);
        dialog.Open();
        // During a run, the first close acts as Cancel instead of closing.
        dialog.close();
        QVERIFY(dialog.IsCancelled());
        // Refused until the optimizer has returned, then the dialog ends by itself.
        QVERIFY(dialog.isVisible());
        dialog.close();
        // The second close is also refused while stopping, so the hide seen here comes from the
        // run's end.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 20000);
        // Unlike Cancel, the close box writes the sections, here the unchecked jobInfo box as "0".
        QCOMPARE(m_fixture->folder.settings.values[kFlags[0]], std::string("0"));
    }

    void createReportTwiceWritesTwoReports()
    {
        CLaunchJobDialog dialog(nullptr, m_fixture->data, false);
        dialog.Open();
        // All seven sections are checked, so the first report carries every part.
        for (const char* check : kChecks) {
            dialog.findChild<QCheckBox*>(check)->setChecked(true);
        }
        QTRY_VERIFY_WITH_TIMEOUT(dialog.IsFinished(), 20000);
        auto* path = dialog.findChild<QLineEdit*>("reportPathEdit");
        // The first report goes to the default clock-based path shown in the edit.
        const std::string first = path->text().toStdString();
        Button(dialog, "createReportButton")->click();
        const std::string second = m_fixture->folder.File("second.html", "report");
        path->setText(QString::fromStdString(second));
        // The second report is written with one section fewer. The sections can still change after
        // the run has ended.
        dialog.findChild<QCheckBox*>(kChecks[3])->setChecked(false);
        Button(dialog, "createReportButton")->click();
        // No messages means both writes and both shell opens succeeded. openedWithShell records
        // the paths in call order.
        QVERIFY(m_fixture->platform.messages.empty());
        QVERIFY(std::filesystem::file_size(first) > 0);
        QVERIFY(std::filesystem::file_size(second) > 0);
        QCOMPARE(m_fixture->platform.openedWithShell, (std::vector<std::string>{first, second}));
        QVERIFY(Button(dialog, "createReportButton")->isEnabled());

        // A report that cannot be written is shown and the dialog stays as it was.
        path->setText(QString::fromStdString(m_fixture->folder.File("x.html", "no-such-folder")));
        // The folder does not exist, so writing fails. This gives exactly one message, captioned
        // "Error", and leaves the dialog open with the button enabled.
        Button(dialog, "createReportButton")->click();
        QCOMPARE(m_fixture->platform.messages.size(), std::size_t{1});
        QCOMPARE(m_fixture->platform.messages[0].caption, std::string("Error"));
        QVERIFY(dialog.isVisible());
        QVERIFY(Button(dialog, "createReportButton")->isEnabled());

        // A report the desktop cannot open is named, so the user can find it.
        m_fixture->platform.shellSucceeds = false;
        // With shellSucceeds false, the fake desktop open fails after a good write. The second
        // message then names the file's path.
        path->setText(QString::fromStdString(second));
        Button(dialog, "createReportButton")->click();
        QCOMPARE(m_fixture->platform.messages.size(), std::size_t{2});
        QCOMPARE(m_fixture->platform.messages[1].text,
                 "The file could not be opened with the desktop. It is here:\n" + second);
    }

    void theFinishedRunShowsBoundsDiagramsAndSavesAPdf()
    {
        CLaunchJobDialog dialog(nullptr, m_fixture->data, false);
        dialog.Open();
        // Diagrams, PDF and print stay disabled while the run is going.
        QVERIFY(!Button(dialog, "showDiagramsButton")->isEnabled());
        QVERIFY(!Button(dialog, "savePdfButton")->isEnabled());
        QVERIFY(!Button(dialog, "printButton")->isEnabled());
        // Pending layout events are processed before measuring, so the size and position compared
        // later are settled ones.
        QApplication::processEvents();
        const QSize sizeWhileRunning = dialog.size();
        // mapTo with the origin gives the button's top-left corner in dialog coordinates.
        const QPoint createReportWhileRunning = Button(dialog, "createReportButton")->mapTo(&dialog, QPoint());
        QTRY_VERIFY_WITH_TIMEOUT(dialog.IsFinished(), 20000);
        QVERIFY(Button(dialog, "printButton")->isEnabled());
        // The result lines appear in room kept for them: no button moves under the pointer.
        QApplication::processEvents();
        QCOMPARE(dialog.size(), sizeWhileRunning);
        QCOMPARE(Button(dialog, "createReportButton")->mapTo(&dialog, QPoint()), createReportWhileRunning);
        auto* optimality = dialog.findChild<QPlainTextEdit*>("optimalityList");
        // isHidden checks the widget's own hidden flag, independent of whether its parents are
        // shown.
        QVERIFY(!optimality->isHidden());
        const QString lines = optimality->toPlainText();
        QVERIFY2(lines.contains("AL-40x40 / AL / NATUR: "), qPrintable(lines));
        QVERIFY(lines.contains(" bars used"));
        // The sample job has two bar types, and the text holds two line ends.
        QCOMPARE(lines.count('\n'), 2); // one line per type of the sample job

        // The diagrams open in a window of their own that leaves the dialog usable.
        Button(dialog, "showDiagramsButton")->click();
        QVERIFY(dialog.DiagramWindow() != nullptr);
        QVERIFY(dialog.DiagramWindow()->isVisible());
        // The window is not modal, so the launch dialog still takes input while it is open.
        QVERIFY(!dialog.DiagramWindow()->isModal());
        QVERIFY(dialog.DiagramWindow()->Canvas()->RowCount() > 1);
        Button(dialog, "showDiagramsButton")->click();
        // A second click reuses the existing window. findChildren searches descendants, so only
        // one diagram window may exist under the dialog.
        QCOMPARE(dialog.findChildren<CCuttingDiagramWindow*>().size(), qsizetype{1});

        // Save as PDF: cancelled writes nothing; chosen writes a PDF; an unwritable path is an error.
        m_fixture->platform.savePaths.push_back(std::nullopt);
        // The fixture answers save dialogs from savePaths in order. nullopt acts as the user
        // cancelling, and the recorded filter is still checked.
        Button(dialog, "savePdfButton")->click();
        QCOMPARE(m_fixture->platform.saveDialogs.back().filter, std::string("PDF files (*.pdf)"));
        const std::string pdf = m_fixture->folder.File("plan.pdf", "report");
        // This answer is used by the next save and names a writable file in the report folder.
        m_fixture->platform.savePaths.push_back(pdf);
        dialog.findChild<QCheckBox*>(kChecks[3])->setChecked(true);
        dialog.findChild<QCheckBox*>(kChecks[6])->setChecked(true);
        Button(dialog, "savePdfButton")->click();
        // The user is told where the report went.
        QCOMPARE(m_fixture->platform.messages.size(), std::size_t{1});
        QCOMPARE(m_fixture->platform.messages[0].text, "The PDF file was saved here:\n" + pdf);
        QCOMPARE(m_fixture->platform.messages[0].caption, std::string("Information"));
        // Cleared so the failure message below is again at index 0.
        m_fixture->platform.messages.clear();
        std::ifstream written(pdf, std::ios::binary);
        // Five zeroed bytes keep a terminator after the four read, so QByteArray(const char*)
        // stops there. "%PDF" is the PDF header.
        char head[5] = {};
        written.read(head, 4);
        QCOMPARE(QByteArray(head), QByteArray("%PDF"));
        // An answer inside a missing folder makes the write fail with the message below.
        m_fixture->platform.savePaths.push_back(m_fixture->folder.File("x.pdf", "no-such-folder"));
        Button(dialog, "savePdfButton")->click();
        QCOMPARE(m_fixture->platform.messages.size(), std::size_t{1});
        QCOMPARE(m_fixture->platform.messages[0].text, std::string("The PDF file could not be written!"));

        // Print: the printer dialog, here one that prints to a file.
        const std::string printed = m_fixture->folder.File("printed.pdf");
        // The fake printer dialog takes a file path as its answer, so the print output can be
        // checked like a PDF.
        m_fixture->printerDialog.answers = {printed};
        Button(dialog, "printButton")->click();
        QCOMPARE(m_fixture->printerDialog.shown, 1);
        // The printer dialog is offered A4 as its starting page size.
        QCOMPARE(m_fixture->printerDialog.startPageSize, QString("A4"));
        std::ifstream print(printed, std::ios::binary);
        char printHead[5] = {};
        print.read(printHead, 4);
        QCOMPARE(QByteArray(printHead), QByteArray("%PDF"));
        dialog.close();
    }

    // Each row runs optimalityLines once with the columns as inputs.
    void optimalityLines_data()
    {
        QTest::addColumn<long long>("used");
        QTest::addColumn<int>("bound"); // -1: the library cannot tell
        QTest::addColumn<bool>("everyPieceCut");
        QTest::addColumn<QString>("line");
        QTest::newRow("unknown") << 7LL << -1 << true << "T: 7 bars used";
        QTest::newRow("gap") << 7LL << 6 << true << "T: 7 bars used, lower bound 6";
        // Proven optimal appears only when the used count equals the bound and every piece was
        // cut. The next two rows break one of these conditions each.
        QTest::newRow("met") << 6LL << 6 << true << "T: 6 bars used, lower bound 6 - Proven optimal";
        QTest::newRow("met, pieces left uncut") << 6LL << 6 << false << "T: 6 bars used, lower bound 6";
        QTest::newRow("bound above the plan claims nothing") << 5LL << 6 << true << "T: 5 bars used, lower bound 6";
        // (42000-41500)*100/41500 = 1.2048, printed with two decimals as 1.20.
        QTest::newRow("length: within") << 7LL << -1 << true << "T: 7 bars used; consumed 42000 mm, at least 41500 mm: within 1.20 %";
        QTest::newRow("length: met") << 7LL << -1 << true << "T: 7 bars used; consumed 42000 mm, at least 42000 mm - Proven optimal";
        QTest::newRow("both: bars met") << 7LL << 7 << true << "T: 7 bars used, lower bound 7; consumed 42000 mm, at least 42000 mm - Proven optimal";
        QTest::newRow("length: pieces left uncut compare nothing") << 6LL << -1 << false << "T: 6 bars used; consumed 36000 mm, at least 41500 mm";
    }
    void optimalityLines()
    {
        QFETCH(long long, used);
        QFETCH(int, bound);
        QFETCH(bool, everyPieceCut);
        QFETCH(QString, line);
        // The -1 column value maps to an empty optional, the case where no bar bound is known.
        const std::optional<int> lowerBound = bound < 0 ? std::nullopt : std::optional<int>(bound);
        std::optional<PLAN_BOUND> lengthBound;
        // A length bound is built only for rows whose expected text mentions consumption, and its
        // numbers are taken from that text.
        if (line.contains(QStringLiteral("consumed"))) {
            const bool met = line.contains(QStringLiteral("Proven"));
            const bool uncut = line.contains(QStringLiteral("36000"));
            // The percent field is 0 when met, and 500*100/41500 otherwise, matching the 1.20 in
            // the expected line.
            lengthBound = uncut ? PLAN_BOUND{36000, 41500, 0, false, false}
                                : PLAN_BOUND{42000, met ? 42000.0 : 41500.0, met ? 0 : 500.0 * 100 / 41500, true, met};
        }
        QCOMPARE(QString::fromStdString(OptimalityLine("T", used, lowerBound, everyPieceCut, lengthBound)), line);
    }
    void optimalityLineInRomanian()
    {
        // The language is set back before the comparison, because a failing QCOMPARE returns from
        // the function and would leave Romanian set for later tests.
        Language = 1;
        const std::string line = OptimalityLine("T", 7, std::nullopt, true, PLAN_BOUND{42000, 41500, 500.0 * 100 / 41500, true, false});
        Language = 0;
        QCOMPARE(QString::fromStdString(line), QStringLiteral("T: 7 bare folosite; consumat 42000 mm, cel putin 41500 mm: in limita a 1.20 %"));
    }

    void updateInventoryOnce()
    {
        // A negative index means the type was not found, so it is checked before use.
        const int type = m_fixture->data.FindTypeOfBar("AL-40x40", "AL", "NATUR");
        QVERIFY(type >= 0);
        const std::string stockFile = m_fixture->data.GetTypeOfBar(type).stockFile;
        // The stock file is read before the run, to prove the update changes it.
        const std::string before = m_fixture->folder.Read(stockFile);
        CLaunchJobDialog dialog(nullptr, m_fixture->data, true);
        dialog.Open();
        QTRY_VERIFY_WITH_TIMEOUT(dialog.IsFinished(), 20000);
        // Clicked only after the run has finished, when the button is enabled.
        Button(dialog, "updateInventoryButton")->click();
        QVERIFY(m_fixture->platform.messages.empty());
        QVERIFY(dialog.IsInventoryUpdated());
        QVERIFY(dialog.findChild<QLabel*>("inventoryUpdatedLabel")->isVisible());
        QCOMPARE(dialog.findChild<QLabel*>("inventoryUpdatedLabel")->text(), QString("Inventory was updated."));
        // The button is disabled after one update, so the click cannot repeat it.
        QVERIFY(!Button(dialog, "updateInventoryButton")->isEnabled());
        const std::string after = m_fixture->folder.Read(stockFile);
        QVERIFY(after != before);
        // The slot itself refuses a second update too.
        QVERIFY(QMetaObject::invokeMethod(&dialog, "ApplyToInventory"));
        QCOMPARE(m_fixture->folder.Read(stockFile), after);
    }

    // A piece no bar of its type holds is named under its type, whose line claims nothing.
    void uncutPiecesAreNamedWithTheirReason()
    {
        // The sample job is replaced by two orders of one type: six pieces of 1750 mm and one of
        // 18897.6 mm.
        m_fixture->data.ClearJob();
        ORDER order;
        order.profileCode = "ST-20x20";
        order.material = "STEEL";
        order.color = "BLACK";
        order.identifier = "RACK";
        order.length = 1750;
        order.quantity = 6;
        m_fixture->data.AddOrder(order);
        order.identifier = "W62";
        // The reported length drops the fraction, giving "18897 mm" in the expected line.
        order.length = 18897.6;
        order.quantity = 1;
        m_fixture->data.AddOrder(order);
        CLaunchJobDialog dialog(nullptr, m_fixture->data, false);
        dialog.Open();
        QTRY_VERIFY_WITH_TIMEOUT(dialog.IsFinished(), 20000);
        const QStringList lines = dialog.findChild<QPlainTextEdit*>("optimalityList")->toPlainText().split('\n');
        // One summary line for the type, plus one indented line for the uncut piece.
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith("ST-20x20 / STEEL / BLACK: 2 bars used"), qPrintable(lines[0]));
        // With a piece left uncut, the line makes no optimality claim, as in the "met, pieces left
        // uncut" row.
        QVERIFY2(!lines[0].contains("Proven optimal"), qPrintable(lines[0]));
        QCOMPARE(lines[1], QString("    Not cut: 1 x 18897 mm W62 - longer than every usable bar"));
        dialog.close();
    }

    void aMissingLibraryRefusesTheLaunch()
    {
        // Without the optimizer library, the constructor throws CException instead of opening.
        std::filesystem::remove(OptimizerLibraryPath());
        QVERIFY_THROWS_EXCEPTION(CException, CLaunchJobDialog(nullptr, m_fixture->data, false));
        // From the job panel the error is shown and no dialog appears.
        CMainWindow window(m_fixture->data);
        window.ShowPanel(PanelKind::Job);
        // The job panel catches that failure and shows "Cannot optimize!" as its last message.
        window.CurrentPanel()->findChild<QPushButton*>("launchJobButton")->click();
        QCOMPARE(m_fixture->platform.messages.back().text, std::string("Cannot optimize!"));
    }

    void launchFromTheJobPanelRunsModally()
    {
        CMainWindow window(m_fixture->data);
        window.show();
        window.ShowPanel(PanelKind::Job);
        bool sawDialog = false;
        // Once the modal dialog is up, wait for its run, then close it with its close box.
        std::function<void()> poll = [&] {
            auto* dialog = qobject_cast<CLaunchJobDialog*>(QApplication::activeModalWidget());
            if (dialog != nullptr && dialog->IsFinished()) {
                sawDialog = true;
                dialog->close();
                return;
            }
            QTimer::singleShot(50, poll);
        };
        // The first poll is scheduled before the click, since the click does not return until the
        // dialog has closed.
        QTimer::singleShot(50, poll);
        window.CurrentPanel()->findChild<QPushButton*>("launchJobButton")->click();
        // sawDialog can only be set inside the modal loop, which proves the dialog ran modally and
        // finished.
        QVERIFY(sawDialog);
        QVERIFY(m_fixture->platform.messages.empty());
    }

private:
    static QPushButton* Button(QWidget& dialog, const char* name)
    {
        // Searches the widget's descendants for a push button with this object name.
        return dialog.findChild<QPushButton*>(QString::fromLatin1(name));
    }

    std::unique_ptr<CUiFixture> m_fixture;
};

// QTEST_MAIN supplies main, creates the application and runs every private slot. The moc include
// is needed because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(CLaunchDialogTest)
#include "launch_dialog_test.moc"
