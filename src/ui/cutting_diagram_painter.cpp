/*
 * Turns one cutting diagram into pixel boxes along a bar and paints them under a caption that
 * gives the bar count, the bar length and the waste percentage. DiagramBoxes does all the geometry
 * without a painter. PaintCuttingDiagram draws those boxes inside a row rectangle, with a separate
 * fill for each of pieces, saw cuts, reusable leftovers and waste. BarWidthToScale shortens the
 * drawing of a shorter bar, so bars drawn against the same scale length can be compared by their
 * drawn length.
 */
#include "ui/cutting_diagram_painter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "core/settings.h"
#include "core/texts.h"
#include "qtcore/windows1252.h"

namespace {

QString LengthText(Length length)
{
    // Lengths are formatted with the program's LengthUnit and Precision settings.
    return QString::fromStdString(LengthToText(length, LengthUnit, Precision, false));
}

int PixelOf(Length position, Length barLength, int barWidth)
{
    if (barLength <= 0) {
        return 0;
    }
    // Positions scale with the bar: 1500 on a bar of 6000 drawn 800 pixels wide lands at pixel
    // 200. A bar length of zero or less puts everything at 0 instead of dividing by it.
    const double x = std::round(position * barWidth / barLength);
    return static_cast<int>(std::clamp(x, 0.0, static_cast<double>(barWidth)));
}

} // namespace

std::vector<DIAGRAM_BOX> DiagramBoxes(const CUTTING_DIAGRAM& diagram, int barWidth)
{
    std::vector<DIAGRAM_BOX> boxes;
    boxes.reserve(diagram.parts.size());
    for (const DIAGRAM_PART& part : diagram.parts) {
        DIAGRAM_BOX box;
        box.kind = part.kind;
        box.x = PixelOf(part.start, diagram.barLength, barWidth);
        // The width is the difference of the two rounded ends, so neighbouring parts share an edge
        // with no gap and no overlap.
        box.width = PixelOf(part.start + part.length, diagram.barLength, barWidth) - box.x;
        // A saw cut thinner than a pixel would round to width 0. It is widened to 1, and x is
        // pulled back inside the bar: on a bar 800 pixels wide, x = 800 becomes 799.
        if (part.kind == DiagramPartKind::SawCut && box.width < 1) {
            box.width = 1;
            box.x = std::min(box.x, std::max(0, barWidth - 1));
        }
        if (part.kind == DiagramPartKind::Piece) {
            // Only pieces get a label: the length, then a space and the identifier when there is
            // one.
            box.label = LengthText(part.length);
            if (!part.identifier.empty()) {
                box.label += QLatin1Char(' ') + FromWindows1252(part.identifier);
            }
        }
        boxes.push_back(box);
    }
    return boxes;
}

QString DiagramCaption(const CUTTING_DIAGRAM& diagram)
{
    // Bar count, bar length, the waste caption and the waste percentage with two decimals fill %1
    // to %4 in that order.
    return QStringLiteral("x %1    %2    %3 %4 %")
        .arg(diagram.barCount)
        .arg(LengthText(diagram.barLength))
        .arg(QString::fromLatin1(LangText(T_DIAGRAM_WASTE)))
        .arg(QString::fromStdString(NumberToText(diagram.wastePercent, 2)));
}

int BarWidthToScale(Length barLength, Length scaleLength, int fullWidth)
{
    // With no scale, or a bar at least as long as the scale, the bar gets the full width.
    // Otherwise it is proportional and at least 1 pixel: a bar of 3000 on a scale of 6000 with a
    // full width of 800 gets 400.
    if (scaleLength <= 0 || barLength >= scaleLength) {
        return std::max(1, fullWidth);
    }
    return std::clamp(static_cast<int>(std::round(fullWidth * std::max(0.0, barLength) / scaleLength)), 1,
                      std::max(1, fullWidth));
}

void PaintCuttingDiagram(QPainter& painter, const CUTTING_DIAGRAM& diagram, const QRect& row, int barWidth,
                         const QColor& textColor)
{
    const int left = row.left();
    const int barTop = row.top() + kDiagramBarTop;
    painter.setPen(textColor);
    // The caption sits at the bottom of the band above the bar, 2 pixels clear of it.
    painter.drawText(QRect(left, row.top(), row.width(), kDiagramBarTop - 2), Qt::AlignLeft | Qt::AlignBottom,
                     DiagramCaption(diagram));
    const QFontMetrics metrics = painter.fontMetrics();
    for (const DIAGRAM_BOX& box : DiagramBoxes(diagram, barWidth)) {
        const QRect rect(left + box.x, barTop, box.width, kDiagramBarHeight);
        switch (box.kind) {
        case DiagramPartKind::Piece:
            painter.fillRect(rect, QColor(0xDC, 0xE8, 0xF5));
            painter.setPen(QColor(0x40, 0x40, 0x40));
            // Shrinking the rect by one pixel keeps the outline inside the box, so it does not
            // spill onto the next part.
            painter.drawRect(rect.adjusted(0, 0, -1, -1));
            // A label is drawn only on boxes wider than 12 pixels, and it is elided to the box
            // width less 4, matching the 2-pixel inset on each side.
            if (box.width > 12) {
                painter.setPen(Qt::black);
                painter.drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignCenter,
                                 metrics.elidedText(box.label, Qt::ElideRight, box.width - 4));
            }
            break;
        case DiagramPartKind::SawCut:
            painter.fillRect(rect, Qt::black);
            break;
        case DiagramPartKind::ReusableLeftover:
            painter.fillRect(rect, QColor(0x9B, 0xD9, 0x9B));
            break;
        case DiagramPartKind::Waste:
            painter.fillRect(rect, QColor(0xC8, 0xC8, 0xC8));
            painter.fillRect(rect, QBrush(QColor(0x88, 0x88, 0x88), Qt::BDiagPattern));
            break;
        }
    }
    painter.setPen(textColor);
    painter.setBrush(Qt::NoBrush);
    // The outline of the whole bar is drawn last, over the parts, and with no brush so the parts
    // stay visible.
    painter.drawRect(QRect(left, barTop, barWidth, kDiagramBarHeight));
}
