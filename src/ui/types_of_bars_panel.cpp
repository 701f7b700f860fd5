/*
 * Builds and runs the types-of-bars panel: a list of every type of bar above, and a form below it
 * that composes a new type and removes the selected one. The form fills three drop-downs from the
 * category files through Load. OnAdd reads the chosen items and the price and length edits,
 * creates a stock file, inserts the record through the list's model and emits typeOfBarAdded.
 * OnRemove only clears the shown names and emits removeSelected. The panel's RemoveSelected then
 * deletes the selected type and its stock file. Slots are connected through GuardedSlot or
 * GuardedCall with an error caption kind rather than directly.
 */
#include "ui/types_of_bars_panel.h"

#include <filesystem>
#include <optional>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/exception.h"
#include "core/main_title.h"
#include "core/platform.h"
#include "core/program_files.h"
#include "core/texts.h"
#include "job/global_data.h"
#include "ui/guarded_call.h"
#include "ui/controls.h"
#include "ui/list_views.h"

CAddRemoveTypeOfBarDialog::CAddRemoveTypeOfBarDialog(CGlobalData& data, CTypesOfBarsModel& types, QWidget* parent)
    : CPanelForm(parent), m_data(data), m_types(types)
{
    // The kinds are set before BuildForm and ApplyTexts. Index 0, 1 and 2 must stay profile code,
    // material and color, because comboNames, the label texts, the empty-list messages and the
    // record fields in OnAdd all use that order.
    m_categories[0].kind = CategoryKind::ProfileCode;
    m_categories[1].kind = CategoryKind::Material;
    m_categories[2].kind = CategoryKind::Color;
    BuildForm();
    ApplyTexts();
}

