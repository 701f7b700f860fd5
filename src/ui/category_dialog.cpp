/*
 * A dialog that shows the items of one category, adds items and removes the selected one; its kind
 * picks the material texts, the color texts or the first set. The constructor loads the items into
 * m_items and builds the widgets, and OnInit fills the sorted list box from that set. Add and
 * remove go through AddCategoryItem and RemoveCategoryItem, which change the file and m_items. The
 * dialog then updates the list box to match and emits categoryChanged. GuardedCall shows errors
 * after the catch blocks have brought m_items back in line with the file.
 */
#include "ui/category_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/program_files.h"
#include "core/texts.h"
#include "inventory/inventory_data.h"
#include "qtcore/windows1252.h"
#include "ui/controls.h"
#include "ui/guarded_call.h"

namespace {

const CATEGORY_TEXTS& TextsOf(CategoryKind kind)
{
    switch (kind) {
    // Material and color have their own texts; every other kind uses the first entry.
    case CategoryKind::Material: return kCategoryTexts[1];
    case CategoryKind::Color: return kCategoryTexts[2];
    default: return kCategoryTexts[0];
    }
}

// The longest item text the add field takes.
constexpr int kItemMaxLength = 63;

} // namespace

CCategory::CCategory(const CInventoryData& inventory, CategoryKind kind, QWidget* parent)
    : CDialogBox(parent, LangText(TextsOf(kind).caption)), m_inventory(inventory), m_kind(kind)
{
    LoadCategory(m_kind, m_items);
    BuildForm();
    ApplyTexts();
}

void CCategory::BuildForm()
{
    setObjectName(QStringLiteral("categoryDialog"));
    auto* layout = new QVBoxLayout(this);

    m_addGroup = Named(new QGroupBox(this), "addGroup");
    auto* addRow = new QHBoxLayout(m_addGroup);
    m_itemEdit = Named(new QLineEdit(m_addGroup), "itemEdit");
    // The edit refuses longer input, and AddItem cuts the text to the same length again.
    m_itemEdit->setMaxLength(kItemMaxLength);
    addRow->addWidget(m_itemEdit, 1);
    m_add = NewFormButton(m_addGroup, "addButton", "");
    addRow->addWidget(m_add);
    layout->addWidget(m_addGroup);

    m_viewGroup = Named(new QGroupBox(this), "viewGroup");
    auto* viewColumn = new QVBoxLayout(m_viewGroup);
    m_list = Named(new QListWidget(m_viewGroup), "itemList");
    m_list->setSortingEnabled(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setMinimumSize(280, 220);
    viewColumn->addWidget(m_list);
    m_remove = NewFormButton(m_viewGroup, "removeButton", "");
    viewColumn->addWidget(m_remove, 0, Qt::AlignRight);
    layout->addWidget(m_viewGroup, 1);

    connect(m_add, &QPushButton::clicked, this, &CCategory::AddItem);
    connect(m_remove, &QPushButton::clicked, this, &CCategory::RemoveSelectedItem);
    // Keeps the remove button enabled only while an item is selected.
    connect(m_list, &QListWidget::itemSelectionChanged, this,
            [this] { m_remove->setEnabled(!m_list->selectedItems().isEmpty()); });
}

void CCategory::ApplyTexts()
{
    const CATEGORY_TEXTS& texts = TextsOf(m_kind);
    m_addGroup->setTitle(UiText(LangText(texts.addGroup)));
    m_add->setText(UiText(LangText(T_BUTTON_ADD)));
    m_viewGroup->setTitle(UiText(LangText(texts.viewGroup)));
    m_remove->setText(UiText(LangText(texts.removeButton)));
}

void CCategory::OnInit()
{
    FillList();
    // Nothing is selected after filling, so the button starts disabled.
    m_remove->setEnabled(false);
}

void CCategory::FillList()
{
    m_list->clear();
    for (const std::string& item : m_items) {
        m_list->addItem(FromWindows1252(item));
    }
}

void CCategory::AddItem()
{
    GuardedCall(ErrorCaptions::Dialog, [this] {
        // The text is cut to kItemMaxLength characters before it is converted to Windows-1252
        // bytes.
        std::string item = ToWindows1252(m_itemEdit->text().left(kItemMaxLength));
        bool added = false;
        try {
            added = AddCategoryItem(m_kind, m_items, item);
        } catch (...) {
            // The file keeps its old list: so do the set and the list box.
            MakeItemText(item);
            m_items.erase(item);
            throw;
        }
        if (!added) {
            // When AddCategoryItem reports false, the list box and the listeners are left alone.
            return;
        }
        // The edit keeps its text.
        MakeItemText(item);
        // Sorting is on, so the new entry takes its sorted place.
        m_list->addItem(FromWindows1252(item));
        emit categoryChanged(m_kind);
    });
}

void CCategory::RemoveSelectedItem()
{
    GuardedCall(ErrorCaptions::Dialog, [this] {
        const QList<QListWidgetItem*> selected = m_list->selectedItems();
        if (selected.isEmpty()) {
            return;
        }
        const std::string item = ToWindows1252(selected.first()->text());
        bool removed = false;
        try {
            removed = RemoveCategoryItem(m_kind, m_items, item, m_inventory);
        } catch (...) {
            // A used item is refused before anything changes; a file that could not be
            // written keeps the item, and so does the set.
            m_items.insert(item);
            throw;
        }
        if (!removed) {
            return;
        }
        // takeItem hands the item over to the caller, so it is deleted here to free it.
        delete m_list->takeItem(m_list->row(selected.first()));
        m_list->clearSelection();
        m_remove->setEnabled(false);
        // Listeners hear of the change only once the list box matches the set.
        emit categoryChanged(m_kind);
    });
}
