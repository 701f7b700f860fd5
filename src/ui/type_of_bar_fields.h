#pragma once

#include "inventory/type_of_bar.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

// The price and the four lengths of a type of bar as a form shows them: one edit each,
// the currency beside the price and the unit label beside every length. The forms of the
// types-of-bars panel and of the inventory panel share them.
class CTypeOfBarFields {
public:
    // Adds the four rows to `grid`, starting at `row` (label, edit, currency or unit; the
    // price length beside the price).
    void Build(QWidget* parent, QGridLayout* grid, int row);
    // The labels in the language of the texts.
    void ApplyTexts();

    // Reads the price and the four lengths into `record`, checked in this order: the price
    // length, then the default length must be readable and not 0, then default >= minimum
    // reused >= maximum waste. The first failed check raises its message and `record` is
    // left as it was. An unreadable price is 0.
    void Read(TYPE_OF_BAR& record) const;
    // The price with 2 decimals and the lengths as plain length text in the current unit.
    void Show(const TYPE_OF_BAR& type);
    void Clear();
    // The currency and the unit labels from the current settings.
    void SetUnitLabels();

private:
    QLabel* m_priceLabel = nullptr;
    // Minimum reused, maximum waste and default length.
    QLabel* m_lengthLabels[3] = {};
    QLineEdit* m_price = nullptr;
    QLineEdit* m_priceLength = nullptr;
    QLineEdit* m_minReusedLength = nullptr;
    QLineEdit* m_maxWasteLength = nullptr;
    QLineEdit* m_defaultLength = nullptr;
    QLabel* m_currency = nullptr;
    QLabel* m_units[4] = {};
};

// The profile code, material and color of the type chosen in a list, each beside its
// caption: a part of the forms of both panels.
class CSelectedTypeLabels {
public:
    // Adds the three rows to `grid` from row 0 (caption, value).
    void Build(QWidget* parent, QGridLayout* grid);
    // The captions in the language of the texts.
    void ApplyTexts();
    // The type's names; a type of empty names clears them.
    void Show(const TYPE_OF_BAR& type);

private:
    QLabel* m_captions[3] = {};
    QLabel* m_values[3] = {};
};
