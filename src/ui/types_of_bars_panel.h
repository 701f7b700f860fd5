#pragma once

#include <array>

#include "inventory/category.h"
#include "ui/controls.h"
#include "ui/dialog_box.h"
#include "ui/panel.h"
#include "ui/type_of_bar_fields.h"

class CGlobalData;
class CTypesOfBarsListView;
class CTypesOfBarsModel;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// The form below the list of types of bars: a new type of bar composed from the three
// category lists, its price and lengths, and the removal of the selected type. Each
// drop-down list shows its items sorted; an entry carries the item's position in the list
// loaded from the category file, and the chosen item is taken from that list.
class CAddRemoveTypeOfBarDialog : public CPanelForm {
    Q_OBJECT
public:
    // New types go into the store through the model of the list.
    CAddRemoveTypeOfBarDialog(CGlobalData& data, CTypesOfBarsModel& types, QWidget* parent);

    // Loads the three category files (first item of each list selected); raises the
    // category errors.
    void LoadCategories();
    // Loads the list of that kind again.
    void ReloadCategory(CategoryKind kind);
    // The selected type's profile code, material and color; -1 empties them.
    void ShowSelectedType(int row);
    void SetUnitLabels() { m_fields.SetUnitLabels(); }

signals:
    // A new type of bar was stored.
    void typeOfBarAdded();
    void removeSelected();

private:
    struct CATEGORY_LIST {
        CategoryKind kind;
        CategorySequence items;
        CComboBoxCtrl control;
        QComboBox* combo = nullptr;
    };

    void BuildForm();
    void ApplyTexts();
    void Load(CATEGORY_LIST& list);
    // The item of the chosen entry of a drop-down list.
    std::string ChosenItem(const CATEGORY_LIST& list) const;
    void OnAdd();
    void OnRemove();

    CGlobalData& m_data;
    CTypesOfBarsModel& m_types;
    std::array<CATEGORY_LIST, 3> m_categories;
    QGroupBox* m_addGroup = nullptr;
    QLabel* m_comboLabels[3] = {};
    CTypeOfBarFields m_fields;
    QPushButton* m_add = nullptr;
    QGroupBox* m_removeGroup = nullptr;
    // The captions and the texts of the selected type: profile code, material, color.
    CSelectedTypeLabels m_selected;
    QPushButton* m_remove = nullptr;
};

// The types-of-bars panel: the list of every type of bar above, the form below it.
class CPanelAddTypeOfBar : public CPanel {
    Q_OBJECT
public:
    // Raises the category errors when a category file cannot be read.
    CPanelAddTypeOfBar(CGlobalData& data, QWidget* parent);
    PanelKind Kind() const override { return PanelKind::TypesOfBars; }
    void OnSettingsChanged() override;
    void OnCategoryChanged(CategoryKind kind) override;

    CTypesOfBarsListView* TypesList() const { return m_types; }
    CAddRemoveTypeOfBarDialog* Form() const { return m_form; }

private:
    void OnTypeOfBarAdded();
    // Removes the selected type of bar with its stock file, asking first when the stock
    // file holds bars.
    void RemoveSelected();

    CGlobalData& m_data;
    CTypesOfBarsListView* m_types;
    CAddRemoveTypeOfBarDialog* m_form;
};
