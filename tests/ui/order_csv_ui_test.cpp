// Orders from and to spreadsheets in the job panel: the preview of an import, Import with
// OK and with Cancel, the errors that add nothing, and Export.
#include <QAction>
#include <QAbstractItemModel>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

#include <fstream>
#include <functional>

#include "core/language.h"
#include "core/settings.h"
#include "job/order_csv.h"
#include "support/raised_message.h"
#include "ui/list_views.h"
#include "ui/main_window.h"
#include "ui/order_import_preview.h"
#include "ui/panel_order.h"
#include "ui_fixture.h"

namespace {

// Two good rows, then one of each kind of bad row.
const char* const kMixedCsv = "\xEF\xBB\xBFQuantity;Length;Identifier;Color;Material;Profile code\r\n"
                              "2;1200;W1;NATUR;AL;AL-40x40\r\n"
                              "1;\"640.5\";;NATUR;AL;AL-40x40\r\n"
                              "3;100;X;PINK;AL;AL-40x40\r\n"
                              "4;12x;X;NATUR;AL;AL-40x40\r\n"
                              "0;100;X;NATUR;AL;AL-40x40\r\n";

} // namespace

// Each test gets a new fixture and a new main window with the job panel shown. A timer answers the
// modal import preview while the triggered action waits inside it.
class COrderCsvUiTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_fixture = std::make_unique<CUiFixture>();
        m_window = std::make_unique<CMainWindow>(m_fixture->data);
        m_window->show();
        // ShowPanel returns the panel as a base pointer. The cast relies on the Job kind being a
        // CPanelOrder, so that OrderList is reachable.
        m_panel = static_cast<CPanelOrder*>(m_window->ShowPanel(PanelKind::Job));
        // The global language is set to 0 so that the expected texts and the "OK" button search
        // match.
        Language = 0;
    }
    void cleanup()
    {
        // The poll is stopped and its pointer cleared before the window and the fixture go away.
        // The window is destroyed before the fixture because it is built on the fixture's data.
        m_poll.stop();
        m_seen = nullptr;
        m_window.reset();
        m_fixture.reset();
    }

    void thePreviewListsGoodAndBadRows()
    {
        const auto read = [this](int unit) { return ReadOrdersCsv(m_fixture->data, kMixedCsv, unit); };
        COrderImportPreview preview(nullptr, read);
        preview.Open();
        QAbstractItemModel* model = preview.OrderTable()->model();
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->index(0, 0).data().toInt(), 2); // the file line
        QCOMPARE(model->index(0, 1).data().toString(), QString("AL-40x40"));
        QCOMPARE(model->index(0, 4).data().toString(), QString("W1"));
        QCOMPARE(model->index(1, 4).data().toString(), QString()); // no identifier shows empty
        QCOMPARE(model->index(1, 6).data().toInt(), 1);
        QStringList problems;
        for (int i = 0; i < preview.ProblemList()->count(); ++i) {
            problems << preview.ProblemList()->item(i)->text();
        }
        QCOMPARE(problems, (QStringList{"line 4: unknown type of bar", "line 5: unreadable length",
                                        "line 6: zero quantity"}));
        // OK both marks the preview accepted and hides it.
        OkButton(preview)->click();
        QVERIFY(preview.IsAccepted());
        QVERIFY(!preview.isVisible());

        // Cancel takes nothing; nothing to add leaves only Cancel.
        COrderImportPreview cancelled(nullptr, read);
        cancelled.Open();
        QTest::keyClick(&cancelled, Qt::Key_Escape);
        QVERIFY(!cancelled.IsAccepted());
        // This file's only row names an unknown type, so there is nothing to add and OK is
        // disabled. A direct accept() still does not mark it accepted.
        COrderImportPreview empty(nullptr, [this](int unit) {
            return ReadOrdersCsv(m_fixture->data, "Profile code,Material,Color,Length,Quantity\nX,Y,Z,1,1\n", unit);
        });
        empty.Open();
        QVERIFY(!OkButton(empty)->isEnabled());
        empty.accept();
        QVERIFY(!empty.IsAccepted());
    }

    void importAddsTheGoodRowsOnOkOnly_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    // The file is written and its path queued for the open dialog. AnswerPreview is armed before
    // the trigger, because the trigger only returns after the modal preview closes.
    void importAddsTheGoodRowsOnOkOnly()
    {
        QFETCH(bool, ok);
        const std::string path = m_fixture->folder.File("cut-list.csv");
        m_fixture->folder.Write("cut-list.csv", kMixedCsv);
        m_fixture->platform.openPaths.push_back(path);
        bool sawPreview = false;
        AnswerPreview(ok, sawPreview);
        m_window->Action(kCmdImportOrdersCsv)->trigger();
        QVERIFY(sawPreview);
        QVERIFY(m_fixture->platform.messages.empty());
        QCOMPARE(m_fixture->platform.openDialogs.back().filter, std::string("CSV files (*.csv)"));
        QCOMPARE(m_fixture->data.CountOrders(), ok ? 2 : 0);
        QCOMPARE(m_panel->OrderList()->model()->rowCount(), ok ? 2 : 0);
        // Adding orders leaves the job unsaved. Cancel adds nothing, so the job stays saved.
        QCOMPARE(m_fixture->data.IsJobSaved(), !ok);
    }

    // The file's lengths are read in the unit chosen in the preview (the current one at
    // first) and shown in the current unit, which the Length column names.
    void thePreviewReadsTheLengthsInTheUnitOfTheFile()
    {
        // With LengthUnit 3, the combo starts at 3, so the file's 1200 is read as inches. It is
        // stored as 1200 × 25.4 mm and shown back in inches as "1200.0".
        LengthUnit = 0;
        Precision = 1;
        const auto read = [this](int unit) { return ReadOrdersCsv(m_fixture->data, kMixedCsv, unit); };
        COrderImportPreview preview(nullptr, read);
        preview.Open();
        QAbstractItemModel* model = preview.OrderTable()->model();
        QCOMPARE(model->headerData(5, Qt::Horizontal).toString(), QString("Length (mm)"));
        auto* unit = preview.findChild<QComboBox*>("fileUnitCombo");
        QVERIFY(unit != nullptr);
        QCOMPARE(unit->count(), 22);
        QCOMPARE(unit->currentIndex(), 0);
        QCOMPARE(model->index(0, 5).data().toString(), QString("1200.0"));
        unit->setCurrentIndex(1); // centimetres
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice. The
        // signal is emitted by hand so the preview reads the file again.
        emit unit->activated(1);
        QCOMPARE(model->rowCount(), 2);
        // Read in unit 1, the same 1200 shows as 12000.0 mm. The rows and the three problems are
        // unchanged.
        QCOMPARE(model->index(0, 5).data().toString(), QString("12000.0"));
        QCOMPARE(preview.ProblemList()->count(), 3);
        OkButton(preview)->click();
        QVERIFY(preview.IsAccepted());
        QCOMPARE(preview.Import().orders[0].length, 12000.0);
        // In a Romanian preview, the label's text is compared with the Romanian wording. The
        // language is then set back to 0 for the rest of the test.
        Language = 1;
        COrderImportPreview romanian(nullptr, read);
        romanian.Open();
        QCOMPARE(romanian.findChild<QLabel*>("fileUnitLabel")->text(), QString("Unitatea lungimilor din fisier:"));
        Language = 0;

        // Another current unit is the file's unit at first, and the one the lengths show in.
        LengthUnit = 3; // inches
        COrderImportPreview inches(nullptr, read);
        inches.Open();
        QCOMPARE(inches.findChild<QComboBox*>("fileUnitCombo")->currentIndex(), 3);
        QCOMPARE(inches.OrderTable()->model()->index(0, 5).data().toString(), QString("1200.0"));
        QCOMPARE(inches.Import().orders[0].length, 1200 * 25.4);
        LengthUnit = 0;
    }

    // The lengths run from 100 to 999. The one-second limit includes the poll's 20 ms wait before
    // the preview is answered.
    void tenThousandRowsImportWithinASecond()
    {
        std::string csv = "Profile code,Material,Color,Identifier,Length,Quantity\n";
        for (int i = 0; i < 10000; ++i) {
            csv += "AL-40x40,AL,NATUR,P" + std::to_string(i) + "," + std::to_string(100 + i % 900) + ",1\n";
        }
        m_fixture->folder.Write("big.csv", csv);
        m_fixture->platform.openPaths.push_back(m_fixture->folder.File("big.csv"));
        bool sawPreview = false;
        AnswerPreview(true, sawPreview);
        QElapsedTimer timer;
        timer.start();
        m_window->Action(kCmdImportOrdersCsv)->trigger();
        const qint64 elapsed = timer.elapsed();
        QVERIFY(sawPreview);
        QCOMPARE(m_fixture->data.CountOrders(), 10000);
        QCOMPARE(m_panel->OrderList()->model()->rowCount(), 10000);
        // The preview waits up to one poll interval for its answer.
        QVERIFY2(elapsed < 1000, qPrintable(QString::number(elapsed)));
    }

    void importErrorsAddNothing_data()
    {
        // When content is empty, no file is written, so the path queued below names a file that
        // does not exist.
        QTest::addColumn<QByteArray>("content"); // empty: no such file, named with the reason
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << QByteArray() << "The file could not be opened!";
        QTest::newRow("missing column") << QByteArray("Profile code,Material,Length,Quantity\nAL-40x40,AL,10,1\n")
                                        << "The file does not name all the needed columns!";
    }
    void importErrorsAddNothing()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        if (!content.isEmpty()) {
            m_fixture->folder.Write("in.csv", content.toStdString());
        }
        m_fixture->platform.openPaths.push_back(m_fixture->folder.File("in.csv"));
        bool sawPreview = false;
        AnswerPreview(true, sawPreview);
        m_window->Action(kCmdImportOrdersCsv)->trigger();
        QVERIFY(!sawPreview);
        QCOMPARE(m_fixture->platform.messages.size(), std::size_t{1});
        // For a missing file, the message is built by FileErrorMessage from the reason and the
        // path. For a missing column, it is the reason alone.
        const std::string expected = content.isEmpty()
                                         ? FileErrorMessage(message.toStdString(), m_fixture->folder.File("in.csv"))
                                         : message.toStdString();
        QCOMPARE(m_fixture->platform.messages[0].text, expected);
        QCOMPARE(m_fixture->data.CountOrders(), 0);
        // Both errors stop the import before the preview, so the job keeps no orders and stays
        // saved.
        QVERIFY(m_fixture->data.IsJobSaved());
    }

    void exportWritesTheOrdersAndReportsAFailure()
    {
        m_fixture->OpenSampleJob();
        const std::string path = m_fixture->folder.File("out.csv");
        // A nullopt save path stands for a cancelled save dialog, so no file may appear.
        m_fixture->platform.savePaths.push_back(std::nullopt);
        m_window->Action(kCmdExportOrdersCsv)->trigger();
        QVERIFY(!m_fixture->folder.Exists("out.csv"));
        m_fixture->platform.savePaths.push_back(path);
        m_window->Action(kCmdExportOrdersCsv)->trigger();
        QVERIFY(m_fixture->platform.messages.empty());
        // The file must be byte for byte what WriteOrdersCsv gives for the job with both of its
        // number arguments at 0.
        QCOMPARE(m_fixture->folder.Read("out.csv"), WriteOrdersCsv(m_fixture->data, 0, 0));
        QVERIFY(m_fixture->data.CountOrders() > 0);
        QVERIFY(m_fixture->folder.Read("out.csv").find("AL-40x40") != std::string::npos);

        // The folder no-such-folder is never created, so the write fails and exactly one message
        // reports the path and the system's reason.
        m_fixture->platform.savePaths.push_back(m_fixture->folder.File("out.csv", "no-such-folder"));
        m_window->Action(kCmdExportOrdersCsv)->trigger();
        QCOMPARE(m_fixture->platform.messages.size(), std::size_t{1});
        QCOMPARE(m_fixture->platform.messages[0].text, "The file could not be written!\n" +
                                                           m_fixture->folder.File("out.csv", "no-such-folder") +
                                                           ": No such file or directory");
    }

