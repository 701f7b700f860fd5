// The dialog and control helpers, the guarded call, the list models and views, the standard
// buttons of message boxes and file dialogs, and the settings store.
#include <QHeaderView>
#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <stdexcept>

#include "core/exception.h"
#include "core/language.h"
#include "core/settings.h"
#include "core/texts.h"
#include "ui/controls.h"
#include "ui/dialog_box.h"
#include "ui/guarded_call.h"
#include "ui/qt_platform.h"
#include "ui/list_views.h"
#include "qtcore/qt_settings_store.h"
#include "qtcore/windows1252.h"
#include "ui_fixture.h"

namespace {

// A dialog that refuses its close box until told otherwise and raises on OK.
class CVetoDialog : public CDialogBox {
public:
    // Creates a dialog with no parent and the title "Veto", which dialogCloseBoxCanBeVetoed later
    // reads back from windowTitle().
    CVetoDialog() : CDialogBox(nullptr, "Veto") {}
    // Returned by OnClose: while it is false, a click on the close box leaves the dialog shown.
    bool mayClose = false;
    // Counts OnInit calls, so the test can check that Open runs the init hook exactly once.
    int inits = 0;

protected:
    void OnInit() override { ++inits; }
    // Raising here drives the dialog's error path: accept() has to show the message and keep the
    // dialog open instead of ending it.
    void OnOK() override { KX_RAISE("Something failed."); }
    bool OnClose() override { return mayClose; }
};

} // namespace

// Each slot runs against a fresh CUiFixture whose platform records messages instead of showing
// them.
class CControlsTest : public QObject {
    Q_OBJECT
private slots:
    // A new fixture per test means the recorded messages and the sample data start the same each
    // time; cleanup destroys it before the next test.
    void init() { m_fixture = std::make_unique<CUiFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void comboBoxSelectsWithinWhatWasAdded()
    {
        QComboBox widget;
        CComboBoxCtrl combo;
        // Before Attach there is no widget to add to, so AddString must raise a CException.
        QVERIFY_THROWS_EXCEPTION(CException, combo.AddString("x", 1));
        combo.Attach(&widget);
        for (int i = 0; i < 5; ++i) {
            // The data values 100 to 104 differ from the indices, so a lookup that returns the
            // index instead of the data shows: selecting index 3 must give 103.
            combo.AddString("item " + std::to_string(i), 100 + i);
        }
        // Index 5 is one past the last of five entries; the try block checks both that it raises
        // and the exact message.
        try {
            combo.Select(5);
            QFAIL("Select(5) of 5 entries was accepted");
        } catch (const CException& error) {
            QCOMPARE(QString(error.message), QString("Index is too big."));
        }
        combo.Select(3);
        QCOMPARE(combo.GetSelectedData().value(), 103u);
        // Index -1 clears the selection, and GetSelectedData then has no value instead of the data
        // of the old selection.
        combo.Select(-1);
        QVERIFY(!combo.GetSelectedData().has_value());

        // After Clear the bound follows the new count: three entries make index 3 invalid, so
        // Clear has to drop the old data as well as the texts.
        combo.Clear();
        for (int i = 0; i < 3; ++i) {
            combo.AddString("again " + std::to_string(i), i);
        }
        QVERIFY_THROWS_EXCEPTION(CException, combo.Select(3));
        combo.Select(2);
        QCOMPARE(combo.GetSelectedData().value(), 2u);
    }

    // The bar always runs from 0 to 2000, and the position is done * 2000 / total, truncated. For
    // example, 1 of 3 gives 666.67, shown as 666, and 3e9 of 4e9 gives 1500, where both counts
    // already exceed 32 bits.
    void progressBarScalesTo2000_data()
    {
        QTest::addColumn<qlonglong>("total");
        QTest::addColumn<qlonglong>("done");
        QTest::addColumn<int>("position");
        QTest::newRow("a quarter") << 200LL << 50LL << 500;
        // A zero total would divide by zero; the bar stays at 0 instead.
        QTest::newRow("no total leaves the bar") << 0LL << 50LL << 0;
        QTest::newRow("truncated") << 3LL << 1LL << 666;
        QTest::newRow("pieces beyond 32 bits") << 4'000'000'000LL << 3'000'000'000LL << 1500;
        // 1,999,999 * 2000 is about 4e9, which is past a 32-bit int, so the product has to be
        // formed in 64 bits to reach 1999.
        QTest::newRow("a count that would overflow 32-bit products") << 2'000'000LL << 1'999'999LL << 1999;
        // A done count past the total is clamped to the maximum, 2000.
        QTest::newRow("past the total is held at the end") << 10LL << 25LL << 2000;
    }
    void progressBarScalesTo2000()
    {
        QFETCH(qlonglong, total);
        QFETCH(qlonglong, done);
        QFETCH(int, position);
        QProgressBar widget;
        CProgressBar bar;
        // Start before Attach raises, as AddString does on the combo box.
        QVERIFY_THROWS_EXCEPTION(CException, bar.Start(total));
        bar.Attach(&widget);
        bar.Start(total);
        QCOMPARE(widget.maximum(), 2000);
        bar.SetPos(done);
        QCOMPARE(widget.value(), position);
        // Fill moves the bar to its maximum whatever position SetPos left.
        bar.Fill();
        QCOMPARE(widget.value(), 2000);
    }

    // The caption depends on where the call runs and on what was thrown. A CException in a dialog
    // gets Error in both languages, while in a panel the caption follows Language (0 English, 1
    // Romanian). Any other exception shows a fixed text instead of its own what().
    void guardedCallShowsTheCaptionsOfItsPlace_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("inDialog");
        QTest::addColumn<bool>("cException");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::newRow("dialog, Romanian") << 1 << true << true << "Broken!" << "Error";
        QTest::newRow("panel, Romanian") << 1 << false << true << "Broken!" << "Eroare";
        QTest::newRow("panel, English") << 0 << false << true << "Broken!" << "Error";
        QTest::newRow("other exception, dialog") << 1 << true << false << "Error - xtr" << "Application error";
        QTest::newRow("other exception, panel") << 1 << false << false << "Error - xtr" << "Eroare de utilizare";
    }
    void guardedCallShowsTheCaptionsOfItsPlace()
    {
        QFETCH(int, language);
        QFETCH(bool, inDialog);
        QFETCH(bool, cException);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        Language = language;
        // GuardedCall reports the exception through the platform and returns false; ErrorCaptions
        // chooses the dialog or the window captions.
        const bool ok = GuardedCall(inDialog ? ErrorCaptions::Dialog : ErrorCaptions::Window, [&] {
            if (cException) {
                KX_RAISE("Broken!");
            }
            // Reached only when cException is false; the expected text shows that this message
            // never reaches the user.
            throw std::runtime_error("not shown to the user");
        });
        QVERIFY(!ok);
        QCOMPARE(m_fixture->platform.messages.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(m_fixture->platform.messages[0].text), text);
        QCOMPARE(QString::fromStdString(m_fixture->platform.messages[0].caption), caption);
        QCOMPARE(m_fixture->platform.messages[0].icon, MessageIcon::Error);
        // A callable that returns normally yields true and adds no message.
        QVERIFY(GuardedCall(ErrorCaptions::Window, [] {}));
    }

