// The job panel: the order editor's add, update and remove with their validation, the
// orders list, the job commands and the "reuse stubs" choice.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "core/language.h"
#include "core/length.h"
#include "core/settings.h"
#include "support/raised_message.h"
#include "ui/list_views.h"
#include "ui/main_window.h"
#include "ui/panel_order.h"
#include "display_units.h"
#include "ui_controls.h"
#include "ui_fixture.h"

// Each private slot is one test, run by QtTest between init and cleanup, so every test starts from
// a new fixture and window with no orders, messages or queued dialog answers left from the one
// before.
class CJobPanelTest : public QObject {
    Q_OBJECT
private slots:
    // The window is built on the fixture's data, so the fixture must exist first; the panel
    // pointer is taken from the window and is not owned here.
    void init()
    {
        m_fixture = std::make_unique<CUiFixture>();
        m_window = std::make_unique<CMainWindow>(m_fixture->data);
        m_window->show();
        // The cast assumes the job panel is a CPanelOrder; m_panel is only valid while m_window
        // lives.
        m_panel = static_cast<CPanelOrder*>(m_window->ShowPanel(PanelKind::Job));
    }
    // Teardown runs in the reverse order of init: the window goes before the fixture whose data it
    // was built on.
    void cleanup()
    {
        m_window.reset();
        m_fixture.reset();
    }

