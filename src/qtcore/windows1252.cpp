/*
 * Converts byte by byte between Windows-1252 text and QString. Each byte maps through
 * Windows1252ToUnicode, and on the way back each UTF-16 unit maps to its byte, or to '?' when the
 * code page has none.
 */
#include "qtcore/windows1252.h"

#include "core/windows1252.h"

namespace {

char ByteOf(char16_t character)
{
    // Below 0x80 and from 0xA0 to 0xFF a character has the same number as its byte, so only the 32
    // bytes from 0x80 to 0x9F need the table.
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
        return static_cast<char>(character);
    }
    // Finds the byte from 0x80 to 0x9F that the table maps to this character.
    for (unsigned byte = 0x80; byte <= 0x9F; ++byte) {
        if (Windows1252ToUnicode(static_cast<unsigned char>(byte)) == character) {
            return static_cast<char>(byte);
        }
    }
    return '?';
}

} // namespace

QString FromWindows1252(const std::string& text)
{
    QString result;
    result.reserve(static_cast<qsizetype>(text.size()));
    for (const char byte : text) {
        result.append(QChar(static_cast<char16_t>(Windows1252ToUnicode(static_cast<unsigned char>(byte)))));
    }
    return result;
}

std::string ToWindows1252(const QString& text)
{
    std::string result;
    result.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar character : text) {
        result.push_back(ByteOf(character.unicode()));
    }
    return result;
}