    void dialogCloseBoxCanBeVetoed()
    {
        CVetoDialog dialog;
        // Open returns while the dialog is still shown, so the test can go on and act on it.
        dialog.Open();
        QCOMPARE(dialog.inits, 1);
        QCOMPARE(dialog.windowTitle(), QString("Veto"));
        QVERIFY(dialog.isVisible());
        // close() asks OnClose, which returns false here, so the dialog stays visible.
        dialog.close();
        QVERIFY(dialog.isVisible());
        // An error in a handler is shown and the dialog stays.
        dialog.accept();
        QVERIFY(dialog.isVisible());
        QCOMPARE(m_fixture->platform.messages.back().text, std::string("Something failed."));
        // Once OnClose agrees, the same close() ends the dialog.
        dialog.mayClose = true;
        dialog.close();
        QVERIFY(!dialog.isVisible());
    }

    // Escape ends the dialog even though mayClose is still false, so the veto covers only the
    // close box.
    void dialogEndsOnEscapeByDefault()
    {
        CVetoDialog dialog;
        dialog.Open();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
    }

    // Enter and Escape typed into an edit inside a CPanelForm must not close the window, hide the
    // form or change the typed text.
    void panelFormIgnoresEnterAndEscape()
    {
        QWidget window;
        // The form and the edit are children of window, so Qt deletes them together with it at the
        // end of the test.
        auto* form = new CPanelForm(&window);
        auto* edit = new QLineEdit(form);
        window.show();
        edit->setFocus();
        QTest::keyClicks(edit, "abc");
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY(window.isVisible());
        QVERIFY(form->isVisible());
        QCOMPARE(edit->text(), QString("abc"));
    }