private:
    // Finds the button by its English text, so it depends on Language being 0. It returns null
    // when no button has that text.
    static QPushButton* OkButton(QWidget& preview)
    {
        for (QPushButton* button : preview.findChildren<QPushButton*>()) {
            if (button->text() == "OK") {
                return button;
            }
        }
        return nullptr;
    }

    // Once the modal preview is up, clicks OK or Cancel on it.
    void AnswerPreview(bool ok, bool& seen)
    {
        m_answer = ok;
        m_seen = &seen;
        m_poll.disconnect();
        connect(&m_poll, &QTimer::timeout, this, [this] {
            auto* preview = qobject_cast<COrderImportPreview*>(QApplication::activeModalWidget());
            if (preview != nullptr && m_seen != nullptr) {
                *m_seen = true;
                m_seen = nullptr;
                m_poll.stop();
                if (m_answer) {
                    preview->accept();
                } else {
                    preview->reject();
                }
            }
        });
        m_poll.start(20);
    }

    std::unique_ptr<CUiFixture> m_fixture;
    std::unique_ptr<CMainWindow> m_window;
    CPanelOrder* m_panel = nullptr;
    // Lives as long as the test object and answers the next preview armed by AnswerPreview.
    QTimer m_poll;
    bool m_answer = false;
    // Points at the caller's flag until the preview is answered, then becomes null, which also
    // marks the poll as done.
    bool* m_seen = nullptr;
};

// QTEST_MAIN makes a QApplication, which these widgets and modal dialogs need.
QTEST_MAIN(COrderCsvUiTest)
#include "order_csv_ui_test.moc"
