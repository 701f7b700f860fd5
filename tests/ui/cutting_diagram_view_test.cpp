// The cutting-diagram view: the boxes and labels of a fixed plan, the rows a paint draws,
// and the window filling its width.
#include <QFile>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "core/language.h"
#include "core/settings.h"
#include "ui/cutting_diagram_view.h"
#include "ui/paper_setup.h"
#include "ui/report_pdf.h"
#include "ui_fixture.h"

namespace {

// 1000 long, 2 bars: piece 300 "A", cut 5, piece 200, cut 5, 490 left.
CUTTING_DIAGRAM Diagram(DiagramPartKind leftover)
{
    // Builds the fixed plan that several tests below check pixel by pixel and text by text.
    CUTTING_DIAGRAM diagram;
    diagram.barLength = 1000;
    diagram.barCount = 2;
    // The waste percentage follows the leftover kind, so the caption test can tell a waste diagram
    // (50 %) apart from the others.
    diagram.wastePercent = leftover == DiagramPartKind::Waste ? 50 : 1;
    // Each part is its kind, start, length and label; every start is the previous start plus
    // length, so the last part ends exactly at the bar length of 1000.
    diagram.parts = {{DiagramPartKind::Piece, 0, 300, "A"},
                     {DiagramPartKind::SawCut, 300, 5, ""},
                     {DiagramPartKind::Piece, 305, 200, ""},
                     {DiagramPartKind::SawCut, 505, 5, ""},
                     {leftover, 510, 490, ""}};
    return diagram;
}

// Puts the diagrams alternately into the two sections, so 400 diagrams give 200 each; every third
// one (i % 3 == 0) is a waste diagram and the rest have a reusable leftover.
std::vector<DIAGRAM_SECTION> ManySections(int diagrams)
{
    std::vector<DIAGRAM_SECTION> sections(2);
    sections[0].heading = "first";
    sections[1].heading = "second";
    for (int i = 0; i < diagrams; ++i) {
        sections[i % 2].diagrams.push_back(Diagram(i % 3 == 0 ? DiagramPartKind::Waste
                                                                : DiagramPartKind::ReusableLeftover));
    }
    return sections;
}

} // namespace

class CCuttingDiagramViewTest : public QObject {
    Q_OBJECT
private slots:
    // LengthUnit 0 with Precision 1 gives the one-decimal millimetre labels, such as 300.0, that
    // the expectations use.
    void init()
    {
        m_fixture = std::make_unique<CUiFixture>();
        LengthUnit = 0;
        Precision = 1;
    }
    void cleanup() { m_fixture.reset(); }

