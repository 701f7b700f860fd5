/*
 * Prints labels onto sheets of a label stock. The stock's grid of places gives each label a
 * rectangle in tenths of a millimetre, and PaintLabel fills it with a bold heading, the text lines
 * and a Code 128 barcode along the bottom. Positions are measured from the page's corner, so the
 * device needs the margin-free page of LabelPageLayout; WriteLabelsPdf uses exactly that page.
 */
#include "print/labels_pdf.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

#include "print/barcode.h"
#include "print/pdf_file.h"
#include "qtcore/windows1252.h"
#include "report/label_stock.h"

namespace {

// Labels are drawn in tenths of a millimetre.
constexpr double kUnitsPerMm = 10;
constexpr double kInset = 20;           // from the label's edge to its contents
constexpr double kBarcodeShare = 0.4;   // of the label's inner height
constexpr double kDot = 25.4 / 300 * kUnitsPerMm; // of a 300 dpi printer; 600 dpi ones halve it

const LABEL_STOCK& StockOf(int stock)
{
    // An index outside the stocks takes the nearest one: -1 gives the first, a too-large one the
    // last.
    return kLabelStocks[static_cast<std::size_t>(std::clamp(stock, 0, static_cast<int>(kLabelStocks.size()) - 1))];
}

void PaintLabel(QPainter& painter, const LABEL& label, const QRectF& area)
{
    const QRectF inner = area.adjusted(kInset, kInset, -kInset, -kInset);
    const double barcodeHeight = inner.height() * kBarcodeShare;
    // Heading and lines share the inner height left after the barcode and a gap of half an inset.
    // Example: a label 380 tall has an inner height of 340 and a barcode of 136, so with 3 lines
    // each of the 4 rows gets (340 - 136 - 10) / 4 = 48.5 and the font 38.
    const double lineHeight = (inner.height() - barcodeHeight - kInset / 2) / (1 + label.lines.size());
    QFont font(QStringLiteral("sans-serif"));
    font.setPixelSize(std::max(1, static_cast<int>(lineHeight * 0.8)));
    double top = inner.top();
    auto line = [&](const std::string& text, bool bold) {
        font.setBold(bold);
        painter.setFont(font);
        const QString shown =
            QFontMetricsF(font).elidedText(FromWindows1252(text), Qt::ElideRight, inner.width());
        painter.drawText(QRectF(inner.left(), top, inner.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         shown);
        top += lineHeight;
    };
    painter.setPen(Qt::black);
    line(label.heading, true);
    for (const std::string& text : label.lines) {
        line(text, false);
    }
    // The barcode may use the whole width of the label: its quiet zones reach into the inset.
    PaintCode128(painter, QRectF(area.left(), inner.bottom() - barcodeHeight, area.width(), barcodeHeight),
                 label.barcode, kDot);
}

} // namespace

QPageLayout LabelPageLayout(int stock)
{
    const LABEL_STOCK& sheet = StockOf(stock);
    return QPageLayout(QPageSize(QSizeF(sheet.pageWidth, sheet.pageHeight), QPageSize::Millimeter),
                       QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0));
}

void PrintLabels(const std::vector<LABEL>& labels, int stock, int firstLabel, QPagedPaintDevice& device)
{
    const LABEL_STOCK& sheet = StockOf(stock);
    const int perSheet = sheet.columns * sheet.rows;
    QPainter painter;
    if (!painter.begin(&device)) {
        return;
    }
    const double scale = device.logicalDpiX() / 25.4 / kUnitsPerMm;
    painter.scale(scale, scale);
    // 0 or less starts at the first place and more than a sheet holds at the last; places count
    // from 0 from here on.
    int place = std::clamp(firstLabel, 1, perSheet) - 1;
    for (std::size_t i = 0; i < labels.size(); ++i, ++place) {
        if (place == perSheet) {
            device.newPage();
            place = 0;
        }
        // Places go row by row: on a stock of 3 columns, place 5 is column 2 of row 1.
        const double left = (sheet.left + (place % sheet.columns) * sheet.pitchX) * kUnitsPerMm;
        const double top = (sheet.top + (place / sheet.columns) * sheet.pitchY) * kUnitsPerMm;
        PaintLabel(painter, labels[i],
                   QRectF(left, top, sheet.labelWidth * kUnitsPerMm, sheet.labelHeight * kUnitsPerMm));
    }
    painter.end();
}

bool WriteLabelsPdf(const std::vector<LABEL>& labels, int stock, int firstLabel, const std::string& path)
{
    return WritePdfFile(path, LabelPageLayout(stock), "Labels",
                        [&](QPagedPaintDevice& device) { PrintLabels(labels, stock, firstLabel, device); });
}
