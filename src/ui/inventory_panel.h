#pragma once

#include "inventory/bar.h"
#include "ui/dialog_box.h"
#include "ui/panel.h"
#include "ui/type_of_bar_fields.h"

class CGlobalData;
class CStockListView;
class CTypesOfBarsListView;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The form below the lists of the inventory panel: the selected type of bar with its price
// and lengths to update, and the length and quantity of stock bars to add, update or
// remove. It knows the lists only through the signals it sends.
class CUpdateTypeOfBarDialog : public CPanelForm {
    Q_OBJECT
public:
    CUpdateTypeOfBarDialog(CGlobalData& data, QWidget* parent);

    // The type at `row` (labels, price and lengths), or nothing for -1; the bar fields are
    // emptied either way.
    void ShowType(int row);
    // The length and quantity of a stock entry; an all-zero bar (or quantity 0) empties them.
    void ShowBar(const BAR& bar);
    void ClearBarFields();
    // Currency and unit labels again, and the shown type in the new unit.
    void OnSettingsChanged();

signals:
    void updateTypeOfBar(TYPE_OF_BAR& record);
    void addBars(BAR& bar);
    void setBarQuantity(BAR& bar);
    void removeBar();
    void importStock();
    void exportStock();

private:
    void BuildForm();
    void ApplyTexts();
    BAR ReadBarFields() const;
    void OnUpdateType();
    void OnAdd();
    void OnUpdateBar();
    void OnRemove();

    CGlobalData& m_data;
    int m_shownType = -1;
    QGroupBox* m_selectedGroup = nullptr;
    // The captions and the texts of the selected type: profile code, material, color.
    CSelectedTypeLabels m_selected;
    QGroupBox* m_updateGroup = nullptr;
    CTypeOfBarFields m_fields;
    QPushButton* m_updateType = nullptr;
    QGroupBox* m_stockGroup = nullptr;
    QLabel* m_lengthLabel = nullptr;
    QLineEdit* m_length = nullptr;
    QLabel* m_lengthUnit = nullptr;
    QLabel* m_quantityLabel = nullptr;
    QLineEdit* m_quantity = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_updateBar = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_importCsv = nullptr;
    QPushButton* m_exportCsv = nullptr;
};

// The inventory panel: the list of the types of bars at the left, the stock of the selected
// type beside it, the form below both.
class CPanelStock : public CPanel {
    Q_OBJECT
public:
    CPanelStock(CGlobalData& data, QWidget* parent);
    ~CPanelStock() override;
    PanelKind Kind() const override { return PanelKind::Inventory; }
    void OnSettingsChanged() override;

    CTypesOfBarsListView* TypesList() const { return m_types; }
    CStockListView* StockList() const { return m_stock; }
    CUpdateTypeOfBarDialog* Form() const { return m_form; }

    // Width of the stock list, wider where its titles need it, and the gap between the
    // lists, in pixels.
    static constexpr int kStockListWidth = 150;
    static constexpr int kListGap = 5;
    static constexpr int kMinimumListsHeight = 120;

    // The whole form and a few rows of both lists; the window keeps at least this much.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int StockListWidth() const;
    void SelectType(int row);
    void ShowSelectedBar(int row);
    // Each does nothing when no row is selected.
    void UpdateSelectedType(TYPE_OF_BAR& record);
    void AddBars(BAR& bar);
    void SetBarQuantity(BAR& bar);
    void RemoveBar();
    void ImportStock();
    void DoLayout();

    CGlobalData& m_data;
    CTypesOfBarsListView* m_types;
    CStockListView* m_stock;
    CUpdateTypeOfBarDialog* m_form;
};
