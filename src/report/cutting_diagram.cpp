/*
 * Turns optimiser layouts into cutting diagrams and draws them as inline SVG for the HTML report.
 * CuttingDiagrams gives one diagram for each identifier row of each layout. DiagramOfRow lays
 * pieces, saw cuts and the leftover end to end along the bar and works out its waste.
 * CuttingDiagramsSection draws every diagram through the writer it is given, with one scale taken
 * from the longest bar so that bars can be compared by eye.
 */
#include "report/cutting_diagram.h"

#include <algorithm>
#include <cstdio>

#include "core/settings.h"
#include "core/texts.h"
#include "job/identifier_rows.h"
#include "job/order.h"
#include "report/html_text.h"
#include "report/report_page.h"

namespace {

// Example: a bar of 6000, two pieces of 1500 and a saw of 4 give a piece at 0, a cut at 1500 and a
// piece at 1504 that ends at 3004. With a used length of 3008 a cut of 4 follows, leaving 2992, so
// the waste is 8, or 3000 when the leftover cannot be reused.
CUTTING_DIAGRAM DiagramOfRow(const OPTIMIZED_RESULT& layout, const IDENTIFIER_ROW& row, Length sawThickness)
{
    CUTTING_DIAGRAM diagram;
    diagram.barLength = layout.barLength;
    diagram.barCount = row.barCount;
    Length position = 0;
    Length cuts = 0;
    for (const IDENTIFIER_ENTRY& entry : row.entries) {
        for (int i = 0; i < entry.piecesPerBar; ++i) {
            // A saw cut only goes between pieces, never before the first one.
            if (!diagram.parts.empty() && sawThickness > 0) {
                diagram.parts.push_back({DiagramPartKind::SawCut, position, sawThickness, ""});
                position += sawThickness;
                cuts += sawThickness;
            }
            const std::string identifier = entry.identifier == kNoIdentifier ? "" : entry.identifier;
            diagram.parts.push_back({DiagramPartKind::Piece, position, entry.length, identifier});
            position += entry.length;
        }
    }
    // Used length beyond the pieces and their cuts is shown and counted as cut loss.
    if (layout.usedLength > position) {
        diagram.parts.push_back({DiagramPartKind::SawCut, position, layout.usedLength - position, ""});
        cuts += layout.usedLength - position;
        position = layout.usedLength;
    }
    const Length leftover = layout.barLength - position;
    Length waste = cuts;
    if (leftover > 0) {
        const DiagramPartKind kind = row.reusable ? DiagramPartKind::ReusableLeftover : DiagramPartKind::Waste;
        diagram.parts.push_back({kind, position, leftover, ""});
        if (!row.reusable) {
            waste += leftover;
        }
    }
    // A bar of length 0 gives 0 instead of a division by zero.
    diagram.wastePercent = layout.barLength > 0 ? waste * 100 / layout.barLength : 0;
    return diagram;
}

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Waste is filled with the hatch pattern kxWaste that the SVG defines.
const char* FillOf(DiagramPartKind kind)
{
    switch (kind) {
    case DiagramPartKind::Piece:
        return "#DCE8F5";
    case DiagramPartKind::SawCut:
        return "#000000";
    case DiagramPartKind::ReusableLeftover:
        return "#9BD99B";
    case DiagramPartKind::Waste:
        return "url(#kxWaste)";
    }
    return "#FFFFFF";
}

// The longest bar is 700 pixels wide; the SVG is 702 wide so that the outline at x = 1 fits.
constexpr double kWidth = 700;
constexpr double kBarTop = 18;
constexpr double kBarHeight = 30;

} // namespace

