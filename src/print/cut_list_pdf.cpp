/*
 * Lays the cut list out as pages of rows and paints them. Paginate flattens types, bars and cuts
 * into ROW entries that point into the caller's list, so the list must outlive the pages, and
 * groups them per page by the fixed height of each row kind. PaintPage draws a title, the rows
 * from the top down and a footer, with PaintRow choosing the drawing for each kind. PrintCutList
 * scales the painter so that every coordinate is in tenths of a millimetre, and WriteCutListPdf
 * runs it through the PDF writer.
 */
#include "print/cut_list_pdf.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

#include "core/texts.h"
#include "job/order.h"
#include "print/pdf_file.h"
#include "qtcore/windows1252.h"
#include "report/report_page.h"

namespace {

// Pages are drawn in tenths of a millimetre.
constexpr double kUnitsPerMm = 10;
// Heights are in tenths of a millimetre. The title and footer are taken off the printable height
// before pagination, so rows never reach into them.
constexpr double kTitleHeight = 120;
constexpr double kFooterHeight = 70;
constexpr double kTypeHeight = 100;
constexpr double kColumnsHeight = 60;
constexpr double kBarHeight = 70;
constexpr double kCutHeight = 60;
constexpr double kRemainderHeight = 80; // with the space after the bar
constexpr double kBox = 40;

// Columns from the left edge: box, cut number, piece length, identifier, position.
constexpr double kCutColumn = 80;
constexpr double kLengthColumn = 250;
constexpr double kIdentifierColumn = 550;
constexpr double kPositionColumn = 1050;

// The kind of a row decides which of its pointers are read: type by every row (add repeats its
// heading on a new page), bar by Bar, Cut and Remainder, and cut only by Cut.
enum class RowKind { TypeHeading, Columns, Bar, Cut, Remainder };

struct ROW {
    RowKind kind = RowKind::Cut;
    const CUT_LIST_TYPE* type = nullptr;
    const CUT_BAR* bar = nullptr;
    const CUT* cut = nullptr;
};

// Each kind has a fixed height, so Paginate and PaintPage agree on where every row sits.
double HeightOf(RowKind kind)
{
    switch (kind) {
    case RowKind::TypeHeading:
        return kTypeHeight;
    case RowKind::Columns:
        return kColumnsHeight;
    case RowKind::Bar:
        return kBarHeight;
    case RowKind::Cut:
        return kCutHeight;
    case RowKind::Remainder:
        return kRemainderHeight;
    }
    return 0;
}

QString Text(const std::string& text) { return FromWindows1252(text); }
QString Text(const char* text) { return FromWindows1252(text); }

// The rows of every page. A bar starts a new page when it does not fit on the rest of this
// one but would on a whole page; a page that begins inside a type repeats its heading.
std::vector<std::vector<ROW>> Paginate(const std::vector<CUT_LIST_TYPE>& list, double pageHeight)
{
    // There is always at least one page, so an empty list still prints a page with its title and
    // footer; used is the height taken on the last page.
    std::vector<std::vector<ROW>> pages(1);
    double used = 0;
    const double heading = kTypeHeight + kColumnsHeight;
    auto newPage = [&](const CUT_LIST_TYPE& type) {
        pages.emplace_back();
        pages.back().push_back({RowKind::TypeHeading, &type});
        pages.back().push_back({RowKind::Columns, &type});
        used = heading;
    };
    auto add = [&](const ROW& row) {
        // Only the first page can be empty, and there a row is placed even when it overflows.
        if (used + HeightOf(row.kind) > pageHeight && !pages.back().empty()) {
            newPage(*row.type);
        }
        pages.back().push_back(row);
        used += HeightOf(row.kind);
    };
    // A bar's whole block, for example with 3 cuts: 70 + 3 × 60 + 80 = 330.
    auto blockOf = [](const CUT_BAR& bar) {
        return kBarHeight + static_cast<double>(bar.cuts.size()) * kCutHeight + kRemainderHeight;
    };
    for (const CUT_LIST_TYPE& type : list) {
        // A heading stays with the first bar of its type.
        const double first = type.bars.empty() ? 0 : std::min(blockOf(type.bars.front()), pageHeight - heading);
        if (used + heading + first > pageHeight && !pages.back().empty()) {
            newPage(type);
        } else {
            pages.back().push_back({RowKind::TypeHeading, &type});
            pages.back().push_back({RowKind::Columns, &type});
            used += heading;
        }
        for (const CUT_BAR& bar : type.bars) {
            const double block = blockOf(bar);
            // A bar moves to a new page only when it fits there whole under the repeated heading;
            // a longer bar starts here and add splits it row by row.
            if (used + block > pageHeight && heading + block <= pageHeight) {
                newPage(type);
            }
            add({RowKind::Bar, &type, &bar});
            for (const CUT& cut : bar.cuts) {
                add({RowKind::Cut, &type, &bar, &cut});
            }
            add({RowKind::Remainder, &type, &bar});
        }
    }
    return pages;
}

QFont FontOf(double size, bool bold)
{
    // The pixel size is in the painter's units, so 42 is 4.2 mm.
    QFont font(QStringLiteral("sans-serif"));
    font.setPixelSize(static_cast<int>(size));
    font.setBold(bold);
    return font;
}

void PaintRow(QPainter& painter, const ROW& row, double top, double width)
{
    const double height = HeightOf(row.kind);
    // A box from left to right (to the page width when right is left out), as tall as the row.
    auto at = [&](double left, double right = -1) {
        return QRectF(left, top, (right < 0 ? width : right) - left, height);
    };
    const int flags = Qt::AlignLeft | Qt::AlignVCenter;
    switch (row.kind) {
    case RowKind::TypeHeading: {
        painter.fillRect(QRectF(0, top + 10, width, height - 20), QColor(0xEC, 0xEC, 0xEC));
        painter.setFont(FontOf(42, true));
        const TYPE_OF_BAR& type = row.type->type;
        painter.drawText(at(20), flags, Text(type.profileCode + " / " + type.material + " / " + type.color));
        break;
    }
    case RowKind::Columns:
        painter.setFont(FontOf(30, false));
        painter.drawText(at(kCutColumn), flags, Text(LangText(T_CUT_LIST_CUT)));
        painter.drawText(at(kLengthColumn), flags, Text(LangText(T_CUT_LIST_PIECE)));
        painter.drawText(at(kIdentifierColumn), flags, Text(LangText(T_REPORT_IDENTIFIER)));
        painter.drawText(at(kPositionColumn), flags, Text(LangText(T_CUT_LIST_POSITION)));
        painter.drawLine(QLineF(0, top + height - 5, width, top + height - 5));
        break;
    case RowKind::Bar: {
        painter.setFont(FontOf(36, true));
        const std::string source =
            LangText(row.bar->source == BarSource::Stock ? T_CUT_LIST_FROM_STOCK : T_CUT_LIST_NEW_BAR);
        painter.drawText(at(0), flags,
                         Text(std::string(LangText(T_CUT_LIST_BAR)) + " " + std::to_string(row.bar->number) + "   " +
                              LengthWithUnit(row.bar->length) + "   " + source));
        break;
    }
    case RowKind::Cut: {
        painter.setFont(FontOf(34, false));
        painter.drawRect(QRectF(0, top + (height - kBox) / 2, kBox, kBox));
        // Each column stops 20 short of the next so that long texts do not run together.
        painter.drawText(at(kCutColumn, kLengthColumn - 20), flags, QString::number(row.cut->number));
        painter.drawText(at(kLengthColumn, kIdentifierColumn - 20), flags, Text(LengthWithUnit(row.cut->length)));
        if (row.cut->identifier != kNoIdentifier) {
            painter.drawText(at(kIdentifierColumn, kPositionColumn - 20), flags, Text(row.cut->identifier));
        }
        painter.drawText(at(kPositionColumn), flags, Text(LengthWithUnit(row.cut->position)));
        // A thin grey rule under the cut; the pen of width 3 that PaintPage set is put back for
        // the boxes of later rows.
        painter.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 2));
        painter.drawLine(QLineF(kCutColumn, top + height, width, top + height));
        painter.setPen(QPen(Qt::black, 3));
        break;
    }
    case RowKind::Remainder: {
        painter.setFont(FontOf(32, false));
        const bool toStock = row.bar->remainderKind == RemainderKind::ToStock;
        // The text sits in a box of cut-row height; the other 20 of kRemainderHeight is the gap
        // after the bar.
        painter.drawText(QRectF(kCutColumn, top, width - kCutColumn, kCutHeight), flags,
                         Text(std::string(LangText(T_CUT_LIST_REMAINDER)) + " " + LengthWithUnit(row.bar->remainder) +
                              " " + LangText(toStock ? T_CUT_LIST_TO_STOCK : T_CUT_LIST_WASTE)));
        break;
    }
    }
}