    // Header texts are built on each headerData call from the globals Currency, LengthUnit and
    // Language, so a change shows without rebuilding the models.
    void columnTitlesFollowTheSettings()
    {
        m_fixture->data.LoadTypesOfBars();
        CTypesOfBarsModel types(m_fixture->data);
        CStockModel stock(m_fixture->data);
        Currency = "EUR";
        QCOMPARE(types.headerData(3, Qt::Horizontal).toString(), QString("Price (EUR) / Lgth. (mm)"));
        QCOMPARE(types.headerData(4, Qt::Horizontal).toString(), QString("Default lgth. (mm)"));
        QCOMPARE(stock.headerData(0, Qt::Horizontal).toString(), QString("Lgth. (mm)"));
        // LengthUnit 2 shows metres and Language 1 Romanian in the titles checked below.
        LengthUnit = 2;
        Language = 1;
        QCOMPARE(types.headerData(6, Qt::Horizontal).toString(), QString("Lung. max. pierduta (m)"));
        QCOMPARE(stock.headerData(1, Qt::Horizontal).toString(), QString("Cantitate"));
    }

    void listViewReportsSelectionAndClearsItOnEmptyClicks()
    {
        m_fixture->data.LoadTypesOfBars();
        CTypesOfBarsListView view(m_fixture->data, nullptr);
        view.resize(600, 400);
        view.show();
        QCOMPARE(view.model()->rowCount(), m_fixture->data.CountTypesOfBars());
        QList<int> reported;
        // Records every row the view reports, so the last entry can be checked after each click.
        connect(&view, &CListView::selectedRowChanged, this, [&](int row) { reported.append(row); });
        // The click goes to the centre of the first cell of row 1.
        const QRect second = view.visualRect(view.model()->index(1, 0));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(view.GetSelected(), 1);
        QCOMPARE(reported.last(), 1);
        // A click on a column title neither sorts nor selects.
        const QString firstBefore = view.model()->index(0, 0).data().toString();
        // A click near the left end of the header; the unchanged text of the first cell shows that
        // no sort took place.
        QTest::mouseClick(view.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
        QCOMPARE(view.model()->index(0, 0).data().toString(), firstBefore);
        QCOMPARE(view.GetSelected(), 1);
        // Below the last row.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(10, view.viewport()->height() - 3));
        QCOMPARE(view.GetSelected(), -1);
        QCOMPARE(reported.last(), -1);
    }

    // list picks the view (0 types of bars, 1 stock, anything else orders) and width is the width
    // of the view.
    void listColumnsFillTheWidthAndShowTheirTitles_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("width");
        QTest::newRow("types of bars, wide") << 0 << 1400;
        QTest::newRow("types of bars, narrow") << 0 << 400;
        QTest::newRow("stock") << 1 << 300;
        QTest::newRow("orders") << 2 << 1200;
    }
    void listColumnsFillTheWidthAndShowTheirTitles()
    {
        QFETCH(int, list);
        QFETCH(int, width);
        m_fixture->data.LoadTypesOfBars();
        std::unique_ptr<CListView> view;
        // Any list value other than 0 or 1 builds the orders view.
        switch (list) {
        case 0: view = std::make_unique<CTypesOfBarsListView>(m_fixture->data, nullptr); break;
        case 1: view = std::make_unique<CStockListView>(m_fixture->data, nullptr); break;
        default: view = std::make_unique<COrderListView>(m_fixture->data, nullptr); break;
        }
        view->resize(width, 300);
        view->show();
        QHeaderView* header = view->horizontalHeader();
        const int columns = view->model()->columnCount();
        int used = 0;
        for (int column = 0; column < columns; ++column) {
            const QString title = view->model()->headerData(column, Qt::Horizontal).toString();
            // Each section has to be at least as wide as its title measured in the header's font,
            // so no title is cut off.
            QVERIFY2(header->sectionSize(column) >= header->fontMetrics().horizontalAdvance(title), qPrintable(title));
            used += header->sectionSize(column);
        }
        // No empty band after the last column when the titles leave room.
        QVERIFY(used >= view->viewport()->width());
    }

