#pragma once

#include <functional>
#include <string>

class QPageLayout;
class QPagedPaintDevice;

// Paints pages with `paint` into a PDF file at `path` on pages of `layout`, at 300 dots per
// inch; the file is written whole or not at all. False when it could not be written.
bool WritePdfFile(const std::string& path, const QPageLayout& layout, const std::string& title,
                  const std::function<void(QPagedPaintDevice& device)>& paint);
