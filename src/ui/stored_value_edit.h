#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/length.h"

class QLineEdit;
class QString;

// An edit that shows a stored number rounded or truncated to the display unit and precision.
// While its text is exactly the text the program put there, reading it gives back the stored
// value to the last bit, so a field the user did not touch never changes what is stored;
// once the user types into it, the text is read as typed.
void ShowStoredValue(QLineEdit* edit, const QString& text, double value);
// Empties the edit and forgets the value it showed.
void ClearStoredValue(QLineEdit* edit);
// The value shown while the text is still the one the program put there, else nothing.
std::optional<double> UntouchedValue(const QLineEdit* edit);
double ReadStoredValue(const QLineEdit* edit, const std::function<double(const std::string&)>& readTyped);

// The same for a length as plain length text in the current unit and precision.
void ShowStoredLength(QLineEdit* edit, Length length);
Length ReadStoredLength(const QLineEdit* edit);
