/*
 * Shows the list of bar types and the stock list of the chosen type side by side, with a form
 * below them for editing that type and its stock bars. The form only reads its fields and emits
 * signals. The panel connects those signals in its constructor and applies each change to the list
 * models, so the form never touches the lists itself. Choosing a type fills the form and switches
 * the stock list to that type; choosing a stock row copies its length and quantity into the form.
 */
#include "ui/inventory_panel.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/length.h"
#include "core/main_title.h"
#include "core/settings.h"
#include "core/texts.h"
#include "job/global_data.h"
#include "ui/guarded_call.h"
#include "ui/controls.h"
#include "ui/list_views.h"
#include "ui/stock_csv_commands.h"
#include "ui/stored_value_edit.h"

namespace {

// The decimal integer at the start of the quantity field: leading white space, an optional
// sign, then digits up to the first other character; 0 without digits. Values beyond the
// 32-bit range are held at its ends.
std::int32_t QuantityFromText(const std::string& text)
{
    // strtoll reports out-of-range input as its own limits, and clamping those gives the 32-bit
    // ends. So " 12 bars" gives 12, "-5" gives -5, "abc" gives 0 and "99999999999" gives
    // 2147483647.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<std::int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

} // namespace

// Texts come after the form is built because ApplyTexts writes into its widgets; OnSettingsChanged
// then sets the unit labels from the current settings.
CUpdateTypeOfBarDialog::CUpdateTypeOfBarDialog(CGlobalData& data, QWidget* parent) : CPanelForm(parent), m_data(data)
{
    BuildForm();
    ApplyTexts();
    OnSettingsChanged();
}

void CUpdateTypeOfBarDialog::BuildForm()
{
    setObjectName(QStringLiteral("inventoryForm"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);

    m_selectedGroup = Named(new QGroupBox(this), "selectedGroup");
    auto* selectedGrid = new QGridLayout(m_selectedGroup);
    m_selected.Build(m_selectedGroup, selectedGrid);
    selectedGrid->setRowStretch(3, 1);
    selectedGrid->setColumnStretch(1, 1);
    layout->addWidget(m_selectedGroup, 2);

    m_updateGroup = Named(new QGroupBox(this), "updateGroup");
    auto* updateGrid = new QGridLayout(m_updateGroup);
    m_fields.Build(m_updateGroup, updateGrid, 0);
    m_updateType = NewFormButton(m_updateGroup, "updateTypeButton", "");
    updateGrid->addWidget(m_updateType, 3, 4, 1, 2);
    updateGrid->setColumnStretch(1, 1);
    updateGrid->setColumnStretch(4, 1);
    layout->addWidget(m_updateGroup, 4);

    m_stockGroup = Named(new QGroupBox(this), "stockGroup");
    auto* stockGrid = new QGridLayout(m_stockGroup);
    m_lengthLabel = NewFormLabel(m_stockGroup, "");
    stockGrid->addWidget(m_lengthLabel, 0, 0);
    m_length = NewFormEdit(m_stockGroup, "lengthEdit", 255);
    stockGrid->addWidget(m_length, 0, 1);
    m_lengthUnit = NewFormLabel(m_stockGroup, "", "lengthUnit");
    // The unit label is kept at least as wide as "ft/in" plus 4 pixels, so switching the length
    // unit does not shift the edit beside it.
    m_lengthUnit->setMinimumWidth(m_lengthUnit->fontMetrics().horizontalAdvance(QStringLiteral("ft/in")) + 4);
    stockGrid->addWidget(m_lengthUnit, 0, 2);
    m_quantityLabel = NewFormLabel(m_stockGroup, "");
    stockGrid->addWidget(m_quantityLabel, 1, 0);
    m_quantity = NewFormEdit(m_stockGroup, "quantityEdit", 255);
    stockGrid->addWidget(m_quantity, 1, 1);
    auto* buttons = new QHBoxLayout;
    m_add = NewFormButton(m_stockGroup, "addButton", "");
    m_updateBar = NewFormButton(m_stockGroup, "updateBarButton", "");
    m_remove = NewFormButton(m_stockGroup, "removeButton", "");
    buttons->addWidget(m_add);
    buttons->addWidget(m_updateBar);
    buttons->addWidget(m_remove);
    auto* csvButtons = new QHBoxLayout;
    m_importCsv = NewFormButton(m_stockGroup, "importStockCsvButton", "");
    m_exportCsv = NewFormButton(m_stockGroup, "exportStockCsvButton", "");
    csvButtons->addWidget(m_importCsv);
    csvButtons->addWidget(m_exportCsv);
    // The empty stretching row 2 pushes both button rows to the bottom of the stock group.
    stockGrid->setRowStretch(2, 1);
    stockGrid->addLayout(buttons, 3, 0, 1, 3);
    stockGrid->addLayout(csvButtons, 4, 0, 1, 3);
    stockGrid->setColumnStretch(1, 1);
    // The three groups take extra width in the ratio 2 : 4 : 3.
    layout->addWidget(m_stockGroup, 3);

    // The edit buttons run their handlers through GuardedSlot. The CSV buttons only forward their
    // clicks as the form's own signals, and the panel guards the work when it handles them.
    connect(m_updateType, &QPushButton::clicked, this,
            GuardedSlot(ErrorCaptions::Dialog, this, &CUpdateTypeOfBarDialog::OnUpdateType));
    connect(m_add, &QPushButton::clicked, this, GuardedSlot(ErrorCaptions::Dialog, this, &CUpdateTypeOfBarDialog::OnAdd));
    connect(m_updateBar, &QPushButton::clicked, this,
            GuardedSlot(ErrorCaptions::Dialog, this, &CUpdateTypeOfBarDialog::OnUpdateBar));
    connect(m_remove, &QPushButton::clicked, this,
            GuardedSlot(ErrorCaptions::Dialog, this, &CUpdateTypeOfBarDialog::OnRemove));
    connect(m_importCsv, &QPushButton::clicked, this, &CUpdateTypeOfBarDialog::importStock);
    connect(m_exportCsv, &QPushButton::clicked, this, &CUpdateTypeOfBarDialog::exportStock);
}

void CUpdateTypeOfBarDialog::ApplyTexts()
{
    m_selectedGroup->setTitle(UiText(LangText(T_TOB_SELECTED_GROUP)));
    m_selected.ApplyTexts();
    m_updateGroup->setTitle(UiText(LangText(T_TOB_UPDATE_GROUP)));
    m_fields.ApplyTexts();
    m_updateType->setText(UiText(LangText(T_BUTTON_UPDATE)));
    m_stockGroup->setTitle(UiText(LangText(T_STOCK_GROUP)));
    m_lengthLabel->setText(UiText(LangText(T_STOCK_LENGTH_LABEL)));
    m_quantityLabel->setText(UiText(LangText(T_STOCK_QUANTITY_LABEL)));
    m_add->setText(UiText(LangText(T_BUTTON_ADD)));
    m_updateBar->setText(UiText(LangText(T_BUTTON_UPDATE)));
    m_remove->setText(UiText(LangText(T_BUTTON_REMOVE)));
    m_importCsv->setText(UiText(LangText(T_IMPORT_STOCK_CSV)));
    m_exportCsv->setText(UiText(LangText(T_EXPORT_STOCK_CSV)));
}

void CUpdateTypeOfBarDialog::ShowType(int row)
{
    // The shown row is dropped before the type is read, so if reading fails, OnSettingsChanged
    // will not refill the fields from a stale row.
    m_shownType = -1;
    if (row < 0) {
        m_selected.Show(TYPE_OF_BAR{});
        m_fields.Clear();
    } else {
        const TYPE_OF_BAR type = m_data.GetTypeOfBar(row);
        m_selected.Show(type);
        m_fields.Show(type);
        m_shownType = row;
    }
    // The stock fields are emptied in both branches, so bar values of one type never stay beside
    // another.
    ClearBarFields();
}

void CUpdateTypeOfBarDialog::ShowBar(const BAR& bar)
{
    // Only the quantity decides: a bar with quantity 0 empties both fields even when its length is
    // set.
    if (bar.quantity == 0) {
        ClearBarFields();
        return;
    }
    ShowStoredLength(m_length, bar.length);
    m_quantity->setText(QString::number(bar.quantity));
}

void CUpdateTypeOfBarDialog::ClearBarFields()
{
    ClearStoredValue(m_length);
    m_quantity->clear();
}

void CUpdateTypeOfBarDialog::OnSettingsChanged()
{
    m_fields.SetUnitLabels();
    m_lengthUnit->setText(UiText(UnitLabel(LengthUnit)));
    // The row is checked against the current count because the type list may have shrunk since it
    // was shown. The fields are refilled in the new unit, while the selected labels stay as they
    // are.
    if (m_shownType >= 0 && m_shownType < m_data.CountTypesOfBars()) {
        const TYPE_OF_BAR type = m_data.GetTypeOfBar(m_shownType);
        m_fields.Show(type);
    }
}

BAR CUpdateTypeOfBarDialog::ReadBarFields() const
{
    BAR bar;
    bar.length = ReadStoredLength(m_length);
    // Quantity text that is not a number gives 0 rather than an error.
    bar.quantity = QuantityFromText(m_quantity->text().toStdString());
    return bar;
}

void CUpdateTypeOfBarDialog::OnUpdateType()
{
    TYPE_OF_BAR record;
    m_fields.Read(record);
    // The record is local to this method. The panel's handler lives in the same thread and runs
    // within the emit, so the reference it receives is still valid.
    emit updateTypeOfBar(record);
}

void CUpdateTypeOfBarDialog::OnAdd()
{
    BAR bar = ReadBarFields();
    emit addBars(bar);
    // The fields are cleared only after the panel has taken the bar. Focus then returns to the
    // length so the next bar can be typed at once.
    ClearBarFields();
    m_length->setFocus();
}

void CUpdateTypeOfBarDialog::OnUpdateBar()
{
    BAR bar = ReadBarFields();
    emit setBarQuantity(bar);
    ClearBarFields();
}

void CUpdateTypeOfBarDialog::OnRemove()
{
    emit removeBar();
    ClearBarFields();
}

CPanelStock::CPanelStock(CGlobalData& data, QWidget* parent)
    : CPanel(parent),
      m_data(data),
      m_types(new CTypesOfBarsListView(data, this)),
      m_stock(new CStockListView(data, this)),
      m_form(new CUpdateTypeOfBarDialog(data, this))
{
    setObjectName(QStringLiteral("inventoryPanel"));
    // Showing -1 starts the form empty, since nothing is selected in the type list yet.
    m_form->ShowType(-1);

    // A type change from the list runs guarded with window captions, while the form's buttons use
    // dialog captions.
    connect(m_types, &CListView::selectedRowChanged, this, [this](int row) {
        GuardedCall(ErrorCaptions::Window, [this, row] { SelectType(row); });
    });
    connect(m_stock, &CListView::selectedRowChanged, this, &CPanelStock::ShowSelectedBar);
    connect(m_form, &CUpdateTypeOfBarDialog::updateTypeOfBar, this, &CPanelStock::UpdateSelectedType);
    connect(m_form, &CUpdateTypeOfBarDialog::addBars, this, &CPanelStock::AddBars);
    connect(m_form, &CUpdateTypeOfBarDialog::setBarQuantity, this, &CPanelStock::SetBarQuantity);
    connect(m_form, &CUpdateTypeOfBarDialog::removeBar, this, &CPanelStock::RemoveBar);
    connect(m_form, &CUpdateTypeOfBarDialog::importStock, this,
            GuardedSlot(ErrorCaptions::Dialog, this, &CPanelStock::ImportStock));
    connect(m_form, &CUpdateTypeOfBarDialog::exportStock, this,
            [this] { GuardedCall(ErrorCaptions::Dialog, [this] { ExportStockToCsv(m_data); }); });
    SetMainTitle(LangText(T_PANEL_MANAGE_INVENTORY), "");
    DoLayout();
}

// Leaving the inventory panel clears the stock held in the shared data.
CPanelStock::~CPanelStock() { m_data.ClearStock(); }

void CPanelStock::resizeEvent(QResizeEvent* event)
{
    CPanel::resizeEvent(event);
    DoLayout();
}

QSize CPanelStock::minimumSizeHint() const
{
    const QSize form = m_form->minimumSizeHint();
    // The minimum width is the wider of the form and the two lists side by side. The minimum
    // height is the form's preferred height plus kMinimumListsHeight.
    const int lists = m_types->minimumSizeHint().width() + kListGap + StockListWidth();
    return {std::max(form.width(), lists), m_form->sizeHint().height() + kMinimumListsHeight};
}

int CPanelStock::StockListWidth() const { return std::max(kStockListWidth, m_stock->TitlesWidth()); }

void CPanelStock::DoLayout()
{
    // The form takes its preferred height, or the whole panel when the panel is shorter, and the
    // lists share what is left above it. A panel shorter than the form leaves the lists a height
    // of 0.
    const int formHeight = std::min(m_form->sizeHint().height(), height());
    const int listsHeight = height() - formHeight;
    // Narrower than both lists: the stock list keeps what there is, the types list the rest.
    const int stockWidth = StockListWidth();
    // With a stock width of 150 and a gap of 5: at width 400 the type list gets 245 and the stock
    // list starts at 250. At width 100 the type list gets 0 and the stock list starts at 0 with
    // width 100.
    const int typesWidth = std::max(0, width() - stockWidth - kListGap);
    const int stockLeft = typesWidth == 0 ? 0 : typesWidth + kListGap;
    m_types->setGeometry(0, 0, typesWidth, listsHeight);
    m_stock->setGeometry(stockLeft, 0, std::min(stockWidth, width()), listsHeight);
    m_form->setGeometry(0, listsHeight, width(), formHeight);
}

void CPanelStock::SelectType(int row)
{
    m_form->ShowType(row);
    // The form is filled first; then the stock list switches to this type's bars and scrolls to
    // the last one.
    m_stock->Model()->ShowStockOf(row);
    m_stock->scrollToBottom();
}

// A row without a bar passes a default BAR, which ShowBar judges by its quantity.
void CPanelStock::ShowSelectedBar(int row) { m_form->ShowBar(m_stock->Model()->BarAt(row).value_or(BAR{})); }

void CPanelStock::UpdateSelectedType(TYPE_OF_BAR& record)
{
    m_types->ChangeSelectedRow([this, &record](int row) { m_types->Model()->UpdateTypeOfBar(row, record); });
}

void CPanelStock::AddBars(BAR& bar)
{
    // Only a non-negative row returned by the model is scrolled into view.
    const int row = m_stock->Model()->AddBars(bar);
    if (row >= 0) {
        m_stock->scrollTo(m_stock->model()->index(row, 0));
    }
}

void CPanelStock::SetBarQuantity(BAR& bar)
{
    m_stock->ChangeSelectedRow([this, &bar](int row) { m_stock->Model()->SetBarQuantity(row, bar); });
}

void CPanelStock::RemoveBar()
{
    m_stock->RemoveSelectedRow([this](int row) { m_stock->Model()->RemoveBar(row); });
}

void CPanelStock::ImportStock()
{
    if (ImportStockFromCsv(m_data)) {
        // The stock list reloads only when the import returns true; otherwise the rows shown stay
        // as they were.
        m_stock->Model()->Reload();
    }
}

void CPanelStock::OnSettingsChanged()
{
    // Headers, unit labels and the form are redone in one guarded call with window captions, so a
    // failure skips the steps after it.
    GuardedCall(ErrorCaptions::Window, [this] {
        m_types->SetColumnHeaders();
        m_stock->SetColumnHeaders();
        m_form->OnSettingsChanged();
    });
}