    // Each list holds the texts in the order the test reads them: Yes, No and Cancel for the
    // message box, then the accept, reject, file name and file type labels for the file dialogs.
    void standardButtonsFollowTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("messageButtons");
        QTest::addColumn<QStringList>("openDialog");
        QTest::addColumn<QStringList>("saveDialog");
        QTest::newRow("English") << 0 << QStringList{"&Yes", "&No", "Cancel"}
                                 << QStringList{"&Open", "Cancel", "File &name:", "Files of type:"}
                                 << QStringList{"&Save", "Cancel", "File &name:", "Files of type:"};
        QTest::newRow("Romanian") << 1 << QStringList{"&Da", "&Nu", "Anuleaza"}
                                  << QStringList{"&Deschide", "Anuleaza", "&Nume fisier:", "Tip fisiere:"}
                                  << QStringList{"&Salveaza", "Anuleaza", "&Nume fisier:", "Tip fisiere:"};
    }
    void standardButtonsFollowTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QStringList, messageButtons);
        QFETCH(QStringList, openDialog);
        QFETCH(QStringList, saveDialog);
        Language = static_cast<std::uint32_t>(language);
        // A real CQtPlatform, not the fixture's recording one, so actual Qt dialogs appear and
        // their texts can be read.
        CQtPlatform platform;
        QStringList seen;
        // Reads the texts of the modal box once it is shown, then cancels it.
        const auto readThenCancel = [&seen] {
            // singleShot(0) fires once the event loop runs, which happens inside the modal loop of
            // the dialog shown next, so readThenCancel has to be called just before each blocking
            // call.
            QTimer::singleShot(0, [&seen] {
                QWidget* modal = QApplication::activeModalWidget();
                // Only one of the two branches matches, depending on which kind of dialog is
                // active.
                if (auto* box = qobject_cast<QMessageBox*>(modal); box != nullptr) {
                    for (auto button : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) {
                        seen << box->button(button)->text();
                    }
                    // Pressing Cancel makes ShowMessage return MessageAnswer::Cancel.
                    box->button(QMessageBox::Cancel)->click();
                } else if (auto* files = qobject_cast<QFileDialog*>(modal); files != nullptr) {
                    for (auto label : {QFileDialog::Accept, QFileDialog::Reject, QFileDialog::FileName,
                                       QFileDialog::FileType}) {
                        seen << files->labelText(label);
                    }
                    // Rejecting the file dialog makes the Ask call return no file name, which the
                    // QVERIFY(!...) below checks.
                    files->reject();
                }
            });
        };
        readThenCancel();
        QCOMPARE(platform.ShowMessage("text", "caption", MessageIcon::Question, MessageButtons::YesNoCancel),
                 MessageAnswer::Cancel);
        QCOMPARE(seen, messageButtons);
        seen.clear();
        readThenCancel();
        QVERIFY(!platform.AskOpenFileName(FILE_DIALOG{"Open", "CSV (*.csv)", m_fixture->folder.Path(), "csv"}));
        QCOMPARE(seen, openDialog);
        seen.clear();
        readThenCancel();
        QVERIFY(!platform.AskSaveFileName(FILE_DIALOG{"Save", "CSV (*.csv)", m_fixture->folder.Path(), "csv"}));
        QCOMPARE(seen, saveDialog);
    }

    void settingsStoreKeepsOneGroupPerSetting()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Kalo.conf");
        {
            CQtSettingsStore store(path);
            // A new file has no entry, so ReadValue returns an empty optional and not a default.
            QVERIFY(!store.ReadValue("language").has_value());
            QVERIFY(store.WriteValue("language", "1"));
            QVERIFY(store.WriteValue("currency", "EUR"));
            QCOMPARE(store.ReadValue("currency").value(), std::string("EUR"));
        }
        // Each key is kept as the val entry of a group named after it, read here with a plain
        // QSettings in INI format.
        QSettings ini(path, QSettings::IniFormat);
        QCOMPARE(ini.value("language/val").toString(), QString("1"));
        QCOMPARE(ini.value("currency/val").toString(), QString("EUR"));
        // A second store on the same path reads back what the first one wrote.
        CQtSettingsStore again(path);
        QCOMPARE(again.ReadValue("language").value(), std::string("1"));
    }

    // The 8-bit texts of the data files are Windows-1252: every byte comes back unchanged.
    void windows1252RoundTrip()
    {
        // Every byte value from 0 to 255, once each.
        std::string bytes;
        for (int byte = 0; byte < 256; ++byte) {
            bytes.push_back(static_cast<char>(byte));
        }
        const QString text = FromWindows1252(bytes);
        // One character per byte, so no byte is dropped or merged with another.
        QCOMPARE(text.size(), qsizetype{256});
        QCOMPARE(ToWindows1252(text), bytes);
        QCOMPARE(FromWindows1252("\x80 \xE4\xDF \x9A"), QString::fromUtf8("\u20AC \u00E4\u00DF \u0161"));
        QCOMPARE(ToWindows1252(QString::fromUtf8("Gr\u00F6\u00DFe \u20AC")), std::string("Gr\xF6\xDF" "e \x80"));
        // A character the code page lacks becomes a question mark.
        QCOMPARE(ToWindows1252(QString::fromUtf8("\u0103")), std::string("?"));
    }

private:
    // Created in init and destroyed in cleanup for every test.
    std::unique_ptr<CUiFixture> m_fixture;
};

// QTEST_MAIN supplies main(), which creates the application and runs every private slot of the
// class.
QTEST_MAIN(CControlsTest)
#include "controls_test.moc"