void CAddRemoveTypeOfBarDialog::BuildForm()
{
    setObjectName(QStringLiteral("typeOfBarForm"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);

    // Row 0 holds the three captioned combos across six columns. m_fields fills four rows starting
    // at row 1. The Add button goes in row 4, columns 4 and 5, which is the last of those field
    // rows.
    m_addGroup = Named(new QGroupBox(this), "addGroup");
    auto* grid = new QGridLayout(m_addGroup);
    const char* comboNames[] = {"profileCodeCombo", "materialCombo", "colorCombo"};
    auto* combos = new QHBoxLayout;
    for (int index = 0; index < 3; ++index) {
        CATEGORY_LIST& list = m_categories[static_cast<std::size_t>(index)];
        list.combo = Named(new QComboBox(m_addGroup), comboNames[index]);
        // Keeps each combo at least 12 characters wide however short its items are.
        list.combo->setMinimumContentsLength(12);
        // The wrapper is what Load fills with texts and positions, and what ChosenItem reads the
        // selected entry's data from.
        list.control.Attach(list.combo);
        auto* column = new QVBoxLayout;
        m_comboLabels[index] = NewFormLabel(m_addGroup, "");
        column->addWidget(m_comboLabels[index]);
        column->addWidget(list.combo);
        combos->addLayout(column, 1);
    }
    grid->addLayout(combos, 0, 0, 1, 6);
    m_fields.Build(m_addGroup, grid, 1);
    m_add = NewFormButton(m_addGroup, "addButton", "");
    grid->addWidget(m_add, 4, 4, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    // With stretch factors 3 and 1, the add group takes three quarters of any spare width and the
    // remove group one quarter.
    layout->addWidget(m_addGroup, 3);

    m_removeGroup = Named(new QGroupBox(this), "removeGroup");
    auto* removeGrid = new QGridLayout(m_removeGroup);
    m_selected.Build(m_removeGroup, removeGrid);
    m_remove = NewFormButton(m_removeGroup, "removeButton", "");
    // Rows 0 to 2 hold the selected type's captions and values; stretching row 3 pushes the Remove
    // button to the bottom of the group.
    removeGrid->setRowStretch(3, 1);
    removeGrid->addWidget(m_remove, 4, 1, Qt::AlignRight);
    removeGrid->setColumnStretch(1, 1);
    layout->addWidget(m_removeGroup, 1);

    // OnAdd raises with KX_RAISE and rethrows insert errors, so both buttons are connected through
    // GuardedSlot with the Dialog caption.
    connect(m_add, &QPushButton::clicked, this, GuardedSlot(ErrorCaptions::Dialog, this, &CAddRemoveTypeOfBarDialog::OnAdd));
    connect(m_remove, &QPushButton::clicked, this,
            GuardedSlot(ErrorCaptions::Dialog, this, &CAddRemoveTypeOfBarDialog::OnRemove));
}

void CAddRemoveTypeOfBarDialog::ApplyTexts()
{
    const char* const labels[] = {LangText(T_TOB_PROFILE_CODE_LABEL), LangText(T_TOB_MATERIAL_LABEL),
                                  LangText(T_TOB_COLOR_LABEL)};
    m_addGroup->setTitle(UiText(LangText(T_TOB_ADD_GROUP)));
    for (int index = 0; index < 3; ++index) {
        m_comboLabels[index]->setText(UiText(labels[index]));
    }
    m_fields.ApplyTexts();
    m_add->setText(UiText(LangText(T_BUTTON_ADD)));
    m_selected.ApplyTexts();
    m_removeGroup->setTitle(UiText(LangText(T_TOB_REMOVE_GROUP)));
    m_remove->setText(UiText(LangText(T_BUTTON_REMOVE)));
}

// The FILL guard's destructor runs whether LoadCategory returns or throws, so the combo is rebuilt
// from whatever items holds by then. Each entry carries its index in items, and then the combo is
// sorted by text, so the data still points at the right item. For example, items {RED, BLUE} show
// as BLUE(1), RED(0), with BLUE current. An empty list leaves no current entry (-1).
void CAddRemoveTypeOfBarDialog::Load(CATEGORY_LIST& list)
{
    // The drop-down list follows what was read even when reading fails half-way.
    struct FILL {
        CATEGORY_LIST& list;
        ~FILL()
        {
            list.control.Clear();
            for (std::size_t position = 0; position < list.items.size(); ++position) {
                list.control.AddString(list.items[position], static_cast<std::uint32_t>(position));
            }
            list.combo->model()->sort(0);
            list.combo->setCurrentIndex(list.items.empty() ? -1 : 0);
        }
    } fill{list};
    LoadCategory(list.kind, list.items);
}

// Loads in the order profile code, material, color. An exception from one list leaves the loop, so
// the later lists keep their old contents.
void CAddRemoveTypeOfBarDialog::LoadCategories()
{
    for (CATEGORY_LIST& list : m_categories) {
        Load(list);
    }
}

// Only the list of the matching kind is loaded again; a kind matching none changes nothing.
void CAddRemoveTypeOfBarDialog::ReloadCategory(CategoryKind kind)
{
    for (CATEGORY_LIST& list : m_categories) {
        if (list.kind == kind) {
            Load(list);
        }
    }
}

// Maps the selected entry's stored position back into items. With no selection or an out-of-range
// position, the first item is returned. items must not be empty; OnAdd raises for an empty list
// before calling this.
std::string CAddRemoveTypeOfBarDialog::ChosenItem(const CATEGORY_LIST& list) const
{
    const std::optional<std::uint32_t> position = list.control.GetSelectedData();
    if (!position || *position >= list.items.size()) {
        return list.items.front();
    }
    return list.items[*position];
}

// A negative row leaves the type default-constructed, and Show receives that in place of a stored
// type.
void CAddRemoveTypeOfBarDialog::ShowSelectedType(int row)
{
    TYPE_OF_BAR type;
    if (row >= 0) {
        type = m_data.GetTypeOfBar(row);
    }
    m_selected.Show(type);
}

void CAddRemoveTypeOfBarDialog::OnAdd()
{
    // Every category must hold at least one item. They are checked in profile code, material,
    // color order, and the first empty one raises its message before anything is read.
    const char* emptyMessages[] = {LangText(T_NO_PROFILE_CODES), LangText(T_NO_MATERIALS), LangText(T_NO_COLORS)};
    for (std::size_t index = 0; index < m_categories.size(); ++index) {
        if (m_categories[index].items.empty()) {
            KX_RAISE(emptyMessages[index]);
        }
    }
    TYPE_OF_BAR record;
    record.profileCode = ChosenItem(m_categories[0]);
    record.material = ChosenItem(m_categories[1]);
    record.color = ChosenItem(m_categories[2]);
    // Read raises on a bad price length or bad lengths before the stock file is created, so a
    // refused entry leaves no file on disk.
    m_fields.Read(record);

    // The stock file name must be in the record before insertion. The catch below deletes the file
    // again when the insert stores nothing.
    record.stockFile = CInventoryData::CreateStockFile();
    // Counting before and after the insert tells an insert that stored the type but failed
    // afterwards from one that was refused outright.
    const int before = m_data.CountTypesOfBars();
    try {
        m_types.InsertTypeOfBar(record);
    } catch (...) {
        if (m_data.CountTypesOfBars() > before) {
            // Held in memory but the bar manager file was not written: the list shows it.
            emit typeOfBarAdded();
        } else {
            // A type refused as a duplicate leaves no stray stock file behind.
            std::error_code ignored;
            std::filesystem::remove(ProgramFilePath("", record.stockFile), ignored);
        }
        // Rethrown in both branches, so the guarded slot still receives the error.
        throw;
    }
    // The edits keep their texts, so that similar types can be added one after the other.
    emit typeOfBarAdded();
}

void CAddRemoveTypeOfBarDialog::OnRemove()
{
    // The names are cleared here; the removal itself is left to the panel, which holds the list
    // and its selection.
    ShowSelectedType(-1);
    emit removeSelected();
}

// m_types must be built before m_form, because the form takes the list's model by reference. The
// member declaration order (m_data, m_types, m_form) gives that order.
CPanelAddTypeOfBar::CPanelAddTypeOfBar(CGlobalData& data, QWidget* parent)
    : CPanel(parent),
      m_data(data),
      m_types(new CTypesOfBarsListView(data, this)),
      m_form(new CAddRemoveTypeOfBarDialog(data, *m_types->Model(), this))
{
    setObjectName(QStringLiteral("typesOfBarsPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_types, 1);
    m_form->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->addWidget(m_form);

    // An unreadable category file raises here and leaves the constructor by exception.
    m_form->LoadCategories();

    // Every selection change shows that row's names; a row of -1 empties them.
    connect(m_types, &CListView::selectedRowChanged, this, [this](int row) {
        GuardedCall(ErrorCaptions::Window, [this, row] { m_form->ShowSelectedType(row); });
    });
    connect(m_form, &CAddRemoveTypeOfBarDialog::typeOfBarAdded, this, &CPanelAddTypeOfBar::OnTypeOfBarAdded);
    connect(m_form, &CAddRemoveTypeOfBarDialog::removeSelected, this, &CPanelAddTypeOfBar::RemoveSelected);
    SetMainTitle(LangText(T_PANEL_TYPES_OF_BARS), "");
}

void CPanelAddTypeOfBar::OnCategoryChanged(CategoryKind kind)
{
    GuardedCall(ErrorCaptions::Window, [this, kind] { m_form->ReloadCategory(kind); });
}

void CPanelAddTypeOfBar::OnTypeOfBarAdded()
{
    // Scrolls to the last row, then shows the names of whatever row is selected now; -1 gives
    // empty names.
    m_types->scrollToBottom();
    m_form->ShowSelectedType(m_types->GetSelected());
}

void CPanelAddTypeOfBar::RemoveSelected()
{
    const int row = m_types->GetSelected();
    // Without a selection nothing is asked and nothing is removed.
    if (row < 0) {
        return;
    }
    // Only a stock file of this type's own goes with it; a name that is none (another data
    // file, a name two types share) is left alone.
    const std::optional<std::string> stockPath = m_data.StockFilePath(row);
    // The question is asked only when a stock path is returned and the file's size is not 0. Any
    // answer but Yes returns with nothing removed. A zero-size stock file is removed without
    // asking.
    if (stockPath && FileSize(*stockPath) != 0 &&
        Platform().ShowMessage(LangText(T_ASK_REMOVE_STOCKED_TYPE), LangText(T_QUESTION), MessageIcon::Question,
                               MessageButtons::YesNo) != MessageAnswer::Yes) {
        return;
    }
    // The type goes first: should the bar manager file not be written, the type is still
    // stored on disk and keeps its stock file.
    try {
        m_types->Model()->RemoveTypeOfBar(row);
    } catch (...) {
        // The selection is cleared on failure as well. The stock file stays, because the type may
        // still be stored.
        m_types->clearSelection();
        throw;
    }
    m_types->clearSelection();
    // The stock file is deleted only after the type is gone. A failed delete is ignored through
    // the error_code.
    if (stockPath) {
        std::error_code ignored;
        std::filesystem::remove(*stockPath, ignored);
    }
    m_form->ShowSelectedType(-1);
}

void CPanelAddTypeOfBar::OnSettingsChanged()
{
    // After a settings change, the currency and unit labels of the form and the list's column
    // headers are set again.
    m_form->SetUnitLabels();
    m_types->SetColumnHeaders();
}
