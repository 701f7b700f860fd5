/*
 * Renders Code 128 through the zint library. A symbol is created, encoded from the raw bytes of
 * the text and laid out as vector rectangles, and each rectangle becomes a black bar as tall as
 * the area. The module width is rounded to whole printer dots, and the symbol and its quiet zones
 * are centred in the area on the dot grid.
 */
#include "print/barcode.h"

#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <memory>

#include <zint.h>

namespace {

constexpr int kQuietModules = 10;

// Lets the unique_ptr free the symbol on every return path, the early failures included.
struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

} // namespace

bool PaintCode128(QPainter& painter, const QRectF& area, const std::string& text, double dot)
{
    const std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol || text.empty()) {
        return false;
    }
    symbol->symbology = BARCODE_CODE128;
    symbol->show_hrt = 0;
    // The bytes are encoded as they stand, not read as UTF-8.
    symbol->input_mode = DATA_MODE;
    const int result = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    if (result >= ZINT_ERROR || ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || symbol->vector == nullptr ||
        symbol->width <= 0 || symbol->vector->width <= 0 || symbol->vector->height <= 0) {
        return false;
    }
    // The library lays the bars out in its own units: the whole symbol is symbol->width
    // modules across vector->width of them.
    const int modules = symbol->width + 2 * kQuietModules;
    // Whole dots per module, never fewer than one. With an area 700 wide, a symbol of 90 modules
    // (110 with quiet zones) and a dot of 0.847: 700 / 110 / 0.847 = 7.5, floored to 7 dots, so a
    // module is 5.93.
    const double module = std::max(1.0, std::floor(area.width() / modules / dot)) * dot;
    // Converts the library's units to the painter's: vector->width library units span
    // symbol->width modules.
    const double toArea = module * symbol->width / symbol->vector->width;
    // Centres the leftover width, rounds that edge to the dot grid and then skips the left quiet
    // zone, which is a whole number of dots wide.
    const double left = std::round((area.left() + (area.width() - module * modules) / 2) / dot) * dot +
                        module * kQuietModules;
    // Saving and restoring the state hands the caller's pen and brush back unchanged.
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const zint_vector_rect* bar = symbol->vector->rectangles; bar != nullptr; bar = bar->next) {
        painter.drawRect(QRectF(left + bar->x * toArea, area.top(), bar->width * toArea, area.height()));
    }
    painter.restore();
    return true;
}
