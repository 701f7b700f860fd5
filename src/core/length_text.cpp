/*
 * Converts millimetres to and from the text of the 22 display units: modes 0 to 4 divide by the
 * unit's factor, mode 5 is feet and decimal inches, modes 6 to 13 are fractional inches, and modes
 * 14 to 21 are feet and fractional inches. LengthToText writes the truncated form. TextToLength
 * trims the text and sends it to one reader per mode. LengthToExactText pairs the two to find a
 * text that reads back as the length.
 */
#include "core/length.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr char kInchMark = '"';
constexpr double kMmPerInch = 25.4;
constexpr double kMmPerFoot = 304.8;

bool IsDecimalMode(int unit) { return unit >= 0 && unit <= 4; }
bool IsFractionalInchMode(int unit) { return unit >= 6 && unit <= 13; }
bool IsFeetFractionMode(int unit) { return unit >= 14 && unit <= 21; }

// Unit 6 and unit 14 step in quarters (1 << 2), and each next unit halves the step, down to 512ths
// at units 13 and 21.
int Denominator(int unit)
{
    if (IsFractionalInchMode(unit)) {
        return 1 << (unit - 4);
    }
    if (IsFeetFractionMode(unit)) {
        return 1 << (unit - 12);
    }
    return 1;
}

// NaN fails v == v. It and out-of-range values give 0, because casting them to int would be
// undefined.
int TruncateSmall(double v)
{
    // Lengths in inches or fraction steps stay far inside the int range; guard anyway.
    if (!(v == v) || v < -2147483648.0 || v >= 2147483647.0) {
        return 0;
    }
    return static_cast<int>(v);
}

std::string Whole(double v) { return NumberToText(v, 0); }

// Position of the first character of `text` that is one of `stops`, or its length.
std::size_t FindFirst(std::string_view text, std::string_view stops)
{
    const std::size_t p = text.find_first_of(stops);
    return p == std::string_view::npos ? text.size() : p;
}

// At the text's end nothing follows p, so an empty view is returned instead of a substr past the
// end, which would throw.
std::string_view After(std::string_view text, std::size_t p)
{
    return p + 1 <= text.size() ? text.substr(p + 1) : std::string_view{};
}

std::string DropTrailingInchMark(std::string text)
{
    if (!text.empty() && text.back() == kInchMark) {
        text.pop_back();
    }
    return text;
}

struct FEET_AND_REST {
    double feet;
    double rest;
};

FEET_AND_REST SplitFeet(Length length)
{
    const double inches = length * (1 / kMmPerInch);
    const double feet = std::trunc(inches * (1.0 / 12) + 1e-7);
    // Just below a whole foot the tolerance makes feet one more than the inches hold;
    // the remaining inches are then 0, never a negative number.
    const double rest = std::max(0.0, inches - feet * 12);
    return {feet, rest};
}

std::string FractionText(const SPLIT_INCHES& split, bool reportForm)
{
    std::string text = Whole(split.whole);
    if (split.numerator != 0) {
        text += ' ';
        text += Whole(split.numerator);
        text += reportForm ? "&#47;" : "/";
        text += Whole(split.denominator);
    }
    text += reportForm ? "&quot;" : "\"";
    return text;
}

// 3 1/2" gives whole 3, numerator 1 and denominator 2 (its inch mark dropped): 76.2 + 25.4 / 2 =
// 88.9 mm. 1/2 alone gives 12.7 mm. A leading stop, or a numerator over a zero or unreadable
// denominator, reads as 0.
Length FractionalInchesFromText(std::string_view text)
{
    const std::size_t p = FindFirst(text, " \"/");
    if (p == 0) {
        return 0;
    }
    std::string whole, numerator, denominator;
    if (p < text.size() && text[p] == '/') {
        numerator = text.substr(0, p);
        denominator = After(text, p);
    } else {
        whole = text.substr(0, p);
    }
    if (p < text.size()) {
        const std::string rest = TrimLeft(After(text, p));
        const std::size_t q = rest.find('/');
        if (!rest.empty() && numerator.empty() && q != std::string::npos) {
            numerator = rest.substr(0, q);
            denominator = rest.substr(q + 1);
        }
    }
    denominator = DropTrailingInchMark(denominator);
    const double w = TextToNumber(whole) * kMmPerInch;
    const double n = TextToNumber(numerator) * kMmPerInch;
    const double d = TextToNumber(denominator);
    if (n == 0) {
        return w;
    }
    if (d == 0) {
        return 0;
    }
    return n / d + w;
}