std::string CuttingDiagramSvg(const CUTTING_DIAGRAM& diagram, Length scaleLength)
{
    // Pixels per unit of length, against the larger of the common length and this bar. With a
    // common length of 6500, a bar of 6000 draws 646 pixels wide. A common length of 0 gives a
    // scale of 0.
    const double scale = scaleLength > 0 ? kWidth / std::max(scaleLength, diagram.barLength) : 0;
    std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='702' height='52'>";
    svg += "<defs><pattern id='kxWaste' width='6' height='6' patternUnits='userSpaceOnUse' "
           "patternTransform='rotate(45)'><rect width='6' height='6' fill='#C8C8C8'/>"
           "<line x1='0' y1='0' x2='0' y2='6' stroke='#888888' stroke-width='2'/></pattern></defs>";
    std::string caption = ReportLength(diagram.barLength) + " x " + std::to_string(diagram.barCount) + " &nbsp; " +
                          LangText(T_REPORT_DIAGRAM_WASTE) + " " + ReportMoney(diagram.wastePercent) + " %";
    svg += "<text x='1' y='13' font-family='sans-serif' font-size='12'>" + caption + "</text>";
    for (const DIAGRAM_PART& part : diagram.parts) {
        const double x = 1 + part.start * scale;
        // A cut is never thinner than one pixel, so every cut shows.
        const double width = part.kind == DiagramPartKind::SawCut ? std::max(1.0, part.length * scale)
                                                                  : part.length * scale;
        svg += "<rect x='" + Number(x) + "' y='" + Number(kBarTop) + "' width='" + Number(width) + "' height='" +
               Number(kBarHeight) + "' fill='" + FillOf(part.kind) + "'" +
               (part.kind == DiagramPartKind::SawCut ? "" : " stroke='#404040' stroke-width='0.5'") + "/>";
        // Saw cuts and parts narrower than 24 pixels get no label.
        if (part.kind == DiagramPartKind::SawCut || width < 24) {
            continue;
        }
        std::string label = ReportLength(part.length);
        if (!part.identifier.empty()) {
            // Appended in two steps: " " + a temporary string draws a false -Wrestrict from
            // GCC 12 at -O3 (its bug 105329).
            label += ' ';
            label += HtmlEscape(part.identifier);
        }
        // The label is fitted to 5.5 pixels per character, but never wider than the part less 4
        // nor narrower than 1. Ten characters ask for 55, which a part 40 wide squeezes to 36.
        svg += "<text x='" + Number(x + width / 2) + "' y='" + Number(kBarTop + 19) +
               "' font-family='sans-serif' font-size='10' text-anchor='middle' textLength='" +
               Number(std::max(1.0, std::min(width - 4, label.size() * 5.5))) + "' lengthAdjust='spacingAndGlyphs'>" +
               label + "</text>";
    }
    // The outline is drawn last, over the parts.
    svg += "<rect x='1' y='" + Number(kBarTop) + "' width='" + Number(diagram.barLength * scale) + "' height='" +
           Number(kBarHeight) + "' fill='none' stroke='#000000' stroke-width='1'/></svg><br>";
    return svg;
}

std::vector<CUTTING_DIAGRAM> CuttingDiagrams(const TYPE_OF_BAR& type, const TOB_RESULT& result, Length sawThickness)
{
    std::vector<CUTTING_DIAGRAM> diagrams;
    // One working copy of the items is passed to every layout of the type in turn.
    std::vector<ITEM_TO_BE_CUT> items = result.items;
    for (const OPTIMIZED_RESULT& layout : result.layouts) {
        for (const IDENTIFIER_ROW& row : AssignIdentifiers(layout, items, type)) {
            diagrams.push_back(DiagramOfRow(layout, row, sawThickness));
        }
    }
    return diagrams;
}

// 0 for an empty list.
Length ScaleLength(const std::vector<CUTTING_DIAGRAM>& diagrams)
{
    Length longest = 0;
    for (const CUTTING_DIAGRAM& diagram : diagrams) {
        longest = std::max(longest, diagram.barLength);
    }
    return longest;
}

// `write` is called once per diagram with the scale length shared by all of them.
std::string CuttingDiagramsSection(const std::vector<CUTTING_DIAGRAM>& diagrams, const DiagramWriter& write)
{
    std::string out = "<br><b>";
    out += LangText(T_REPORT_CUTTING_DIAGRAMS);
    out += "</b><br>";
    const Length scaleLength = ScaleLength(diagrams);
    for (const CUTTING_DIAGRAM& diagram : diagrams) {
        out += write(diagram, scaleLength);
    }
    return out + "<br>";
}
