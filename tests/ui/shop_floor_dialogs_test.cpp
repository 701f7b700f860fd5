// The cut list and the labels of the launch dialog on the sample job: the buttons, their
// dialogs, the files they write and the bar numbers the diagrams window shows.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "core/language.h"
#include "core/settings.h"
#include "ui/cut_list_dialog.h"
#include "ui/cutting_diagram_view.h"
#include "ui/labels_dialog.h"
#include "ui/launch_job_dialog.h"
#include "ui_fixture.h"

// Each test starts with the types of bars loaded and the sample job open. cleanup sets the global
// Language back to 0 because romanianTexts changes it, so later tests run in English.
class CShopFloorDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_fixture = std::make_unique<CUiFixture>();
        m_fixture->data.LoadTypesOfBars();
        m_fixture->OpenSampleJob();
    }
    void cleanup()
    {
        Language = 0;
        m_fixture.reset();
    }

    void cutListAndLabelsFromTheFinishedRun()
    {
        // The run starts when the dialog opens. The cut-list and label buttons stay disabled until
        // it ends. QTRY_VERIFY_WITH_TIMEOUT keeps processing events while it polls for up to 20 s.
        CLaunchJobDialog dialog(nullptr, m_fixture->data, false);
        dialog.Open();
        QVERIFY(!Button(dialog, "cutListButton")->isEnabled());
        QVERIFY(!Button(dialog, "labelsButton")->isEnabled());
        QCOMPARE(Button(dialog, "cutListButton")->text(), QString("Cut list..."));
        QCOMPARE(Button(dialog, "labelsButton")->text(), QString("Labels..."));
        QTRY_VERIFY_WITH_TIMEOUT(dialog.IsFinished(), 20000);
        QVERIFY(Button(dialog, "cutListButton")->isEnabled());
        QVERIFY(Button(dialog, "labelsButton")->isEnabled());

        // The CSV before and after the inventory update: the bars still come from the stock.
        const std::string before = m_fixture->folder.File("before.csv");
        const std::string after = m_fixture->folder.File("after.csv");
        QString summary;
        // Pass one saves before.csv and then updates the inventory, and pass two saves after.csv.
        // WhileModal is armed before each click because the modal dialog blocks the click until it
        // closes, and the queued save path answers the CSV save dialog.
        for (const std::string& path : {before, after}) {
            m_fixture->platform.savePaths.push_back(path);
            WhileModal<CCutListDialog>([&](CCutListDialog& cutList) {
                summary = cutList.findChild<QLabel*>("cutListSummaryLabel")->text();
                Button(cutList, "cutListCsvButton")->click();
                Button(cutList, "closeButton")->click();
            });
            Button(dialog, "cutListButton")->click();
            if (path == before) {
                Button(dialog, "updateInventoryButton")->click();
            }
        }
        QVERIFY(m_fixture->platform.messages.empty());
        // The summary is the one captured on the last pass. No messages appear, so neither save
        // raised an error.
        QCOMPARE(summary, QString("13 bars to cut, 68 pieces"));
        QCOMPARE(m_fixture->platform.saveDialogs.back().filter, std::string("CSV files (*.csv)"));
        const std::string csv = m_fixture->folder.Read("before.csv");
        QVERIFY2(csv.find("\r\nSample_workshop_job,AL-40x40,AL,NATUR,1,6000.0000,stock,1,") != std::string::npos,
                 csv.c_str());
        // The CSV after the inventory update equals the one before, so the update does not change
        // what the cut list shows.
        QCOMPARE(m_fixture->folder.Read("after.csv"), csv);

        // Labels: the first free label stays on one sheet of the chosen stock.
        const std::string pdf = m_fixture->folder.File("labels.pdf");
        m_fixture->platform.savePaths.push_back(pdf);
        WhileModal<CLabelsDialog>([&](CLabelsDialog& labels) {
            auto* stock = labels.findChild<QComboBox*>("labelStockCombo");
            auto* first = labels.findChild<QSpinBox*>("firstLabelSpin");
            // Changing the label stock changes the limit of the first label: 24 on the initial
            // stock, 1 on index 3, and 30 on index 2, where 29 is then chosen. The count label
            // must then begin with 7.
            QCOMPARE(stock->count(), 4);
            QCOMPARE(first->maximum(), 24);
            stock->setCurrentIndex(3);
            QCOMPARE(first->maximum(), 1);
            stock->setCurrentIndex(2);
            QCOMPARE(first->maximum(), 30);
            first->setValue(29);
            QVERIFY(labels.findChild<QLabel*>("labelCountLabel")->text().startsWith("7"));
            Button(labels, "labelsPdfButton")->click();
            Button(labels, "closeButton")->click();
        });
        Button(dialog, "labelsButton")->click();
        // The only message is the notice naming the saved PDF, and the file begins with the %PDF
        // signature.
        QCOMPARE(m_fixture->platform.messages.size(), std::size_t{1});
        QCOMPARE(m_fixture->platform.messages[0].text, "The PDF file was saved here:\n" + pdf);
        QCOMPARE(m_fixture->folder.Read("labels.pdf").substr(0, 4), std::string("%PDF"));
        dialog.close();
    }

    void romanianTexts()
    {
        // Language is set directly, and cleanup puts it back. An empty cut list gives zero counts,
        // and DiagramBarNumbers(4, 3) gives the range from 4 to 4 + 3 - 1 = 6.
        Language = 1;
        CCutListDialog cutList(nullptr, "J", {}, PAPER_SETUP{});
        QCOMPARE(cutList.findChild<QLabel*>("cutListSummaryLabel")->text(), QString("0 bare de taiat, 0 bucati"));
        QCOMPARE(Button(cutList, "cutListPdfButton")->text(), QString("Salveaza ca PDF..."));
        QCOMPARE(Button(cutList, "cutListCsvButton")->text(), QString("Salveaza ca CSV..."));
        QCOMPARE(Button(cutList, "closeButton")->text(), QString("Inchide"));
        CLabelsDialog labels(nullptr, {});
        QCOMPARE(labels.findChild<QLabel*>("labelCountLabel")->text(),
                 QString("0 etichete: 0 pentru bucati, 0 pentru resturi"));
        QCOMPARE(labels.findChild<QComboBox*>("labelStockCombo")->itemText(3), QString("Rola de etichete de 62 x 29 mm"));
        QCOMPARE(DiagramBarNumbers(4, 3), QString("Barele 4-6"));
    }

    void diagramsNumberTheirBarsLikeTheCutList()
    {
        // One bar is named alone; three bars starting at 4 give 4-6.
        QCOMPARE(DiagramBarNumbers(4, 1), QString("Bar 4"));
        QCOMPARE(DiagramBarNumbers(4, 3), QString("Bars 4-6"));
        CLaunchJobDialog dialog(nullptr, m_fixture->data, false);
        dialog.Open();
        QTRY_VERIFY_WITH_TIMEOUT(dialog.IsFinished(), 20000);
        // Both are built from the same plan and saw thickness, so the diagrams and the cut list
        // can be compared section by section.
        const std::vector<DIAGRAM_SECTION> sections = DiagramSections(m_fixture->data, dialog.Plan(), SawThickness);
        const std::vector<CUT_LIST_TYPE> list =
            BuildCutList(m_fixture->data, dialog.Plan(), StockOfPlan(m_fixture->data, dialog.Plan()), SawThickness);
        QCOMPARE(sections.size(), list.size());
        const CDiagramCanvas canvas(sections, nullptr);
        for (std::size_t s = 0; s < sections.size(); ++s) {
            for (std::size_t d = 0; d < sections[s].diagrams.size(); ++d) {
                const CUTTING_DIAGRAM& diagram = sections[s].diagrams[d];
                // FirstBar gives the 1-based number of the diagram's first bar within its section,
                // so bar n is list[s].bars[n - 1].
                const int first = canvas.FirstBar(static_cast<int>(s), static_cast<int>(d));
                // Every bar of the diagram is cut in the cut list as the diagram draws it.
                for (int bar = first; bar < first + diagram.barCount; ++bar) {
                    const CUT_BAR& cut = list[s].bars[static_cast<std::size_t>(bar - 1)];
                    QCOMPARE(cut.number, bar);
                    QCOMPARE(cut.length, diagram.barLength);
                    std::size_t pieces = 0;
                    // Only the piece parts are matched, in order, against the cuts, and the count
                    // check below rules out extra cuts. Other parts of the diagram have no cut.
                    for (const DIAGRAM_PART& part : diagram.parts) {
                        if (part.kind == DiagramPartKind::Piece) {
                            QCOMPARE(cut.cuts[pieces].length, part.length);
                            ++pieces;
                        }
                    }
                    QCOMPARE(cut.cuts.size(), pieces);
                }
                // The last bar of a section's last diagram must be the last bar of the list, so
                // the diagrams leave no bar of the cut list out.
                if (d + 1 == sections[s].diagrams.size()) {
                    QCOMPARE(static_cast<std::size_t>(first + diagram.barCount - 1), list[s].bars.size());
                }
            }
        }
        dialog.close();
    }

private:
    // Finds a push button by object name; the result is null when no such child exists.
    static QPushButton* Button(QWidget& dialog, const char* name)
    {
        return dialog.findChild<QPushButton*>(QString::fromLatin1(name));
    }

    // Runs `act` on the modal dialog of that class once it is up.
    template <typename Dialog>
    static void WhileModal(std::function<void(Dialog&)> act)
    {
        // Polls every 20 ms. When the active modal widget is not yet of that class, the timer
        // re-arms itself. act is captured by value because the timer outlives the call.
        QTimer::singleShot(20, [act] {
            if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
                act(*dialog);
            } else {
                WhileModal<Dialog>(act);
            }
        });
    }

    std::unique_ptr<CUiFixture> m_fixture;
};

QTEST_MAIN(CShopFloorDialogsTest)
#include "shop_floor_dialogs_test.moc"