    // Each row gives the typed texts and either an expected error message or the values the stored
    // order must hold; error rows carry empty or zero stored values that are never checked.
    void addReadsTheFields_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("storedIdentifier");
        QTest::addColumn<double>("storedLength");
        QTest::addColumn<int>("storedQuantity");
        // Shown in the current language (Romanian here) under the English caption.
        const QString lengthError = "Va rugam sa completati campul lungime cu un numar valid!";
        const QString quantityError = "Va rugam sa completati campul cantitate cu un numar valid!";
        QTest::newRow("spaces become underscores") << "A 1" << "1200" << "3" << "" << "A_1" << 1200.0 << 3;
        // An empty identifier is stored as "-|" but the list shows an empty cell for it.
        QTest::newRow("no identifier") << "" << "0.5" << "1" << "" << "-|" << 0.5 << 1;
        // No validation rejects a negative quantity; only zero or unreadable text fails.
        QTest::newRow("a negative quantity is taken") << "N" << "10" << "-2" << "" << "N" << 10.0 << -2;
        // " 7 pcs" stores 7: leading space skipped, reading stops at the space before "pcs".
        QTest::newRow("quantity read up to the first non-digit") << "Q" << "10" << " 7 pcs" << "" << "Q" << 10.0 << 7;
        // Length 0 is refused like unreadable text, with the same message.
        QTest::newRow("length 0") << "A" << "0" << "3" << lengthError << "" << 0.0 << 0;
        QTest::newRow("unreadable length") << "A" << "12x" << "3" << lengthError << "" << 0.0 << 0;
        QTest::newRow("empty length") << "A" << "" << "3" << lengthError << "" << 0.0 << 0;
        QTest::newRow("quantity 0") << "A" << "100" << "0" << quantityError << "" << 0.0 << 0;
        QTest::newRow("no quantity") << "A" << "100" << "" << quantityError << "" << 0.0 << 0;
    }
    void addReadsTheFields()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, length);
        QFETCH(QString, quantity);
        QFETCH(QString, error);
        QFETCH(QString, storedIdentifier);
        QFETCH(double, storedLength);
        QFETCH(int, storedQuantity);
        Language = 1; // the editor is a child form: its errors keep the English caption
        Fill(1, identifier, length, quantity);
        Click("addButton");
        // On an error nothing reaches the data or the list, and exactly one message box is raised.
        if (!error.isEmpty()) {
            QCOMPARE(m_fixture->data.CountOrders(), 0);
            QCOMPARE(Rows(), 0);
            QCOMPARE(m_fixture->platform.messages.size(), std::size_t{1});
            QCOMPARE(QString::fromStdString(m_fixture->platform.messages[0].text), error);
            QCOMPARE(m_fixture->platform.messages[0].caption, std::string("Error"));
            // What the user typed stays.
            QCOMPARE(Edit("lengthEdit")->text(), length);
            QCOMPARE(Edit("quantityEdit")->text(), quantity);
            return;
        }
        // A valid order raises no message at all, not even a warning.
        QVERIFY(m_fixture->platform.messages.empty());
        QCOMPARE(m_fixture->data.CountOrders(), 1);
        QCOMPARE(Rows(), 1);
        ORDER order;
        m_fixture->data.GetOrder(0, order);
        // The order takes profile code and colour from the type at combo index 1, chosen by Fill.
        const TYPE_OF_BAR type = m_fixture->data.GetTypeOfBar(1);
        QCOMPARE(order.profileCode, type.profileCode);
        QCOMPARE(order.color, type.color);
        QCOMPARE(QString::fromStdString(order.identifier), storedIdentifier);
        QCOMPARE(order.length, storedLength);
        QCOMPARE(order.quantity, storedQuantity);
        // The identifier stays, selected, for the next order; length and quantity are emptied.
        QCOMPARE(Edit("identifierEdit")->text(), identifier);
        QCOMPARE(Edit("identifierEdit")->selectedText(), identifier);
        QVERIFY(Edit("lengthEdit")->text().isEmpty());
        QVERIFY(Edit("quantityEdit")->text().isEmpty());
        const QString cell = List()->model()->index(0, COrderModel::Identifier).data().toString();
        // Example: the "no identifier" row stores "-|" and expects an empty cell, while "A 1"
        // stores and shows "A_1".
        QCOMPARE(cell, storedIdentifier == "-|" ? QString() : storedIdentifier);
    }

    void selectingARowShowsItsOrder()
    {
        // The second order goes to type 1, so selecting it must move the combo to index 1.
        AddOrder(0, "W1", "1450", "8");
        AddOrder(1, "W2", "980.5", "2");
        List()->SelectRow(1);
        QCOMPARE(Edit("identifierEdit")->text(), QString("W2"));
        // With the fixture's unit and precision the stored 980.5 shows as "980" in the field.
        QCOMPARE(Edit("lengthEdit")->text(), QString("980"));
        QCOMPARE(Edit("quantityEdit")->text(), QString("2"));
        QCOMPARE(Combo()->currentIndex(), 1);
        // Clearing the selection empties the fields and resets the combo to the first type.
        List()->SelectRow(-1);
        QVERIFY(Edit("identifierEdit")->text().isEmpty());
        QCOMPARE(Combo()->currentIndex(), 0);
    }

    void updateChangesTheSelectedOrderOnly()
    {
        AddOrder(0, "W1", "1450", "8");
        AddOrder(0, "W2", "900", "4");
        // Nothing selected: the job stays as it was, the fields are emptied.
        Fill(2, "X", "700", "1");
        Click("updateButton");
        ORDER order;
        m_fixture->data.GetOrder(0, order);
        QCOMPARE(order.identifier, std::string("W1"));
        QVERIFY(Edit("identifierEdit")->text().isEmpty());

        List()->SelectRow(0);
        // Update applies the same space-to-underscore rule as Add, and the type from combo index 2
        // replaces the old one.
        Fill(2, "X 2", "700", "5");
        Click("updateButton");
        m_fixture->data.GetOrder(0, order);
        QCOMPARE(order.identifier, std::string("X_2"));
        QCOMPARE(order.length, 700.0);
        QCOMPARE(order.quantity, 5);
        QCOMPARE(order.profileCode, m_fixture->data.GetTypeOfBar(2).profileCode);
        QCOMPARE(List()->model()->index(0, COrderModel::Identifier).data().toString(), QString("X_2"));
        QCOMPARE(List()->model()->index(0, COrderModel::LengthColumn).data().toString(), QString("700"));
        QVERIFY(Edit("identifierEdit")->text().isEmpty());
        QVERIFY(Edit("lengthEdit")->text().isEmpty());
        // Update rewrites in place: the order count stays at two.
        QCOMPARE(m_fixture->data.CountOrders(), 2);
    }

    // Changing the quantity of an order keeps its length to the last bit, whatever the unit
    // shows of it; a length typed into the field is read as typed.
    void anUntouchedLengthKeepsItsStoredValue_data() { AddDisplayUnitRows(); }
    void anUntouchedLengthKeepsItsStoredValue()
    {
        QFETCH(int, unit);
        QFETCH(int, precision);
        // The order is added in unit 0 at precision 4 so that "1180.5" is stored exactly before
        // the unit changes.
        LengthUnit = 0;
        Precision = 4;
        AddOrder(0, "W1", "1180.5", "2");
        LengthUnit = unit;
        Precision = precision;
        ORDER order;
        // First pass leaves the length field as selection filled it; second pass types the 1500
        // rendering over it.
        for (const bool typeIt : {false, true}) {
            // Reselect on each pass because Update empties the fields.
            List()->SelectRow(0);
            const std::string typed = LengthToText(1500, unit, precision, false);
            if (typeIt) {
                Edit("lengthEdit")->setText(QString::fromStdString(typed));
            }
            Edit("quantityEdit")->setText("3");
            Click("updateButton");
            m_fixture->data.GetOrder(0, order);
            QCOMPARE(order.quantity, 3);
            // An untouched field must give back exactly 1180.5, not the rounded text it shows; a
            // typed field must give exactly what TextToLength reads from that same text, which
            // need not be 1500.
            KX_COMPARE_EXACT(order.length, typeIt ? TextToLength(typed, unit) : 1180.5);
        }
    }

    // An order longer than the default length and every stock bar of its type is taken,
    // with a warning; one a bar can hold gets none.
    void anOrderNoBarCanHoldIsTakenWithAWarning()
    {
        const TYPE_OF_BAR type = m_fixture->data.GetTypeOfBar(0);
        std::vector<BAR> stock;
        m_fixture->data.ReadBarStock(0, stock);
        // The longest length that can still be cut is the larger of the type's default length and
        // its longest stock bar.
        Length longest = type.defaultLength;
        for (const BAR& bar : stock) {
            longest = std::max(longest, bar.length);
        }
        // An order of exactly that length fits and raises no warning.
        AddOrder(0, "FITS", QString::number(longest), "1");
        QVERIFY(m_fixture->platform.messages.empty());
        // The test takes 18897.6 to exceed that limit for type 0; the order is still stored, with
        // one warning.
        AddOrder(0, "W62", "18897.6", "1");
        QCOMPARE(m_fixture->data.CountOrders(), 2);
        QCOMPARE(m_fixture->platform.messages.size(), std::size_t{1});
        const auto& warning = m_fixture->platform.messages[0];
        QCOMPARE(warning.caption, std::string("Warning"));
        QCOMPARE(warning.icon, MessageIcon::Warning);
        QVERIFY2(warning.text.find("cannot cut it") != std::string::npos, warning.text.c_str());

        // Update checks the same limit: one past the longest adds a second warning and still
        // stores the new length.
        List()->SelectRow(0);
        Edit("lengthEdit")->setText(QString::number(longest + 1));
        Click("updateButton");
        QCOMPARE(m_fixture->platform.messages.size(), std::size_t{2});
        ORDER order;
        m_fixture->data.GetOrder(0, order);
        QCOMPARE(order.length, longest + 1);
    }

    // Texts typed in the program are stored in the Windows-1252 bytes of the data files and
    // shown from them.
    void textsAreStoredInTheWesternCodePage()
    {
        // The UTF-8 letters map to single bytes in the stored string and are decoded back to the
        // same letters in the list.
        AddOrder(0, QString::fromUtf8("Gr\u00F6\u00DFe"), "1000", "1");
        ORDER order;
        m_fixture->data.GetOrder(0, order);
        QCOMPARE(order.identifier, std::string("Gr\xF6\xDF" "e"));
        QCOMPARE(List()->model()->index(0, COrderModel::Identifier).data().toString(), QString::fromUtf8("Gr\u00F6\u00DFe"));
        Edit("jobNameEdit")->setText(QString::fromUtf8("\u20AC 5"));
        // The name edit reaches the data only on commit, so the check comes after it.
        m_panel->CommitNameFields();
        // The euro sign becomes the single byte 0x80 of that code page.
        QCOMPARE(m_fixture->data.GetJobName(), std::string("\x80 5"));
    }

    void removeTakesTheSelectedOrderOnly()
    {
        AddOrder(0, "W1", "1450", "8");
        AddOrder(0, "W2", "900", "4");
        // With no row selected, Remove does nothing.
        Click("removeButton");
        QCOMPARE(m_fixture->data.CountOrders(), 2);
        List()->SelectRow(0);
        Click("removeButton");
        QCOMPARE(m_fixture->data.CountOrders(), 1);
        QCOMPARE(Rows(), 1);
        ORDER order;
        m_fixture->data.GetOrder(0, order);
        // After removing row 0, the remaining order W2 moves to index 0.
        QCOMPARE(order.identifier, std::string("W2"));
        QVERIFY(Edit("identifierEdit")->text().isEmpty());
        QCOMPARE(Combo()->currentIndex(), 0);
    }

    // The order is added straight to the data, bypassing the editor, and then its type is removed.
    void anOrderOfARemovedTypeShowsNoType()
    {
        ORDER order;
        const TYPE_OF_BAR type = m_fixture->data.GetTypeOfBar(0);
        order.profileCode = type.profileCode;
        order.material = type.material;
        order.color = type.color;
        order.length = 1000;
        order.quantity = 2;
        order.identifier = "OLD";
        m_fixture->data.AddOrder(order);
        m_fixture->data.RemoveTypeOfBar(0);
        // The list is reloaded by hand since the order did not come through the panel.
        List()->Model()->Reload();
        List()->SelectRow(0);
        // No type matches the order, so the combo shows no selection while the other fields are
        // still filled.
        QCOMPARE(Combo()->currentIndex(), -1);
        QCOMPARE(Edit("identifierEdit")->text(), QString("OLD"));
        QCOMPARE(Edit("quantityEdit")->text(), QString("2"));
    }

    void openNewAndSaveJob()
    {
        // The fixture's platform takes queued paths and answers in place of real dialogs; each
        // command consumes the next one.
        m_fixture->platform.openPaths.push_back(m_fixture->SampleJobPath());
        m_window->Action(kCmdOpenJob)->trigger();
        QVERIFY(m_fixture->data.CountOrders() > 0);
        QCOMPARE(Rows(), m_fixture->data.CountOrders());
        QCOMPARE(Edit("jobNameEdit")->text(), QString::fromStdString(m_fixture->data.GetJobName()));
        QCOMPARE(m_fixture->platform.titles.back(), "Kalomax - Job - " + m_fixture->SampleJobPath());

        // New job on an unsaved change: No discards it.
        Edit("jobNameEdit")->setText("Changed");
        // The edited name makes the job unsaved, so New asks first; the queued No discards the
        // change.
        m_fixture->platform.answers.push_back(MessageAnswer::No);
        m_window->Action(kCmdNewJob)->trigger();
        QCOMPARE(m_fixture->data.CountOrders(), 0);
        QCOMPARE(Rows(), 0);
        QCOMPARE(m_fixture->platform.titles.back(), std::string("Kalomax - Job"));

        // An empty identifier is allowed here as well.
        AddOrder(0, "", "1000", "1");
        Edit("jobNameEdit")->setText("Saved job");
        Child<QPlainTextEdit>(m_panel, "jobDescriptionEdit")->setPlainText("Two lines\nof text");
        const std::string path = m_fixture->folder.File("saved.odr", "orders");
        m_fixture->platform.savePaths.push_back(path);
        // Save takes the next queued save path and commits the name and description fields before
        // writing.
        Click("saveJobButton");
        QVERIFY(m_fixture->data.IsJobSaved());
        QCOMPARE(m_fixture->data.GetJobName(), std::string("Saved job"));
        QCOMPARE(m_fixture->platform.titles.back(), "Kalomax - Job - " + path);

        // Reopening the saved file proves the order and name were written.
        m_fixture->platform.openPaths.push_back(path);
        m_window->Action(kCmdOpenJob)->trigger();
        QCOMPARE(Rows(), 1);
        QCOMPARE(Edit("jobNameEdit")->text(), QString("Saved job"));
    }

    void anUnreadableJobFileLeavesAnEmptyJob()
    {
        AddOrder(0, "W1", "1450", "8");
        // The added order makes the job unsaved, so the queued No answers the prompt raised before
        // opening.
        m_fixture->platform.answers.push_back(MessageAnswer::No);
        m_fixture->platform.openPaths.push_back(m_fixture->folder.File("missing.odr", "orders"));
        m_window->Action(kCmdOpenJob)->trigger();
        QCOMPARE(m_fixture->data.CountOrders(), 0);
        QCOMPARE(Rows(), 0);
        // A failed open leaves an empty job rather than the previous one, and reports the path
        // through FileErrorMessage.
        QCOMPARE(m_fixture->platform.messages.back().text,
                 FileErrorMessage("Job file could not be opened!", m_fixture->folder.File("missing.odr", "orders")));
    }

    void reuseStubsIsKeptAcrossRuns()
    {
        // The box starts unchecked with fresh settings.
        QVERIFY(!Child<QCheckBox>(m_panel, "reuseStubsCheck")->isChecked());
        Child<QCheckBox>(m_panel, "reuseStubsCheck")->setChecked(true);
        // Leaving the panel is what writes the choice to the settings, as "1" for checked.
        m_window->ShowPanel(PanelKind::Inventory);
        QCOMPARE(m_fixture->folder.settings.values["reuseStubs_LO"], std::string("1"));
        // A new window on the same fixture reads the stored choice back.
        m_window.reset();
        m_window = std::make_unique<CMainWindow>(m_fixture->data);
        m_panel = static_cast<CPanelOrder*>(m_window->ShowPanel(PanelKind::Job));
        QVERIFY(Child<QCheckBox>(m_panel, "reuseStubsCheck")->isChecked());
    }

    void aChangeOfUnitShowsAtOnce()
    {
        AddOrder(0, "W1", "1450", "8");
        List()->SelectRow(0);
        LengthUnit = 1; // centimetres
        Precision = 1;
        // The signal makes the panel redraw with the new unit without reopening it.
        emit m_window->settingsChanged();
        QCOMPARE(Child<QLabel>(m_panel, "unitLabel")->text(), QString("cm"));
        QCOMPARE(List()->model()->headerData(COrderModel::LengthColumn, Qt::Horizontal).toString(),
                 QString("Lgth. (cm)"));
        // Example: 1450 in unit 1 at precision 1 shows as "145.0" in both the cell and the
        // selected order's field.
        QCOMPARE(List()->model()->index(0, COrderModel::LengthColumn).data().toString(), QString("145.0"));
        QCOMPARE(Edit("lengthEdit")->text(), QString("145.0"));
    }

    void enterAndEscapeInTheEditorDoNothing()
    {
        Fill(0, "E", "100", "1");
        // Neither key adds an order, clears the field or closes the window.
        QTest::keyClick(Edit("quantityEdit"), Qt::Key_Return);
        QTest::keyClick(Edit("quantityEdit"), Qt::Key_Escape);
        QCOMPARE(m_fixture->data.CountOrders(), 0);
        QCOMPARE(Edit("quantityEdit")->text(), QString("1"));
        QVERIFY(m_window->isVisible());
    }

