/*
 * Keeps the unit, precision, saw thickness and currency in globals. They are loaded from the
 * current settings store at start and written back by SaveSettings. Values pass through the store
 * as text. Without a store, reads give nothing and writes are dropped. The saw thickness is stored
 * as text in the length unit, so it has to be read after the unit.
 */
#include "core/settings.h"

#include <cctype>
#include <cstdlib>
#include <limits>

#include "core/language.h"
#include "core/settings_store.h"

std::int32_t LengthUnit = 0;
std::int32_t Precision = 0;
Length SawThickness = 0;
std::string Currency;

namespace {

// The usual decimal conversion of C: white space, sign, digits; out-of-range values are
// clamped to the 32-bit range rather than overflowing.
std::int32_t ParseInt(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // The value stops growing at 2^31 so the loop cannot overflow. That cap negates to the 32-bit
    // minimum and is otherwise lowered to the maximum: 99999999999 gives 2147483647, and
    // -99999999999 gives -2147483648. Reading ends at the first non-digit, so 12abc gives 12.
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > 2147483648LL) {
            value = 2147483648LL;
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > std::numeric_limits<std::int32_t>::max()) {
        value = std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(value);
}

std::optional<std::string> ReadStored(const std::string& name)
{
    ISettingsStore* store = CurrentSettingsStore();
    if (store == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> value = store->ReadValue(name);
    // A stored value is cut to kSettingBufferSize - 1 characters.
    if (value && value->size() >= kSettingBufferSize) {
        value->resize(kSettingBufferSize - 1);
    }
    return value;
}

void WriteStored(const std::string& name, const std::string& text)
{
    if (ISettingsStore* store = CurrentSettingsStore()) {
        store->WriteValue(name, text);
    }
}

std::int32_t InRangeOrZero(std::int32_t value, std::int32_t last)
{
    return value >= 0 && value <= last ? value : 0;
}

}  // namespace

std::int32_t ReadIntSetting(const std::string& name)
{
    const std::optional<std::string> text = ReadStored(name);
    return text ? ParseInt(*text) : 0;
}

// A missing value, or no store, leaves buffer as it was.
void ReadTextSetting(const std::string& name, std::string& buffer)
{
    if (std::optional<std::string> text = ReadStored(name)) {
        buffer = std::move(*text);
    }
}

void WriteIntSetting(const std::string& name, std::int32_t value)
{
    WriteStored(name, std::to_string(value));
}

void WriteTextSetting(const std::string& name, const std::string& text) { WriteStored(name, text); }

bool ReadFlagSetting(const std::string& name) { return ReadIntSetting(name) != 0; }

void WriteFlagSetting(const std::string& name, bool checked) { WriteIntSetting(name, checked ? 1 : 0); }

void LoadStartupSettings()
{
    // Out-of-range numbers become 0: the unit must be 0 to 21, the precision 0 to 4 and the
    // language 0 to 1. The unit is read first because the saw thickness text below is read in it.
    LengthUnit = InRangeOrZero(ReadIntSetting(kSettingLengthUnit), kLengthUnitCount - 1);
    Precision = InRangeOrZero(ReadIntSetting(kSettingPrecision), 4);
    std::string saw;
    ReadTextSetting(kSettingSawThickness, saw);
    if (saw.size() > kSawThicknessTextMaxLength) {
        saw.resize(kSawThicknessTextMaxLength);
    }
    SawThickness = TextToLength(saw, LengthUnit);
    std::string currency;
    ReadTextSetting(kSettingCurrency, currency);
    if (currency.size() > kCurrencyMaxLength) {
        currency.resize(kCurrencyMaxLength);
    }
    Currency = currency;
    Language = static_cast<std::uint32_t>(InRangeOrZero(ReadIntSetting(kSettingLanguage), 1));
}

void SaveSettings(std::int32_t unit, std::int32_t precision, const std::string& currency,
                  const std::optional<std::string>& typedSawThickness)
{
    LengthUnit = unit;
    WriteIntSetting(kSettingLengthUnit, LengthUnit);
    Precision = precision;
    WriteIntSetting(kSettingPrecision, Precision);
    Currency = currency.substr(0, kCurrencyMaxLength);
    WriteTextSetting(kSettingCurrency, Currency);
    // The unit and precision are already set, so an untyped thickness is rewritten in the new
    // unit. A text left in the old unit would read back as a different length at the next start,
    // since LoadStartupSettings reads it in the saved unit.
    if (!typedSawThickness) {
        WriteTextSetting(kSettingSawThickness,
                         LengthToExactText(SawThickness, LengthUnit, Precision, kSawThicknessTextMaxLength));
        return;
    }
    // The typed text is cut to the stored maximum before trimming, then read in the new unit and
    // stored as typed.
    const std::string saw = TrimRight(TrimLeft(typedSawThickness->substr(0, kSawThicknessTextMaxLength)));
    SawThickness = TextToLength(saw, LengthUnit);
    WriteTextSetting(kSettingSawThickness, saw);
}