// 5' 3.5" gives feet 5 and inches 3.5: 1524 + 88.9 = 1612.9 mm. 3.5" alone is inches only.
Length FeetAndDecimalInchesFromText(std::string_view text)
{
    const std::size_t p = FindFirst(text, " '\"");
    if (p == 0) {
        return 0;
    }
    std::string feet, inches;
    if (p < text.size() && text[p] == kInchMark) {
        inches = text.substr(0, p);
    } else {
        feet = text.substr(0, p);
    }
    if (inches.empty() && p < text.size()) {
        inches = DropTrailingInchMark(TrimLeft(After(text, p)));
    }
    return TextToNumber(feet) * kMmPerFoot + TextToNumber(inches) * kMmPerInch;
}

// 2' 3 1/4" gives 609.6 + 76.2 + 6.35 = 692.15 mm. A first number ended by a space rather than a
// mark is still feet, so 3 1/4 reads as 3 feet and a quarter inch.
Length FeetAndFractionalInchesFromText(std::string_view text)
{
    const std::size_t p = FindFirst(text, " '\"/");
    if (p == 0) {
        return 0;
    }
    std::string feet, inches, numerator, denominator;
    const char stop = p < text.size() ? text[p] : '\0';
    if (stop == kInchMark) {
        inches = text.substr(0, p);
    } else if (stop == '/') {
        numerator = text.substr(0, p);
        denominator = After(text, p);
    } else {
        feet = text.substr(0, p);
    }
    if (p < text.size()) {
        const std::string rest = TrimLeft(After(text, p));
        if (!rest.empty()) {
            const std::size_t q = FindFirst(rest, " \"/");
            if (q < rest.size() && rest[q] == '/') {
                numerator = rest.substr(0, q);
                denominator = rest.substr(q + 1);
            } else {
                // After a number marked as inches only a fraction may follow, so 3" 5 reads as 0.
                if (!inches.empty()) {
                    return 0;
                }
                if (numerator.empty()) {
                    inches = rest.substr(0, q);
                }
            }
            if (q < rest.size()) {
                const std::string rest2 = TrimLeft(After(rest, q));
                const std::size_t k = rest2.find('/');
                if (!rest2.empty() && k != std::string::npos) {
                    numerator = rest2.substr(0, k);
                    denominator = rest2.substr(k + 1);
                }
            }
        }
    }
    denominator = DropTrailingInchMark(denominator);
    const double f = TextToNumber(feet) * kMmPerFoot;
    const double i = TextToNumber(inches) * kMmPerInch;
    const double n = TextToNumber(numerator) * kMmPerInch;
    const double d = TextToNumber(denominator);
    if (n == 0) {
        return f + i;
    }
    if (d == 0) {
        return 0;
    }
    return n / d + f + i;
}

}  // namespace

// Euclid's algorithm, where a remainder of 1 ends it at once. Gcd(12, 16): 16 % 12 = 4, then 12 %
// 4 = 0, so the result is 4. Any argument of 0 or below gives 1, never 0.
int Gcd(int a, int b)
{
    if (b == 0) {
        return 1;
    }
    int larger = std::max(a, b);
    int smaller = std::min(a, b);
    if (smaller <= 0) {
        return 1;
    }
    for (;;) {
        const int remainder = larger % smaller;
        if (remainder == 0) {
            return smaller;
        }
        if (remainder == 1) {
            return 1;
        }
        larger = smaller;
        smaller = remainder;
    }
}

