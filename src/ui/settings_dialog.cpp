/*
 * Builds the settings form for currency, length unit, precision and saw thickness, fills it from
 * the stored settings and saves it on OK. BuildForm lays out the widgets and connects the buttons
 * and lists, ApplyTexts sets the captions, and OnInit puts the stored values into the fields.
 * Choosing a unit or a precision re-shows the stored saw thickness through ShowSawThickness. OnOK
 * saves through Save, ends the dialog and then emits settingsChanged. The saw thickness field uses
 * the stored-value edit helpers, so an untouched field hands back the exact stored thickness and
 * not its rounded text.
 */
#include "ui/settings_dialog.h"

#include <algorithm>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/length.h"
#include "core/settings.h"
#include "core/texts.h"
#include "qtcore/windows1252.h"
#include "ui/controls.h"
#include "ui/guarded_call.h"
#include "ui/stored_value_edit.h"

namespace {

// The unit modes whose lengths are written with decimals; the others have fractions.
constexpr int kLastDecimalUnit = 5;

} // namespace

CSettings::CSettings(QWidget* parent) : CDialogBox(parent, LangText(T_SETTINGS_TITLE))
{
    BuildForm();
    ApplyTexts();
}

void CSettings::BuildForm()
{
    setObjectName(QStringLiteral("settingsDialog"));
    auto* grid = new QGridLayout(this);
    m_currencyLabel = new QLabel(this);
    grid->addWidget(m_currencyLabel, 0, 0, 1, 2);
    m_currency = Named(new QLineEdit(this), "currencyEdit");
    m_currency->setMaxLength(static_cast<int>(kCurrencyMaxLength));
    m_currency->setMinimumWidth(340);
    grid->addWidget(m_currency, 1, 0);
    m_unitLabel = new QLabel(this);
    grid->addWidget(m_unitLabel, 2, 0, 1, 2);
    m_unit = Named(new QComboBox(this), "unitCombo");
    // Items are added in unit order, so a list index is the unit mode itself; OnInit selects by
    // LengthUnit and Save stores the index.
    for (int unit = 0; unit < kLengthUnitCount; ++unit) {
        m_unit->addItem(UiText(kLengthUnits[unit].name));
    }
    grid->addWidget(m_unit, 3, 0);
    m_precisionLabel = new QLabel(this);
    grid->addWidget(m_precisionLabel, 4, 0, 1, 2);
    m_precision = Named(new QComboBox(this), "precisionCombo");
    for (const char* precision : kPrecisionTexts) {
        m_precision->addItem(UiText(precision));
    }
    grid->addWidget(m_precision, 5, 0);
    m_sawLabel = new QLabel(this);
    grid->addWidget(m_sawLabel, 6, 0, 1, 2);
    m_saw = Named(new QLineEdit(this), "sawThicknessEdit");
    m_saw->setMaxLength(static_cast<int>(kSawThicknessTextMaxLength));
    grid->addWidget(m_saw, 7, 0);
    m_sawUnit = Named(new QLabel(this), "sawThicknessUnit");
    // Wide enough for the text "ft/in" plus 4 pixels.
    m_sawUnit->setMinimumWidth(m_sawUnit->fontMetrics().horizontalAdvance(QStringLiteral("ft/in")) + 4);
    grid->addWidget(m_sawUnit, 7, 1);

    // OK and Cancel stand in a column at the right, as they always have in this dialog.
    m_buttons = Named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this),
                      "settingsButtons");
    Named(m_buttons->button(QDialogButtonBox::Ok), "okButton")->setDefault(true);
    // Enter saves, whichever button has the focus.
    Named(m_buttons->button(QDialogButtonBox::Cancel), "cancelButton")->setAutoDefault(false);
    // The button column spans rows 1 to 7 beside the fields, and only column 0 stretches when the
    // dialog grows.
    grid->addWidget(m_buttons, 1, 2, 7, 1);
    grid->setColumnStretch(0, 1);

    connect(m_buttons, &QDialogButtonBox::accepted, this, &CSettings::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &CSettings::reject);
    // Only a choice of the user previews, not the filling at initialisation.
    connect(m_unit, &QComboBox::activated, this, &CSettings::UnitChosen);
    // A failure while re-showing the thickness is caught through GuardedSlot with the dialog
    // caption, as UnitChosen does with GuardedCall.
    connect(m_precision, &QComboBox::activated, this,
            GuardedSlot(ErrorCaptions::Dialog, this, &CSettings::ShowSawThickness));
}

void CSettings::ApplyTexts()
{
    m_currencyLabel->setText(UiText(LangText(T_CURRENCY_LABEL)));
    m_unitLabel->setText(UiText(LangText(T_LENGTH_UNIT_LABEL)));
    m_precisionLabel->setText(UiText(LangText(T_PRECISION_LABEL)));
    m_sawLabel->setText(UiText(LangText(T_SAW_THICKNESS_LABEL)));
    m_buttons->button(QDialogButtonBox::Ok)->setText(UiText(kOkText));
    m_buttons->button(QDialogButtonBox::Cancel)->setText(UiText(kCancelText));
}

void CSettings::OnInit()
{
    m_unit->setCurrentIndex(LengthUnit);
    m_precision->setCurrentIndex(Precision);
    // Left enabled at opening whatever the unit; the first choice of a unit sets it.
    m_precision->setEnabled(true);
    m_currency->setText(FromWindows1252(Currency));
    // Remembers the shown text and the exact SawThickness, so Save can tell whether the user
    // changed the field.
    ShowStoredValue(m_saw, QString::fromStdString(LengthToText(SawThickness, LengthUnit, Precision, false)), SawThickness);
    m_sawUnit->setText(UiText(UnitLabel(LengthUnit)));
}

void CSettings::OnOK()
{
    // The signal is emitted only after Save and EndDialog, so receivers run once the new values
    // have gone to SaveSettings.
    Save();
    EndDialog();
    emit settingsChanged();
}

void CSettings::UnitChosen()
{
    GuardedCall(ErrorCaptions::Dialog, [this] {
        // currentIndex is -1 when nothing is selected; it is clamped to 0.
        const int unit = std::max(0, m_unit->currentIndex());
        // Precision applies only to the decimal units 0 to 5; for example, unit 6 greys the
        // precision list out.
        m_precision->setEnabled(unit <= kLastDecimalUnit);
        m_sawUnit->setText(UiText(UnitLabel(unit)));
        // Whatever was typed into the thickness field is replaced by the stored value in the newly
        // chosen unit.
        ShowSawThickness();
    });
}

void CSettings::ShowSawThickness()
{
    const int unit = std::max(0, m_unit->currentIndex());
    const int precision = std::max(0, m_precision->currentIndex());
    ShowStoredValue(m_saw, QString::fromStdString(LengthToText(SawThickness, unit, precision, false)), SawThickness);
}

void CSettings::Save()
{
    // Stays empty while the field still shows the program's text, so SaveSettings receives typed
    // text only when the user edited it.
    std::optional<std::string> typedSawThickness;
    if (!UntouchedValue(m_saw)) {
        typedSawThickness = m_saw->text().left(static_cast<int>(kSawThicknessTextMaxLength)).toStdString();
    }
    // The currency is cut to kCurrencyMaxLength characters before conversion to Windows-1252,
    // matching the edit's own limit.
    SaveSettings(std::max(0, m_unit->currentIndex()), std::max(0, m_precision->currentIndex()),
                 ToWindows1252(m_currency->text().left(static_cast<int>(kCurrencyMaxLength))), typedSawThickness);
}
