#pragma once

#include <string>

class QPainter;
class QRectF;

// Draws `text` as a Code 128 barcode, black bars on white, as wide as `area` allows with a
// quiet zone of ten modules on either side, centred in it and as tall as it. False when
// the text cannot be encoded (nothing is drawn then).
bool PaintCode128(QPainter& painter, const QRectF& area, const std::string& text);