void PaintPage(QPainter& painter, const std::string& jobName, const std::vector<ROW>& rows, QSizeF size, int index,
               int count)
{
    // Set on every page because PrintCutList restores the painter after each page.
    painter.setPen(QPen(Qt::black, 3));
    painter.setFont(FontOf(50, true));
    painter.drawText(QRectF(0, 0, size.width(), kTitleHeight - 30), Qt::AlignLeft | Qt::AlignVCenter,
                     Text(std::string(LangText(T_CUT_LIST_TITLE)) + " - " + jobName));
    painter.drawLine(QLineF(0, kTitleHeight - 20, size.width(), kTitleHeight - 20));
    double top = kTitleHeight;
    for (const ROW& row : rows) {
        PaintRow(painter, row, top, size.width());
        top += HeightOf(row.kind);
    }
    painter.setFont(FontOf(30, false));
    const QRectF footer(0, size.height() - kFooterHeight + 20, size.width(), kFooterHeight - 20);
    painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, Text(jobName));
    // The page text is filled with the 1-based page number and the page count.
    painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter,
                     Text(LangText(T_PAGE_OF)).arg(index + 1).arg(count));
}

} // namespace

void PrintCutList(const std::string& jobName, const std::vector<CUT_LIST_TYPE>& list, QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device)) {
        return;
    }
    // Device pixels per tenth of a millimetre: at 300 dpi, 300 / 25.4 / 10 = 1.18.
    const double scale = device.logicalDpiX() / 25.4 / kUnitsPerMm;
    // The printable size turned into tenths of a millimetre: A4 portrait less margins of 15 + 15
    // is 180 mm, which is 2126 pixels at 300 dpi and 1800 units.
    const QRect printable = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const QSizeF size(printable.width() / scale, printable.height() / scale);
    const std::vector<std::vector<ROW>> pages = Paginate(list, size.height() - kTitleHeight - kFooterHeight);
    for (std::size_t index = 0; index < pages.size(); ++index) {
        // The device opens the first page when the painter begins, so a new page is asked for only
        // before the second and later ones.
        if (index > 0) {
            device.newPage();
        }
        painter.save();
        painter.scale(scale, scale);
        PaintPage(painter, jobName, pages[index], size, static_cast<int>(index), static_cast<int>(pages.size()));
        painter.restore();
    }
    painter.end();
}

bool WriteCutListPdf(const std::string& jobName, const std::vector<CUT_LIST_TYPE>& list, const QPageLayout& layout,
                     const std::string& path)
{
    // The PDF's title is the same text as the page title.
    return WritePdfFile(path, layout, std::string(LangText(T_CUT_LIST_TITLE)) + " - " + jobName,
                        [&](QPagedPaintDevice& device) { PrintCutList(jobName, list, device); });
}
