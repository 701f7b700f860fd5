// The main window: start-up, menu and toolbar, panel switching, language, help, closing
// with the unsaved-job question, restore and save of the inventory.
#include <chrono>
#include <filesystem>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include "core/language.h"
#include "core/program_files.h"
#include "core/settings.h"
#include "inventory/backup.h"
#include "support/raised_message.h"
#include "ui/list_views.h"
#include "ui/main_window.h"
#include "ui/panel_order.h"
#include "ui/shell_dialogs.h"
#include "ui_fixture.h"

// Settings are preset as std::string values: a literal assigned to the fresh string of a map
// entry draws a false -Wrestrict from GCC 12 at -O3 (its bug 105329).
using namespace std::string_literals;

namespace {

// Collects the texts of the top-level menu bar entries in order, with their '&' access-key
// markers, so they can be compared with the expected titles of each language.
QStringList MenuTitles(QMainWindow& window)
{
    QStringList titles;
    for (QAction* action : window.menuBar()->actions()) {
        titles << action->text();
    }
    return titles;
}

} // namespace

// Every test builds its own CMainWindow on the fixture. The window is a local, so it is gone
// before cleanup drops the fixture it was built on.
class CShellTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function and before each data row, so settings, files and the records
    // of the fake platform start fresh every time.
    void init() { m_fixture = std::make_unique<CUiFixture>(); }
    void cleanup() { m_fixture.reset(); }

    // The settings are preset before the window is built because its constructor loads them into
    // the globals LengthUnit and Currency. An empty message list shows that an intact folder
    // starts silently, and no panel is shown until one is chosen.
    void startupLoadsSettingsAndTypesOfBars()
    {
        m_fixture->folder.settings.values["length_unit"] = "2"s;
        m_fixture->folder.settings.values["currency"] = "EUR"s;
        CMainWindow window(m_fixture->data);
        QCOMPARE(LengthUnit, 2);
        QCOMPARE(Currency, std::string("EUR"));
        QVERIFY(m_fixture->data.CountTypesOfBars() > 0);
        QCOMPARE(window.windowTitle(), QString("Kalomax"));
        QCOMPARE(window.minimumSize(), QSize(777, 500));
        QVERIFY(window.CurrentPanel() == nullptr);
        QVERIFY(m_fixture->platform.messages.empty());
    }

    // The journal names the rename of a temporary file onto colors.dat. Start-up replays it:
    // colors.dat gets the temporary content, the journal and the temporary file are removed, and
    // exactly one message reports it.
    void startupFinishesAnInterruptedInventoryChangeAndSaysSo()
    {
        m_fixture->folder.Write("colors.dat.tmp-a1b2c3", "BLUE\r\nWHITE\r\n");
        m_fixture->folder.Write("journal", "kalomax journal 1\nrename colors.dat.tmp-a1b2c3 colors.dat\nend\n");
        CMainWindow window(m_fixture->data);
        QCOMPARE(m_fixture->platform.messages.size(), std::size_t{1});
        QCOMPARE(m_fixture->platform.messages[0].text,
                 std::string("An inventory change that was interrupted has been completed."));
        QCOMPARE(m_fixture->folder.Read("colors.dat"), std::string("BLUE\r\nWHITE\r\n"));
        QVERIFY(!m_fixture->folder.Exists("journal"));
        QVERIFY(!m_fixture->folder.Exists("colors.dat.tmp-a1b2c3"));
        QVERIFY(m_fixture->data.CountTypesOfBars() > 0);
    }

    void startupRemovesTheLeftoversOfKilledSaves()
    {
        // Both leftovers are given a modification time an hour in the past before start-up. They
        // lie in the main folder and in orders, and both are expected to be gone afterwards.
        m_fixture->folder.Write("bfm.tmp-k1lled", "half a list");
        m_fixture->folder.Write("orders/sample.odr.tmp-k1lled", "half a job");
        for (const char* name : {"bfm.tmp-k1lled", "orders/sample.odr.tmp-k1lled"}) {
            std::filesystem::last_write_time(m_fixture->folder.File(name),
                                             std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
        }
        // Read before the window exists, so the comparison below shows that start-up left the bar
        // file untouched while removing its leftover.
        const std::string types = m_fixture->folder.Read("bfm");
        CMainWindow window(m_fixture->data);
        QVERIFY(!m_fixture->folder.Exists("bfm.tmp-k1lled"));
        QVERIFY(!m_fixture->folder.Exists("orders/sample.odr.tmp-k1lled"));
        QCOMPARE(m_fixture->folder.Read("bfm"), types);
        QVERIFY(m_fixture->data.CountTypesOfBars() > 0);
    }

    // Without bfm the constructor still finishes with zero types of bars. It shows exactly one
    // error, whose text FileErrorMessage builds from the fixed sentence and the file path.
    void aMissingBarFileIsShownOnceAndStartUpGoesOn()
    {
        std::filesystem::remove(m_fixture->folder.File("bfm"));
        CMainWindow window(m_fixture->data);
        QCOMPARE(m_fixture->platform.messages.size(), std::size_t{1});
        QCOMPARE(m_fixture->platform.messages[0].text,
                 FileErrorMessage("Bar manager file could not be opened!", m_fixture->folder.File("bfm")));
        QCOMPARE(m_fixture->platform.messages[0].caption, std::string("Error"));
        QCOMPARE(m_fixture->data.CountTypesOfBars(), 0);
    }

    void commandsHaveTheirStandardKeysAndAccessKeys_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << 0;
        QTest::newRow("Romanian") << 1;
    }
    // The shortcuts are checked in both languages, so they do not follow the translation. Ctrl+S
    // belongs to the job panel, not the window, which is why the job panel is shown before it is
    // looked up.
    void commandsHaveTheirStandardKeysAndAccessKeys()
    {
        QFETCH(int, language);
        m_fixture->folder.settings.values["language"] = std::to_string(language);
        CMainWindow window(m_fixture->data);
        QCOMPARE(window.Action(kCmdNewJob)->shortcut(), QKeySequence("Ctrl+N"));
        QCOMPARE(window.Action(kCmdOpenJob)->shortcut(), QKeySequence("Ctrl+O"));
        QCOMPARE(window.Action(kCmdHelp)->shortcut(), QKeySequence("F1"));
        QCOMPARE(window.findChild<QAction*>("quitShortcut")->shortcut(), QKeySequence("Ctrl+Q"));
        window.ShowPanel(PanelKind::Job);
        QCOMPARE(window.CurrentPanel()->findChild<QAction*>("saveJobShortcut")->shortcut(), QKeySequence("Ctrl+S"));

        // Every entry of a menu, a submenu too, has an access key of its own in that menu.
        for (QMenu* menu : window.menuBar()->findChildren<QMenu*>()) {
            // The set is rebuilt for each menu, so the same key may be used in different menus.
            // findChildren is recursive, so submenus are checked too.
            QSet<QChar> keys;
            for (QAction* action : menu->actions()) {
                if (action->isSeparator()) {
                    continue;
                }
                // The key is the character after the first '&', lowered so that "&O" and "&o"
                // count as the same key. QVERIFY2 prints the text of the entry that fails.
                const QString text = action->text();
                const qsizetype amp = text.indexOf('&');
                QVERIFY2(amp >= 0 && amp + 1 < text.size(), qPrintable(text));
                const QChar key = text[amp + 1].toLower();
                QVERIFY2(!keys.contains(key), qPrintable(text));
                keys.insert(key);
            }
        }
    }

    void menuAndToolbarTexts_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("menus");
        QTest::addColumn<QStringList>("toolbar");
        QTest::addColumn<QString>("openJob");
        // Toolbar texts carry a leading space, and menu titles carry their access-key '&'.
        QTest::newRow("English") << 0 << QStringList{"&Commands", "&Options", "&Backup", "&Help"}
                                 << QStringList{" JOB", " INVENTORY", " TYPES OF BARS"} << "&Open job";
        QTest::newRow("Romanian") << 1 << QStringList{"&Comenzi", "&Optiuni", "&Backup", "&Ajutor"}
                                  << QStringList{" PROIECT", " STOCURI", " TIPURI DE BARE"} << "&Deschidere proiect";
    }
    // kCmdEnglish + language picks the command of the row's language, which takes the Romanian
    // command to be the one right after English. With language 1, the +1 command must be checked
    // and the +0 command must not.
    void menuAndToolbarTexts()
    {
        QFETCH(int, language);
        QFETCH(QStringList, menus);
        QFETCH(QStringList, toolbar);
        QFETCH(QString, openJob);
        m_fixture->folder.settings.values["language"] = std::to_string(language);
        CMainWindow window(m_fixture->data);
        QCOMPARE(MenuTitles(window), menus);
        QStringList buttons;
        for (QAction* action : window.findChild<QToolBar*>("toolbar")->actions()) {
            buttons << action->text();
        }
        QCOMPARE(buttons, toolbar);
        QCOMPARE(window.Action(kCmdOpenJob)->text(), openJob);
        // The names of the languages are the same in both languages.
        QCOMPARE(window.Action(kCmdEnglish)->text(), QString("&English"));
        QCOMPARE(window.Action(kCmdRomanian)->text(), QString("&Romana"));
        QVERIFY(window.Action(kCmdEnglish + language)->isChecked());
        QVERIFY(!window.Action(kCmdEnglish + 1 - language)->isChecked());
    }

    // Choosing a language writes the setting ("1", then "0") and moves the check mark. The global
    // Language stays 0 and the texts stay English, so the new language only takes effect when the
    // window is next built.
    void choosingALanguageMovesTheMarkAndWaitsForTheNextStart()
    {
        CMainWindow window(m_fixture->data);
        window.Action(kCmdRomanian)->trigger();
        QCOMPARE(m_fixture->folder.settings.values["language"], std::string("1"));
        QVERIFY(window.Action(kCmdRomanian)->isChecked());
        QVERIFY(!window.Action(kCmdEnglish)->isChecked());
        QCOMPARE(Language, 0u);
        QCOMPARE(window.Action(kCmdOpenJob)->text(), QString("&Open job"));
        window.Action(kCmdEnglish)->trigger();
        QCOMPARE(m_fixture->folder.settings.values["language"], std::string("0"));
        QVERIFY(window.Action(kCmdEnglish)->isChecked());
    }

    // Triggering the kind already shown keeps the same panel object and the text typed into it. A
    // different kind replaces the panel and sets the title "Kalomax - " plus the panel's name.
    // Toolbar and menu commands switch panels alike.
    void panelsAreKeptOrReplaced()
    {
        CMainWindow window(m_fixture->data);
        window.ToolbarAction(kCmdJob)->trigger();
        auto* jobPanel = qobject_cast<CPanelOrder*>(window.CurrentPanel());
        QVERIFY(jobPanel != nullptr);
        auto* identifier = jobPanel->findChild<QLineEdit*>("identifierEdit");
        identifier->setText("kept");
        // The same kind keeps the panel and what it shows.
        window.ToolbarAction(kCmdJob)->trigger();
        QCOMPARE(window.CurrentPanel(), jobPanel);
        QCOMPARE(identifier->text(), QString("kept"));

        // A QPointer turns null when its object is deleted, so isNull proves that the old panel
        // was destroyed, not merely hidden.
        QPointer<CPanel> previous = window.CurrentPanel();
        window.ToolbarAction(kCmdManageInventory)->trigger();
        QVERIFY(previous.isNull());
        QCOMPARE(window.CurrentPanel()->Kind(), PanelKind::Inventory);
        QCOMPARE(m_fixture->platform.titles.back(), std::string("Kalomax - Manage inventory"));
        window.Action(kCmdTypesOfBars)->trigger();
        QCOMPARE(window.CurrentPanel()->Kind(), PanelKind::TypesOfBars);
        QCOMPARE(m_fixture->platform.titles.back(), std::string("Kalomax - Add / remove types of bars"));
        window.Action(kCmdManageInventory)->trigger();
        QCOMPARE(window.CurrentPanel()->Kind(), PanelKind::Inventory);
        window.Action(kCmdNewJob)->trigger();
        QCOMPARE(window.CurrentPanel()->Kind(), PanelKind::Job);
        QCOMPARE(m_fixture->platform.titles.back(), std::string("Kalomax - Job"));
    }

    void aListChangedByAnotherProgramIsShownAnewInsteadOfWrittenOver()
    {
        CMainWindow window(m_fixture->data);
        window.ShowPanel(PanelKind::TypesOfBars);
        QPointer<CPanel> previous = window.CurrentPanel();
        // A second CInventoryData loads and changes the same files, acting as another program.
        // After it inserts a type, the fixture's copy is out of date.
        CInventoryData other;
        other.LoadTypesOfBars();
        TYPE_OF_BAR added = other.GetTypeOfBar(0);
        added.profileCode = "ADDED-ELSEWHERE";
        added.stockFile = CInventoryData::CreateStockFile();
        other.InsertTypeOfBar(added);
        const std::string bfm = m_fixture->folder.Read("bfm");
        TYPE_OF_BAR changed = m_fixture->data.GetTypeOfBar(0);
        changed.price += 1;
        // rfind with position 0 is a starts-with test. The update is refused with a raised
        // message, and bfm keeps the other writer's content.
        QVERIFY(RaisedMessage([&] { m_fixture->data.UpdateTypeOfBar(0, changed); }).rfind("The file was changed", 0) ==
                0);
        QCOMPARE(m_fixture->folder.Read("bfm"), bfm);
        // The panel is only rebuilt once the event loop runs, so the events are processed before
        // the checks. The new list then shows the row count of the other instance.
        QCoreApplication::processEvents();
        QVERIFY(previous.isNull());
        QCOMPARE(window.CurrentPanel()->Kind(), PanelKind::TypesOfBars);
        QCOMPARE(window.CurrentPanel()->findChild<CTypesOfBarsListView*>()->Model()->rowCount(),
                 other.CountTypesOfBars());
    }

    void inventoryPanelShowsTheStockOfTheChosenType()
    {
        CMainWindow window(m_fixture->data);
        window.ShowPanel(PanelKind::Inventory);
        auto* types = window.CurrentPanel()->findChild<CTypesOfBarsListView*>();
        auto* stock = window.CurrentPanel()->findChild<CStockListView*>();
        // Selecting row 0 makes it the selected type in the data, and the stock list shows that
        // type's bars. Row -1 clears the selection, which empties the stock list.
        types->SelectRow(0);
        QCOMPARE(m_fixture->data.SelectedTypeOfBar(), 0);
        QCOMPARE(stock->model()->rowCount(), m_fixture->data.CountBars());
        QVERIFY(stock->model()->rowCount() > 0);
        types->SelectRow(-1);
        QCOMPARE(stock->model()->rowCount(), 0);
    }

    void closingAsksAboutAnUnsavedJob_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saved");
        QTest::newRow("Yes saves and closes") << int(MessageAnswer::Yes) << true << true;
        QTest::newRow("No closes without saving") << int(MessageAnswer::No) << true << false;
        QTest::newRow("Cancel keeps the program running") << int(MessageAnswer::Cancel) << false << false;
    }
    // Open job is triggered with no path queued, so the job panel stays empty. The messages are
    // then cleared so that the close question is the only one counted. The queued save path serves
    // the Yes row and the queued answer serves the question. QWidget::close returns false when the
    // close is refused, and a panel that survives only on Cancel shows that closing tears the
    // panel down.
    void closingAsksAboutAnUnsavedJob()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(bool, saved);
        CMainWindow window(m_fixture->data);
        window.show();
        window.Action(kCmdOpenJob)->trigger();
        m_fixture->platform.messages.clear();
        auto* jobPanel = qobject_cast<CPanelOrder*>(window.CurrentPanel());
        QVERIFY(jobPanel != nullptr);
        QCOMPARE(jobPanel->OrderList()->model()->rowCount(), 0);
        // No job was opened (the dialog was cancelled); an edit of the name alone counts.
        jobPanel->findChild<QLineEdit*>("jobNameEdit")->setText("Renamed job");
        const std::string savePath = m_fixture->folder.File("renamed.odr", "orders");
        m_fixture->platform.savePaths.push_back(savePath);
        m_fixture->platform.answers.push_back(MessageAnswer(answer));

        QCOMPARE(window.close(), closes);
        QCOMPARE(m_fixture->platform.messages.size(), std::size_t{1});
        QCOMPARE(m_fixture->platform.messages[0].text,
                 std::string("The current job is not saved. Do you want to save it?"));
        QCOMPARE(m_fixture->platform.messages[0].buttons, MessageButtons::YesNoCancel);
        QCOMPARE(std::filesystem::exists(savePath), saved);
        QCOMPARE(window.CurrentPanel() == jobPanel, !closes);
        if (!closes) {
            QCOMPARE(jobPanel->findChild<QLineEdit*>("jobNameEdit")->text(), QString("Renamed job"));
        }
    }

    // Saving into a folder that does not exist fails with the path and the system's error text.
    // close() then returns false, the panel stays, and the data keeps the job name.
    void aJobThatCannotBeSavedKeepsTheProgramOpen()
    {
        CMainWindow window(m_fixture->data);
        window.show();
        window.ShowPanel(PanelKind::Job);
        window.CurrentPanel()->findChild<QLineEdit*>("jobNameEdit")->setText("Unsaved");
        m_fixture->platform.answers.push_back(MessageAnswer::Yes);
        m_fixture->platform.savePaths.push_back(m_fixture->folder.File("job.odr", "no-such-folder"));
        QVERIFY(!window.close());
        QCOMPARE(m_fixture->platform.messages.back().text,
                 "Job file could not be saved!\n" + m_fixture->folder.File("job.odr", "no-such-folder") +
                     ": No such file or directory");
        QCOMPARE(m_fixture->platform.messages.back().caption, std::string("Error"));
        QVERIFY(window.CurrentPanel() != nullptr);
        QCOMPARE(m_fixture->data.GetJobName(), std::string("Unsaved"));
    }

    // A job panel left as shown, with no edit, closes without any question.
    void closingASavedJobAsksNothing()
    {
        CMainWindow window(m_fixture->data);
        window.show();
        window.ShowPanel(PanelKind::Job);
        QVERIFY(window.close());
        QVERIFY(m_fixture->platform.messages.empty());
    }

    void helpOpensThePageOfTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("page");
        QTest::newRow("English") << 0 << "helpen.html";
        QTest::newRow("Romanian") << 1 << "helpro.html";
    }
    // With shellSucceeds false, the fake platform records the path it was asked to open but
    // reports a failure. The window then shows that path in an Information message in the row's
    // language. The last check requires the page to exist in the folder that KALOMAX_HELP_DIR
    // names.
    void helpOpensThePageOfTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, page);
        m_fixture->folder.settings.values["language"] = std::to_string(language);
        CMainWindow window(m_fixture->data);
        m_fixture->platform.shellSucceeds = false;
        window.Action(kCmdHelp)->trigger();
        QCOMPARE(m_fixture->platform.openedWithShell.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(m_fixture->platform.openedWithShell[0]),
                 QString::fromStdString(ProgramFilePath("help", page.toStdString())));
        // A page the desktop cannot open is named, so the user can find it.
        QCOMPARE(m_fixture->platform.messages.size(), std::size_t{1});
        const std::string where = language == 0 ? "The file could not be opened with the desktop. It is here:\n"
                                                : "Fisierul nu a putut fi deschis de sistem. Se afla aici:\n";
        QCOMPARE(m_fixture->platform.messages[0].text, where + m_fixture->platform.openedWithShell[0]);
        QCOMPARE(m_fixture->platform.messages[0].icon, MessageIcon::Information);
        QVERIFY(std::filesystem::exists(std::string(KALOMAX_HELP_DIR) + "/" + page.toStdString()));
    }

    // Even when answered No, restore leaves no panel shown. The question is the last message, and
    // no open-file dialog was requested.
    void restoreAnsweredNoLeavesTheBodyEmpty()
    {
        CMainWindow window(m_fixture->data);
        window.ShowPanel(PanelKind::Job);
        m_fixture->platform.answers.push_back(MessageAnswer::No);
        window.Action(kCmdRestoreInventory)->trigger();
        QVERIFY(window.CurrentPanel() == nullptr);
        QCOMPARE(m_fixture->platform.messages.back().text,
                 std::string("By restoring an inventory, the current inventory will be lost. Are you sure?"));
        QVERIFY(m_fixture->platform.openDialogs.empty());
    }

    void saveThenRestoreTheInventory()
    {
        CMainWindow window(m_fixture->data);
        const int types = m_fixture->data.CountTypesOfBars();
        // Save inventory: the dialog proposes a fresh backup file and stays open after saving.
        CSaveInventoryDialog dialog(&window, m_fixture->data);
        dialog.Open();
        const QString path = dialog.findChild<QLineEdit*>("backupPathEdit")->text();
        QVERIFY(path.startsWith(QString::fromStdString(ProgramFilePath("backup", ""))));
        QVERIFY(path.endsWith(".bkp"));
        QCOMPARE(dialog.windowTitle(), QString("Save inventory"));
        dialog.findChild<QPushButton*>("saveInventoryButton")->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(m_fixture->platform.messages.back().text, std::string("Inventory has been saved successfully!"));
        QVERIFY(std::filesystem::exists(path.toStdString()));
        dialog.close();

        // The bar file is removed so that its return proves the restore wrote it back from the
        // backup. The Yes answer and the backup path are queued for the question and the open
        // dialog that restore uses.
        std::filesystem::remove(m_fixture->folder.File("bfm"));
        m_fixture->platform.messages.clear();
        m_fixture->platform.answers.push_back(MessageAnswer::Yes);
        m_fixture->platform.openPaths.push_back(path.toStdString());
        window.Action(kCmdRestoreInventory)->trigger();
        QCOMPARE(m_fixture->platform.openDialogs.back().filter, std::string("Backup Files (*.bkp)"));
        QCOMPARE(m_fixture->platform.messages.back().text, std::string("The restoration has been done successfully!"));
        QCOMPARE(m_fixture->platform.messages.back().caption, std::string("Restore inventory"));
        // The restored inventory has the same number of types as when it was saved.
        QCOMPARE(m_fixture->data.CountTypesOfBars(), types);
        QVERIFY(std::filesystem::exists(m_fixture->folder.File("bfm")));
    }

    void aboutShowsTheVersion()
    {
        CMainWindow window(m_fixture->data);
        CAboutDialog about(&window);
        about.Open();
        QCOMPARE(about.windowTitle(), QString("About Kalomax"));
        QVERIFY(about.findChild<QLabel*>("versionLabel")->text() == QString("Version: 123"));
        // Return accepts the dialog, which hides it.
        QTest::keyClick(&about, Qt::Key_Return);
        QVERIFY(!about.isVisible());
    }

private:
    // Recreated by init and dropped by cleanup for every test and data row.
    std::unique_ptr<CUiFixture> m_fixture;
};

QTEST_MAIN(CShellTest)
#include "shell_test.moc"
