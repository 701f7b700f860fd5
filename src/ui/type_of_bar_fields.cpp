/*
 * Provides two sets of form widgets for a type of bar: editable price and length fields, and
 * read-only labels for its profile code, material and colour. Build places the widgets in the
 * caller's grid from a given row, and ApplyTexts sets their captions. Show fills the fields from a
 * record, Read checks them and writes them back, and Clear empties them. Build must come first,
 * because every other method uses the widgets it creates. The edits use the stored-value helpers,
 * so untouched fields give back the exact stored numbers.
 */
#include "ui/type_of_bar_fields.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "core/exception.h"
#include "core/length.h"
#include "core/settings.h"
#include "core/texts.h"
#include "qtcore/windows1252.h"
#include "ui/controls.h"
#include "ui/stored_value_edit.h"


namespace {

// What the edits of a type of bar take, as the stored record can hold it.
constexpr int kNumberFieldLength = 254;

} // namespace

void CTypeOfBarFields::Build(QWidget* parent, QGridLayout* grid, int row)
{
    // The price row reads caption, price, currency, "/", price length and unit, in columns 0 to 5.
    m_priceLabel = NewFormLabel(parent, "");
    grid->addWidget(m_priceLabel, row, 0);
    m_price = NewFormEdit(parent, "priceEdit", kNumberFieldLength);
    grid->addWidget(m_price, row, 1);
    m_currency = NewFormLabel(parent, "", "currencyLabel");
    grid->addWidget(m_currency, row, 2);
    // The price length follows the price on the same row: "price / length".
    grid->addWidget(NewFormLabel(parent, "/"), row, 3, Qt::AlignCenter);
    m_priceLength = NewFormEdit(parent, "priceLengthEdit", kNumberFieldLength);
    grid->addWidget(m_priceLength, row, 4);
    // m_units[0] belongs to the price length; m_units[1] to m_units[3] belong to the three length
    // rows below.
    m_units[0] = NewFormLabel(parent, "", "priceLengthUnit");
    grid->addWidget(m_units[0], row, 5);

    struct ROW {
        QLineEdit** edit;
        const char* editName;
        const char* unitName;
    };
    const ROW rows[] = {
        {&m_minReusedLength, "minReusedLengthEdit", "minReusedLengthUnit"},
        {&m_maxWasteLength, "maxWasteLengthEdit", "maxWasteLengthUnit"},
        {&m_defaultLength, "defaultLengthEdit", "defaultLengthUnit"},
    };
    // row is advanced first, so each length goes on its own row under the price; Build at row 2
    // puts the lengths on rows 3, 4 and 5. The order matches the captions in ApplyTexts.
    for (int index = 0; index < 3; ++index) {
        ++row;
        m_lengthLabels[index] = NewFormLabel(parent, "");
        grid->addWidget(m_lengthLabels[index], row, 0);
        *rows[index].edit = NewFormEdit(parent, rows[index].editName, kNumberFieldLength);
        grid->addWidget(*rows[index].edit, row, 1);
        m_units[index + 1] = NewFormLabel(parent, "", rows[index].unitName);
        grid->addWidget(m_units[index + 1], row, 2);
    }
    for (QLabel* label : m_units) {
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("ft/in")) + 4);
    }
    // The currency shares column 2 with the length units and gets the same least width.
    m_currency->setMinimumWidth(m_units[0]->minimumWidth());
    // Shows the currency and unit that are current at this moment.
    SetUnitLabels();
}

void CTypeOfBarFields::ApplyTexts()
{
    m_priceLabel->setText(UiText(LangText(T_TOB_PRICE_LABEL)));
    const char* const lengths[] = {LangText(T_TOB_MIN_REUSED_LABEL), LangText(T_TOB_MAX_WASTE_LABEL),
                                   LangText(T_TOB_DEFAULT_LENGTH_LABEL)};
    for (int index = 0; index < 3; ++index) {
        m_lengthLabels[index]->setText(UiText(lengths[index]));
    }
}

