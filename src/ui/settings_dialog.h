#pragma once

#include "ui/dialog_box.h"

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;

// The settings dialog: currency, length unit, precision and saw thickness. OK stores them
// and announces it (settingsChanged), so that whatever shows lengths and prices takes the
// new unit and currency at once; Cancel stores nothing.
class CSettings : public CDialogBox {
    Q_OBJECT
public:
    explicit CSettings(QWidget* parent);

signals:
    void settingsChanged();

protected:
    void OnInit() override;
    void OnOK() override;

private slots:
    void UnitChosen();

private:
    void BuildForm();
    void ApplyTexts();
    // The saved saw thickness in the unit and precision chosen in the lists; what was typed
    // into the field is replaced.
    void ShowSawThickness();
    void Save();

    QLabel* m_currencyLabel = nullptr;
    QLineEdit* m_currency = nullptr;
    QLabel* m_unitLabel = nullptr;
    QComboBox* m_unit = nullptr;
    QLabel* m_precisionLabel = nullptr;
    QComboBox* m_precision = nullptr;
    QLabel* m_sawLabel = nullptr;
    QLineEdit* m_saw = nullptr;
    QLabel* m_sawUnit = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};