    void boxesAreToScaleWithLabelsAndVisibleCuts()
    {
        // At 100 pixels for a bar 1000 long each unit is 0.1 pixel, so the 300 piece is 30 pixels
        // wide and the 200 piece 20.
        const std::vector<DIAGRAM_BOX> boxes = DiagramBoxes(Diagram(DiagramPartKind::ReusableLeftover), 100);
        QCOMPARE(boxes.size(), std::size_t{5});
        struct EXPECTED {
            DiagramPartKind kind;
            int x;
            int width;
            const char* label;
        };
        // The 5-long cuts would be half a pixel wide and are given a width of 1 so they stay
        // visible. The leftover starts at 510 * 0.1 = 51, and its width of 49 ends it at exactly
        // 100. A piece label is its length plus its name, if it has one.
        const EXPECTED expected[5] = {{DiagramPartKind::Piece, 0, 30, "300.0 A"},
                                      {DiagramPartKind::SawCut, 30, 1, ""},
                                      {DiagramPartKind::Piece, 31, 20, "200.0"},
                                      {DiagramPartKind::SawCut, 51, 1, ""},
                                      {DiagramPartKind::ReusableLeftover, 51, 49, ""}};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(boxes[i].kind, expected[i].kind);
            QCOMPARE(boxes[i].x, expected[i].x);
            QCOMPARE(boxes[i].width, expected[i].width);
            QCOMPARE(boxes[i].label, QString(expected[i].label));
        }
        // The boxes end at the end of the bar, also when it is drawn wide.
        const std::vector<DIAGRAM_BOX> wide = DiagramBoxes(Diagram(DiagramPartKind::Waste), 1000);
        // At 1000 pixels the scale is one pixel per unit, so the cut keeps its real width of 5.
        QCOMPARE(wide[1].width, 5);
        QCOMPARE(wide.back().kind, DiagramPartKind::Waste);
        QCOMPARE(wide.back().x + wide.back().width, 1000);
        // A bar without length draws nothing past its start instead of dividing by zero.
        CUTTING_DIAGRAM empty = Diagram(DiagramPartKind::Waste);
        // A length of zero is the edge case: every box has to stay within pixels 0 to 1.
        empty.barLength = 0;
        for (const DIAGRAM_BOX& box : DiagramBoxes(empty, 100)) {
            QVERIFY(box.x >= 0 && box.x + box.width <= 1);
        }
    }

    void captionsInBothLanguages()
    {
        // The caption gives the bar count, the bar length and the waste percentage with two
        // decimals; only the waste word changes with the language.
        QCOMPARE(DiagramCaption(Diagram(DiagramPartKind::Waste)), QString("x 2    1000.0    waste 50.00 %"));
        Language = 1;
        QCOMPARE(DiagramCaption(Diagram(DiagramPartKind::Waste)), QString("x 2    1000.0    deseu 50.00 %"));
        // Set back to English for the rest of this test.
        Language = 0;
        // Truncated as everywhere else, never rounded: 1.1699 is 1.16 %.
        CUTTING_DIAGRAM diagram = Diagram(DiagramPartKind::Waste);
        diagram.wastePercent = 1.1699;
        QCOMPARE(DiagramCaption(diagram), QString("x 2    1000.0    waste 1.16 %"));
    }

    void sectionsOfTheSamplePlanFollowTheTypes()
    {
        m_fixture->data.LoadTypesOfBars();
        const int type = m_fixture->data.FindTypeOfBar("AL-40x40", "AL", "NATUR");
        CuttingPlan plan;
        // One type with one layout gives one section, headed by code, material and color, with one
        // diagram whose bar length of 2000 comes from the layout.
        plan.AddItem(type, {600, 3, {{"W1", 3}}});
        plan.AddLayout(type, {2000, 1805, 1, {3}});
        const std::vector<DIAGRAM_SECTION> sections = DiagramSections(m_fixture->data, plan, 0);
        QCOMPARE(sections.size(), std::size_t{1});
        QCOMPARE(sections[0].heading, QString("AL-40x40 / AL / NATUR"));
        QCOMPARE(sections[0].diagrams.size(), std::size_t{1});
        QCOMPARE(sections[0].diagrams[0].barLength, Length{2000});
    }

    void onlyVisibleRowsArePaintedAndTheBarsFitTheWidth()
    {
        // Two sections with 400 diagrams make 402 rows: one heading row per section plus one row
        // per diagram.
        CCuttingDiagramWindow window(nullptr, ManySections(400));
        window.resize(600, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        CDiagramCanvas* canvas = window.Canvas();
        QCOMPARE(canvas->RowCount(), 402);
        // The height is a margin at the top and at the bottom, plus two headings, plus 400 diagram
        // rows.
        QCOMPARE(canvas->TotalHeight(), 2 * CDiagramCanvas::kMargin + 2 * CDiagramCanvas::kHeadingHeight +
                                            400 * CDiagramCanvas::kDiagramHeight);
        // The canvas width follows the width of the scroll area's viewport, so the bars fit it.
        QCOMPARE(canvas->width(), window.ScrollArea()->viewport()->width());
        // repaint() paints at once, so PaintedRows describes this paint. At a height of 400 only a
        // few rows are visible, and fewer than 12 shows that rows outside the exposed area are
        // skipped.
        canvas->repaint();
        QVERIFY2(canvas->PaintedRows() > 0 && canvas->PaintedRows() < 12, qPrintable(QString::number(canvas->PaintedRows())));
        window.resize(900, 400);
        // processEvents lets the resize reach the canvas before its width is compared again.
        QApplication::processEvents();
        QCOMPARE(canvas->width(), window.ScrollArea()->viewport()->width());
        // Scrolling to the very bottom checks that the last rows are found just as the first ones.
        window.ScrollArea()->verticalScrollBar()->setValue(window.ScrollArea()->verticalScrollBar()->maximum());
        canvas->repaint();
        QVERIFY(canvas->PaintedRows() > 0 && canvas->PaintedRows() < 12);

        // Rows met by a band: the heading alone, a band across the heading and a diagram,
        // past the end, and nothing.
        const int heading = CDiagramCanvas::kMargin;
        const int firstDiagram = heading + CDiagramCanvas::kHeadingHeight;
        QCOMPARE(canvas->RowsIn(heading, heading + 1), std::make_pair(0, 1));
        QCOMPARE(canvas->RowsIn(0, firstDiagram + 1), std::make_pair(0, 2));
        QCOMPARE(canvas->RowsIn(canvas->TotalHeight() + 10, canvas->TotalHeight() + 20), std::make_pair(402, 402));
        QCOMPARE(canvas->RowsIn(5, 5), std::make_pair(0, 0));
    }

    // The width is barLength / scaleLength * 600, at least 1 and at most the full width, and a
    // zero scale gives the full width. For example, 3000 of 6000 is 300 pixels, and 1 of 6000 is
    // 0.1, raised to 1.
    void barsOfATypeShareOneScale_data()
    {
        QTest::addColumn<double>("barLength");
        QTest::addColumn<double>("scaleLength");
        QTest::addColumn<int>("pixels");
        QTest::newRow("the longest bar fills the width") << 6000.0 << 6000.0 << 600;
        QTest::newRow("a stub of half the length") << 3000.0 << 6000.0 << 300;
        QTest::newRow("a tiny stub still shows") << 1.0 << 6000.0 << 1;
        QTest::newRow("no scale: the width") << 2000.0 << 0.0 << 600;
        QTest::newRow("a bar longer than the scale") << 7000.0 << 6000.0 << 600;
        QTest::newRow("a bar without length") << 0.0 << 6000.0 << 1;
    }
    void barsOfATypeShareOneScale()
    {
        QFETCH(double, barLength);
        QFETCH(double, scaleLength);
        QFETCH(int, pixels);
        QCOMPARE(BarWidthToScale(barLength, scaleLength, 600), pixels);
    }

    // Paper pages cannot show inline SVG: the job report on paper takes the program's own
    // drawings of the plan, in their colours, on the paper chosen.
    void paperPagesDrawTheDiagramsOfThePlan()
    {
        // Counts the pixels of exactly the colour given, the fill that only drawn pieces have.
        auto piecePixels = [](const QImage& image) {
            int count = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    count += image.pixel(x, y) == qRgb(0xDC, 0xE8, 0xF5) ? 1 : 0;
                }
            }
            return count;
        };
        m_fixture->data.LoadTypesOfBars();
        m_fixture->OpenSampleJob();
        const int type = m_fixture->data.FindTypeOfBar("AL-40x40", "AL", "NATUR");
        CuttingPlan plan;
        plan.AddItem(type, {600, 120, {{"W1", 120}}});
        // Forty identical layouts, enough for the drawings to run past the first page.
        for (int i = 0; i < 40; ++i) {
            plan.AddLayout(type, {2000, 1805, 1, {3}});
        }
        JOB_REPORT_FLAGS flags;
        flags.cutLayouts = true;
        // With only cutLayouts set, the paper report carries no diagram images, and its footer is
        // the job name.
        const PAPER_REPORT plain = JobReportOnPaper(m_fixture->data, flags, plan);
        QVERIFY(plain.diagrams.empty());
        QVERIFY(plain.footer == m_fixture->data.GetJobName());
        flags.cutDiagrams = true;
        // With cutDiagrams as well there is one drawing per layout, scaled to the type's longest
        // bar (2000). The HTML refers to the drawings as numbered images, not inline SVG, and the
        // last one is number 39.
        const PAPER_REPORT drawn = JobReportOnPaper(m_fixture->data, flags, plan);
        QCOMPARE(drawn.diagrams.size(), std::size_t{40});
        QCOMPARE(drawn.diagrams[0].scaleLength, Length{2000});
        QVERIFY(drawn.html.find("<svg") == std::string::npos);
        QVERIFY(drawn.html.find("<img src='kxdiagram:39'") != std::string::npos);
        // The layouts fill the first page, the drawings follow.
        QCOMPARE(piecePixels(ReportPageImage(drawn, PageLayoutOf({}), 0)), 0);
        QVERIFY(piecePixels(ReportPageImage(drawn, PageLayoutOf({}), 1)) > 1000);
        QCOMPARE(piecePixels(ReportPageImage(plain, PageLayoutOf({}), 1)), 0);

        // Paper sizes and orientations: A4 portrait at 96 per inch, A4 landscape, Letter;
        // a size that is not offered is A4.
        const QSize a4 = ReportPageImage(drawn, PageLayoutOf({}), 0).size();
        // A4 is 210 x 297 mm; at 96 per inch that is 793.7 x 1122.5, hence 794 x 1123 within one
        // pixel of rounding.
        QVERIFY(std::abs(a4.width() - 794) <= 1 && std::abs(a4.height() - 1123) <= 1);
        QCOMPARE(ReportPageImage(drawn, PageLayoutOf({0, true}), 0).size(), a4.transposed());
        const QSize letter = ReportPageImage(drawn, PageLayoutOf({3, false}), 0).size();
        QVERIFY(letter.width() > a4.width() && letter.height() < a4.height());
        // PageLayoutOf takes the paper index and landscape flag; index 0 is A4, 3 is Letter, and
        // an index not offered falls back to A4.
        QCOMPARE(PageLayoutOf({99, false}).pageSize().id(), QPageSize::A4);

        // A printer takes the same pages: here one that prints to a file.
        const std::string path = m_fixture->folder.File("printed.pdf");
        // A HighResolution printer set to PdfFormat writes the pages to a file instead of a
        // device.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(path));
        PrintReport(drawn, printer);
        QFile printed(QString::fromStdString(path));
        QVERIFY(printed.open(QIODevice::ReadOnly));
        const QByteArray bytes = printed.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // More than one page object shows the report was printed across several pages; the three
        // counts cover the characters that may follow the page type name.
        QVERIFY(bytes.count("/Type /Page\n") + bytes.count("/Type /Page ") + bytes.count("/Type /Page\r") > 1);
    }

private:
    // Created in init, together with the unit settings, and destroyed in cleanup.
    std::unique_ptr<CUiFixture> m_fixture;
};

QTEST_MAIN(CCuttingDiagramViewTest)
#include "cutting_diagram_view_test.moc"
