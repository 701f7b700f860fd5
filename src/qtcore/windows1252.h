#pragma once

#include <string>

#include <QString>

// The texts of the data files and the settings are 8-bit bytes in the Windows-1252 (Western)
// code page; these convert them to and from Qt's strings. Every byte value converts and
// comes back unchanged: the five bytes the code page leaves undefined (81, 8D, 8F, 90, 9D)
// stand for the control characters of the same number. A character the code page lacks
// becomes "?".
QString FromWindows1252(const std::string& text);
std::string ToWindows1252(const QString& text);