private:
    QLineEdit* Edit(const char* name) const { return Child<QLineEdit>(m_panel, name); }
    QComboBox* Combo() const { return Child<QComboBox>(m_panel, "typeCombo"); }
    COrderListView* List() const { return m_panel->OrderList(); }
    int Rows() const { return List()->model()->rowCount(); }
    // The qualified call goes to the free Click helper, not back into this member.
    void Click(const char* name) const { ::Click(m_panel, name); }
    void Fill(int type, const QString& identifier, const QString& length, const QString& quantity) const
    {
        // The type is set before the fields, since changing it may touch them.
        Combo()->setCurrentIndex(type);
        Edit("identifierEdit")->setText(identifier);
        Edit("lengthEdit")->setText(length);
        Edit("quantityEdit")->setText(quantity);
    }
    // Goes through the same validation as a user click, so bad input adds nothing and only raises
    // a message.
    void AddOrder(int type, const QString& identifier, const QString& length, const QString& quantity) const
    {
        Fill(type, identifier, length, quantity);
        Click("addButton");
    }

    std::unique_ptr<CUiFixture> m_fixture;
    std::unique_ptr<CMainWindow> m_window;
    // Borrowed from m_window; replaced whenever the window is rebuilt.
    CPanelOrder* m_panel = nullptr;
};

// Builds the Qt application and runs every private slot; the moc include supplies the Q_OBJECT
// code for a class declared in a .cpp file.
QTEST_MAIN(CJobPanelTest)
#include "job_panel_test.moc"
