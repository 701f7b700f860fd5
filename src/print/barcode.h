#pragma once

#include <string>

class QPainter;
class QRectF;

// Draws `text` as a Code 128 barcode, black bars on white, as wide as `area` allows with a
// quiet zone of ten modules on either side, and as tall as it. Every bar edge falls on the
// grid of printer dots of size `dot` (in the painter's units, from its origin) and a module
// is a whole number of dots, so that printers and scanners see sharp bars of equal width.
// False when the text cannot be encoded (nothing is drawn then).
bool PaintCode128(QPainter& painter, const QRectF& area, const std::string& text, double dot);
