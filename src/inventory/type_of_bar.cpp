#include "inventory/type_of_bar.h"

#include <array>

namespace {

// The upper-casing of the C library in the English locale, whose 8-bit texts are the
// Western code page Windows-1252 (docs/texts.md): a..z, the accented letters E0..FE
// (a-grave to thorn, all but the division sign F7) become C0..DE, s-caron 9A becomes 8A,
// oe 9C becomes 8C, y-diaeresis FF becomes 9F; every other byte stays. A table rather than
// toupper, so the order never depends on the locale the process happens to run in.
constexpr std::array<unsigned char, 256> MakeUpperTable()
{
    std::array<unsigned char, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        table[byte] = static_cast<unsigned char>(byte);
    }
    for (int byte = 'a'; byte <= 'z'; ++byte) {
        table[byte] = static_cast<unsigned char>(byte - 0x20);
    }
    for (int byte = 0xE0; byte <= 0xFE; ++byte) {
        if (byte != 0xF7) {
            table[byte] = static_cast<unsigned char>(byte - 0x20);
        }
    }
    table[0x9A] = 0x8A;
    table[0x9C] = 0x8C;
    table[0xFF] = 0x9F;
    return table;
}

constexpr std::array<unsigned char, 256> kUpperTable = MakeUpperTable();

}  // namespace

unsigned char UpperByte(char c) { return kUpperTable[static_cast<unsigned char>(c)]; }

int CompareIgnoringCase(const std::string& a, const std::string& b)
{
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char x = UpperByte(a[i]);
        const unsigned char y = UpperByte(b[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    if (a.size() == b.size()) {
        return 0;
    }
    return a.size() < b.size() ? -1 : 1;
}

bool TypeOfBarLess(const TYPE_OF_BAR& a, const TYPE_OF_BAR& b)
{
    if (const int c = CompareIgnoringCase(a.profileCode, b.profileCode); c != 0) {
        return c < 0;
    }
    if (const int c = CompareIgnoringCase(a.material, b.material); c != 0) {
        return c < 0;
    }
    return CompareIgnoringCase(a.color, b.color) < 0;
}
