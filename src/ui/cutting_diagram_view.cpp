/*
 * Lays out every cutting diagram of a plan on one tall canvas inside a scrolling window.
 * DiagramSections makes one section for each result in the plan's sequence, with its heading, its
 * diagrams and its scale. CDiagramCanvas flattens the sections into rows: a heading row, then one
 * row per diagram. It computes each row's top once in the constructor and paints only the rows
 * that meet the area Qt asks to repaint. CCuttingDiagramWindow puts the canvas in a scroll area
 * that keeps it as wide as the viewport.
 */
#include "ui/cutting_diagram_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "core/texts.h"
#include "job/global_data.h"
#include "qtcore/windows1252.h"
#include "ui/controls.h"

std::vector<DIAGRAM_SECTION> DiagramSections(const CGlobalData& data, const CuttingPlan& plan, Length sawThickness)
{
    std::vector<DIAGRAM_SECTION> sections;
    for (const TOB_RESULT& result : plan.Sequence()) {
        const TYPE_OF_BAR type = data.GetTypeOfBar(result.typeIndex);
        DIAGRAM_SECTION section;
        // The heading joins profile code, material and color with " / ".
        section.heading = FromWindows1252(type.profileCode + " / " + type.material + " / " + type.color);
        section.diagrams = CuttingDiagrams(type, result, sawThickness);
        section.scaleLength = ScaleLength(section.diagrams);
        sections.push_back(std::move(section));
    }
    return sections;
}

CDiagramCanvas::CDiagramCanvas(std::vector<DIAGRAM_SECTION> sections, QWidget* parent)
    : QWidget(parent), m_sections(std::move(sections))
{
    setObjectName(QStringLiteral("diagramCanvas"));
    int top = kMargin;
    for (int s = 0; s < static_cast<int>(m_sections.size()); ++s) {
        // A heading row has diagram -1 and keeps firstBar 0.
        m_rows.push_back({s, -1});
        m_rowTop.push_back(top);
        top += kHeadingHeight;
        int firstBar = 1;
        for (int d = 0; d < static_cast<int>(m_sections[s].diagrams.size()); ++d) {
            // Bar numbers restart at 1 in each section: diagrams of 3 and 2 bars get first bars 1
            // and 4.
            m_rows.push_back({s, d, firstBar});
            firstBar += m_sections[s].diagrams[d].barCount;
            m_rowTop.push_back(top);
            top += kDiagramHeight;
        }
    }
    // The extra entry is the bottom of the last row plus the bottom margin. One section with two
    // diagrams gives tops 8, 38 and 100, and 170 as the fixed height.
    m_rowTop.push_back(top + kMargin);
    setFixedHeight(m_rowTop.back());
    setMinimumWidth(200);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

QString DiagramBarNumbers(int firstBar, int barCount)
{
    if (barCount <= 1) {
        return QString::fromLatin1(LangText(T_DIAGRAM_BAR)).arg(firstBar);
    }
    return QString::fromLatin1(LangText(T_DIAGRAM_BARS)).arg(firstBar).arg(firstBar + barCount - 1);
}

int CDiagramCanvas::FirstBar(int section, int diagram) const
{
    for (const ROW& row : m_rows) {
        if (row.section == section && row.diagram == diagram) {
            return row.firstBar;
        }
    }
    // Returns 0 when no row matches. A heading (diagram -1) also returns 0, because its firstBar
    // is left at 0.
    return 0;
}

// A 1-pixel pen draws a rectangle one pixel larger than its size, so the bar is one pixel short to
// keep its outline inside the right margin.
int CDiagramCanvas::BarWidth() const { return std::max(1, width() - 2 * kMargin - 1); }

std::pair<int, int> CDiagramCanvas::RowsIn(int top, int bottom) const
{
    if (m_rows.empty() || bottom <= top) {
        return {0, 0};
    }
    if (top >= m_rowTop.back()) {
        // A band below all rows gives an empty range at the end.
        return {RowCount(), RowCount()};
    }
    // m_rowTop[i] is the top of row i; the last entry ends the last row.
    const auto rowsEnd = m_rowTop.end() - 1;
    // The row holding `top` is the one before the first top that lies beyond it. With tops 8, 38,
    // 100 and end 170, the band [50, 120) gives first = 1 and last = 3.
    auto first = std::upper_bound(m_rowTop.begin(), rowsEnd, top);
    const int firstRow = std::max(0, static_cast<int>(first - m_rowTop.begin()) - 1);
    auto last = std::lower_bound(m_rowTop.begin(), rowsEnd, bottom);
    const int lastRow = static_cast<int>(last - m_rowTop.begin());
    return {firstRow, std::max(firstRow, lastRow)};
}

void CDiagramCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    // QRect::bottom is inclusive, while RowsIn takes an exclusive bottom.
    const auto [first, last] = RowsIn(area.top(), area.bottom() + 1);
    // Recorded so that PaintedRows can show how many rows a paint actually drew.
    m_paintedRows = last - first;
    QFont headingFont = font();
    headingFont.setBold(true);
    // pointSizeF is -1 for a font sized in pixels; such a heading is only made bold, not enlarged.
    if (headingFont.pointSizeF() > 0) {
        headingFont.setPointSizeF(headingFont.pointSizeF() * 1.15);
    }
    for (int i = first; i < last; ++i) {
        const ROW& row = m_rows[i];
        if (row.diagram < 0) {
            painter.setFont(headingFont);
            painter.setPen(palette().color(QPalette::Text));
            painter.drawText(QRect(kMargin, m_rowTop[i], width() - 2 * kMargin, kHeadingHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, m_sections[row.section].heading);
            // The font is restored so that diagram captions are not drawn bold.
            painter.setFont(font());
        } else {
            const DIAGRAM_SECTION& section = m_sections[row.section];
            const CUTTING_DIAGRAM& diagram = section.diagrams[row.diagram];
            // Every diagram of a section is scaled to that section's scaleLength, so its longest
            // bar takes the whole bar width.
            PaintCuttingDiagram(painter, diagram, QRect(kMargin, m_rowTop[i], width() - 2 * kMargin, kDiagramHeight),
                                BarWidthToScale(diagram.barLength, section.scaleLength, BarWidth()),
                                palette().color(QPalette::Text));
            // The bar numbers share the caption's band, aligned to the right while the caption is
            // aligned to the left.
            painter.drawText(QRect(kMargin, m_rowTop[i], width() - 2 * kMargin, kDiagramBarTop - 2),
                             Qt::AlignRight | Qt::AlignBottom, DiagramBarNumbers(row.firstBar, diagram.barCount));
        }
    }
}

CCuttingDiagramWindow::CCuttingDiagramWindow(QWidget* parent, std::vector<DIAGRAM_SECTION> sections)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("cuttingDiagramWindow"));
    setWindowTitle(QString::fromLatin1(LangText(T_DIAGRAMS_TITLE)));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll = Named(new QScrollArea(this), "diagramScrollArea");
    // The longest bars always fill the width: no horizontal scrolling, and a vertical bar that
    // does not come and go as the window is resized.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_canvas = new CDiagramCanvas(std::move(sections), m_scroll);
    m_scroll->setWidget(m_canvas);
    // One step of the arrow or wheel scrolls a third of a diagram row.
    m_scroll->verticalScrollBar()->setSingleStep(CDiagramCanvas::kDiagramHeight / 3);
    layout->addWidget(m_scroll);
    resize(820, 600);
}
