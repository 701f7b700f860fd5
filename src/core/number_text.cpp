#include "core/length.h"

#include <cmath>
#include <cstdio>

double TextToNumber(std::string_view text)
{
    double result = 0.0;
    double scale = 1.0;
    bool inFraction = false;
    for (const char c : text) {
        if (c == '.') {
            if (inFraction) {
                return 0.0;
            }
            inFraction = true;
        } else if (c >= '0' && c <= '9') {
            const int digit = c - '0';
            if (inFraction) {
                scale *= 0.1;
                result += digit * scale;
            } else {
                result = result * 10 + digit;
            }
        } else {
            return 0.0;
        }
    }
    return result;
}

std::string NumberToText(double value, int decimals)
{
    if (!std::isfinite(value)) {
        value = 0;
    }
    std::string text;
    if (value < 0) {
        // A negative value writes a minus sign and the digits of its magnitude.
        text.push_back('-');
        value = -value;
    }
    // The nudge lifts a value that reads back a few units in the last place below a digit
    // boundary (16392.1 read from text is 16392.09999...) to that boundary, so that what
    // was typed is written again; it grows with the magnitude, as those units do.
    // Near the largest double the nudge itself would overflow; such a value needs none.
    const double nudged = value + 1e-12 + value * 1e-14;
    const double v = std::isfinite(nudged) ? nudged : value;
    // Whole numbers of any size, not only those of 32 bits: a price of 12884901888 is
    // written as such.
    const double whole = std::trunc(v);
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0f", whole);
    text += digits;
    if (decimals <= 0) {
        return text;
    }
    text += '.';
    double fraction = v - whole;
    for (int i = 0; i < decimals; ++i) {
        fraction *= 10;
        const int digit = static_cast<int>(std::fmod(std::trunc(fraction), 10.0));
        text += static_cast<char>('0' + (digit < 0 ? 0 : digit));
    }
    return text;
}

std::string TrimLeft(std::string_view text)
{
    std::size_t first = 0;
    while (first < text.size() && text[first] == ' ') {
        ++first;
    }
    return std::string(text.substr(first));
}

std::string TrimRight(std::string_view text)
{
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ') {
        --end;
    }
    return std::string(text.substr(0, end));
}
