/*
 * Keeps, as dynamic properties on a QLineEdit, the text the program put there and the exact value
 * behind it. UntouchedValue compares the current text with that text, and ReadStoredValue returns
 * the stored value on a match or parses the typed text otherwise. The length helpers format and
 * parse in the global LengthUnit and Precision.
 */
#include "ui/stored_value_edit.h"

#include <QLineEdit>
#include <QVariant>

#include "core/settings.h"

namespace {

constexpr const char* kShownText = "kalomaxShownText";
constexpr const char* kShownValue = "kalomaxShownValue";

} // namespace

void ShowStoredValue(QLineEdit* edit, const QString& text, double value)
{
    edit->setText(text);
    edit->setProperty(kShownText, text);
    edit->setProperty(kShownValue, value);
}

void ClearStoredValue(QLineEdit* edit)
{
    edit->clear();
    // Invalid properties make UntouchedValue answer nothing until the next ShowStoredValue.
    edit->setProperty(kShownText, QVariant());
    edit->setProperty(kShownValue, QVariant());
}

std::optional<double> UntouchedValue(const QLineEdit* edit)
{
    const QVariant shownText = edit->property(kShownText);
    // For example, if 3.175 is shown as "3.2", reading gives 3.175 while the text is still "3.2";
    // after the user types "3.20", the typed text is parsed instead.
    if (shownText.isValid() && shownText.toString() == edit->text()) {
        return edit->property(kShownValue).toDouble();
    }
    return std::nullopt;
}

double ReadStoredValue(const QLineEdit* edit, const std::function<double(const std::string&)>& readTyped)
{
    if (const std::optional<double> value = UntouchedValue(edit)) {
        return *value;
    }
    return readTyped(edit->text().toStdString());
}

void ShowStoredLength(QLineEdit* edit, Length length)
{
    ShowStoredValue(edit, QString::fromStdString(LengthToText(length, LengthUnit, Precision, false)), length);
}

Length ReadStoredLength(const QLineEdit* edit)
{
    return ReadStoredValue(edit, [](const std::string& text) { return TextToLength(text, LengthUnit); });
}
