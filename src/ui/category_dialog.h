#pragma once

#include "inventory/category.h"
#include "ui/dialog_box.h"

class CInventoryData;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// The dialog of one category list (profile codes, materials or colors): adds items and
// removes those no type of bar uses. Every change is saved to the category file at once and
// announced (categoryChanged). Enter and Escape do nothing; the close box ends it.
class CCategory : public CDialogBox {
    Q_OBJECT
public:
    // Loads the kind's file; raises "Category file could not be opened!" or "There are too
    // many items in a category!", so a list that cannot be read is never shown.
    CCategory(const CInventoryData& inventory, CategoryKind kind, QWidget* parent);

    const CategorySet& Items() const { return m_items; }

signals:
    void categoryChanged(CategoryKind kind);

protected:
    void OnInit() override;
    void OnOK() override {}
    void OnCancel() override {}

private slots:
    void AddItem();
    void RemoveSelectedItem();

private:
    void BuildForm();
    void ApplyTexts();
    void FillList();

    const CInventoryData& m_inventory;
    CategoryKind m_kind;
    CategorySet m_items;
    QGroupBox* m_addGroup = nullptr;
    QLineEdit* m_itemEdit = nullptr;
    QPushButton* m_add = nullptr;
    QGroupBox* m_viewGroup = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_remove = nullptr;
};