SPLIT_INCHES SplitInches(double inches, int unit)
{
    int d = Denominator(unit);
    const int whole = TruncateSmall(inches + 1e-7);
    int n = TruncateSmall((inches - whole) * d + 1e-7);
    // The next step is taken when it lies less than 0.0002 mm above the value (the difference is
    // scaled by 10^4 and compared with 2). For 2.249999 inches in quarters, n is 0, but 2 1/4" at
    // 57.15 mm is only 0.0000254 mm away, so n becomes 1. Raising stops at d - 1, so whole never
    // needs a carry.
    if (n < d - 1) {
        double next = ((n + 1) / static_cast<double>(d) + whole) * kMmPerInch;
        double cur = inches * kMmPerInch;
        for (int i = 0; i < 4; ++i) {
            next *= 10;
            cur *= 10;
        }
        if (next - cur < 2.0) {
            ++n;
        }
    }
    // 2.5 inches in quarters gives n 2 over d 4, which reduces to 1/2.
    n = std::clamp(n, 0, d - 1);
    if (n != 0) {
        const int g = Gcd(n, d);
        n /= g;
        d /= g;
    }
    return {whole, n, d};
}

// Precision counts only in modes 0 to 5; the fractional modes follow their step instead. An
// out-of-range unit is written as unit 0.
std::string LengthToText(Length length, int unit, int precision, bool reportForm)
{
    if (unit < 0 || unit >= kLengthUnitCount) {
        unit = 0;
    }
    if (IsDecimalMode(unit)) {
        std::string text = NumberToText(length / kLengthUnits[unit].factor, precision);
        if (reportForm) {
            text += ' ';
            text += kLengthUnits[unit].label;
        }
        return text;
    }
    if (unit == 5) {
        const FEET_AND_REST parts = SplitFeet(length);
        return Whole(parts.feet) + (reportForm ? "&#39; " : "' ") + NumberToText(parts.rest, precision) +
               (reportForm ? "&quot;" : "\"");
    }
    if (IsFractionalInchMode(unit)) {
        return FractionText(SplitInches(length * (1 / kMmPerInch), unit), reportForm);
    }
    const FEET_AND_REST parts = SplitFeet(length);
    return Whole(parts.feet) + (reportForm ? "&#39; " : "' ") + FractionText(SplitInches(parts.rest, unit), reportForm);
}

namespace {

// Rounded to the nearest, unlike NumberToText: the aim is the text closest to the value.
std::string RoundedDecimals(double value, int decimals)
{
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Rounded decimal forms that the readers above accept. Mode 5 and modes 14 to 21 are written as
// feet and decimal inches, and modes 6 to 13 as decimal inches.
std::string DecimalText(Length length, int unit, int decimals)
{
    if (IsDecimalMode(unit)) {
        return RoundedDecimals(length / kLengthUnits[unit].factor, decimals);
    }
    if (unit == 5 || IsFeetFractionMode(unit)) {
        const FEET_AND_REST parts = SplitFeet(length);
        return Whole(parts.feet) + "' " + RoundedDecimals(parts.rest, decimals) + kInchMark;
    }
    return RoundedDecimals(length * (1 / kMmPerInch), decimals) + kInchMark;
}

}  // namespace

// 10 mm in quarter inches is written as 0 1/4", which reads back as 6.35 mm. The loop then tries
// 0", 0.4", 0.39", 0.394" and so on, keeping each text that is strictly closer. It stops at an
// exact read-back or at the first text longer than maxLength.
std::string LengthToExactText(Length length, int unit, int precision, std::size_t maxLength)
{
    if (unit < 0 || unit >= kLengthUnitCount) {
        unit = 0;
    }
    std::string best = LengthToText(length, unit, precision, false);
    double bestError = std::fabs(TextToLength(best, unit) - length);
    for (int decimals = 0; bestError != 0; ++decimals) {
        const std::string text = DecimalText(length, unit, decimals);
        if (text.size() > maxLength) {
            break;
        }
        const double error = std::fabs(TextToLength(text, unit) - length);
        if (error < bestError) {
            best = text;
            bestError = error;
        }
    }
    return best;
}

// No reader accepts a sign, so negative text reads as 0.
Length TextToLength(std::string_view typed, int unit)
{
    if (typed.empty()) {
        return 0;
    }
    const std::string text = TrimRight(TrimLeft(typed));
    if (IsDecimalMode(unit)) {
        return TextToNumber(text) * kLengthUnits[unit].factor;
    }
    if (unit == 5) {
        return FeetAndDecimalInchesFromText(text);
    }
    if (IsFractionalInchMode(unit)) {
        return FractionalInchesFromText(text);
    }
    if (IsFeetFractionMode(unit)) {
        return FeetAndFractionalInchesFromText(text);
    }
    return 0;
}