void CTypeOfBarFields::Read(TYPE_OF_BAR& record) const
{
    // The record is filled through a copy, so a raise leaves it unchanged; members this form does
    // not show are carried over.
    TYPE_OF_BAR read = record;
    // The price is a plain number, not a length, so it is parsed with TextToNumber.
    read.price = ReadStoredValue(m_price, [](const std::string& text) { return TextToNumber(text); });
    read.priceLength = ReadStoredLength(m_priceLength);
    if (read.priceLength == 0) {
        KX_RAISE(LangText(T_INVALID_PRICE_LENGTH));
    }
    read.minReusedLength = ReadStoredLength(m_minReusedLength);
    read.maxWasteLength = ReadStoredLength(m_maxWasteLength);
    read.defaultLength = ReadStoredLength(m_defaultLength);
    if (read.defaultLength == 0) {
        KX_RAISE(LangText(T_INVALID_DEFAULT_LENGTH));
    }
    // The lengths must keep the order default ≥ least reused ≥ most waste; for example, default
    // 6000, least reused 500 and most waste 800 raise the most-waste message.
    if (read.defaultLength < read.minReusedLength) {
        KX_RAISE(LangText(T_DEFAULT_BELOW_MIN_REUSED));
    }
    if (read.minReusedLength < read.maxWasteLength) {
        KX_RAISE(LangText(T_MAX_WASTE_ABOVE_MIN_REUSED));
    }
    record = read;
}

void CTypeOfBarFields::Show(const TYPE_OF_BAR& type)
{
    // The price is shown with 2 decimals, but the exact stored price is kept behind it.
    ShowStoredValue(m_price, QString::fromStdString(NumberToText(type.price, 2)), type.price);
    ShowStoredLength(m_priceLength, type.priceLength);
    ShowStoredLength(m_minReusedLength, type.minReusedLength);
    ShowStoredLength(m_maxWasteLength, type.maxWasteLength);
    ShowStoredLength(m_defaultLength, type.defaultLength);
}

void CTypeOfBarFields::Clear()
{
    // Each edit also forgets its stored value, so a later Read parses whatever text is in it.
    for (QLineEdit* edit : {m_price, m_priceLength, m_minReusedLength, m_maxWasteLength, m_defaultLength}) {
        ClearStoredValue(edit);
    }
}

void CTypeOfBarFields::SetUnitLabels()
{
    // Reads the global Currency and LengthUnit, so the labels show the settings of the moment of
    // the call.
    m_currency->setText(FromWindows1252(Currency));
    for (QLabel* label : m_units) {
        label->setText(UiText(UnitLabel(LengthUnit)));
    }
}

void CSelectedTypeLabels::Build(QWidget* parent, QGridLayout* grid)
{
    // Object names for the profile code, material and colour value labels, in that order.
    const char* names[] = {"selectedProfileCode", "selectedMaterial", "selectedColor"};
    for (int index = 0; index < 3; ++index) {
        m_captions[index] = NewFormLabel(parent, "");
        grid->addWidget(m_captions[index], index, 0);
        m_values[index] = NewFormLabel(parent, "", names[index]);
        m_values[index]->setMinimumWidth(80);
        grid->addWidget(m_values[index], index, 1);
    }
}

void CSelectedTypeLabels::ApplyTexts()
{
    const char* const captions[] = {LangText(T_TOB_PROFILE_CODE_LABEL), LangText(T_TOB_MATERIAL_LABEL),
                                    LangText(T_TOB_COLOR_LABEL)};
    for (int index = 0; index < 3; ++index) {
        m_captions[index]->setText(UiText(captions[index]));
    }
}

void CSelectedTypeLabels::Show(const TYPE_OF_BAR& type)
{
    m_values[0]->setText(FromWindows1252(type.profileCode));
    m_values[1]->setText(FromWindows1252(type.material));
    m_values[2]->setText(FromWindows1252(type.color));
}
