/*
 * Supplies the column titles and cell texts of three table models (types of bars, the stock of one
 * type, orders) and carries out their edits, so that each change to the store sits inside the row
 * notifications of the shared base. The base keeps m_rows as the count its views were told,
 * separate from StoreCount(), and after each edit compares the two through FollowStore, rebuilding
 * every row with Reload() when they differ. Cells are read from the store on each data() call,
 * with strings converted from Windows-1252 and lengths written in the current unit and precision.
 */
#include "ui/list_models.h"

#include <cstdint>
#include <optional>

#include "core/length.h"
#include "core/settings.h"
#include "core/texts.h"
#include "job/global_data.h"
#include "qtcore/windows1252.h"

namespace {

// Store strings are Windows-1252 bytes; every text shown goes through this conversion.
QString Text(const std::string& text) { return FromWindows1252(text); }

// The unit and precision are read from the settings on each call, so a change of unit shows after
// Refresh().
QString PlainLength(Length length) { return Text(LengthToText(length, LengthUnit, Precision, false)); }

// "%s (%s)": a title and the current unit label.
QString WithUnit(const char* title) { return QStringLiteral("%1 (%2)").arg(title, UnitLabel(LengthUnit)); }

} // namespace

CListModel::CListModel(int columns, QObject* parent) : QAbstractTableModel(parent), m_columns(columns) {}

int CListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }

int CListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_columns; }

QVariant CListModel::data(const QModelIndex& index, int role) const
{
    // Rows are bounded by m_rows, the count the views were told, not by the store.
    if (!index.isValid() || index.row() >= m_rows || index.column() >= m_columns) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::Alignment(IsRightAligned(index.column()) ? Qt::AlignRight | Qt::AlignVCenter
                                                                                : Qt::AlignLeft | Qt::AlignVCenter));
    }
    // Alignment is answered even for a row the store has already lost; only the display text needs
    // the store, so a row counted in m_rows but past StoreCount() shows empty.
    if (role != Qt::DisplayRole || index.row() >= StoreCount()) {
        return {};
    }
    try {
        return CellText(index.row(), index.column());
    } catch (...) {
        // A cell that cannot be read shows empty; painting must never raise.
        return {};
    }
}

QVariant CListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and out-of-range sections get no data.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return ColumnTitle(section);
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::Alignment(IsRightAligned(section) ? Qt::AlignRight | Qt::AlignVCenter
                                                                         : Qt::AlignLeft | Qt::AlignVCenter));
    }
    return {};
}

void CListModel::Reload()
{
    // The reset brackets the change of the count so views drop every index they held.
    beginResetModel();
    m_rows = StoreCount();
    endResetModel();
}

void CListModel::Clear()
{
    beginResetModel();
    m_rows = 0;
    endResetModel();
}

void CListModel::EndInsertRow()
{
    // The count is raised before endInsertRows so rowCount matches the announced row; RunThen also
    // gets here when the change threw, and FollowStore then repairs the count against the store.
    ++m_rows;
    endInsertRows();
    FollowStore();
}

void CListModel::EndRemoveRow()
{
    // As with insertion: a removal that failed or removed nothing leaves m_rows off by one, which
    // FollowStore corrects.
    --m_rows;
    endRemoveRows();
    FollowStore();
}

void CListModel::RowChanged(int row)
{
    // A row outside the shown range emits nothing, but the count is still checked against the
    // store.
    if (row >= 0 && row < m_rows) {
        emit dataChanged(index(row, 0), index(row, m_columns - 1), {Qt::DisplayRole});
    }
    FollowStore();
}

void CListModel::FollowStore()
{
    // Only the counts are compared; a store with the same number of elements in another order is
    // not detected here.
    if (m_rows != StoreCount()) {
        Reload();
    }
}

void CListModel::Refresh()
{
    // An empty model emits nothing, since index(-1, ...) would not be a valid range.
    if (m_rows > 0) {
        emit dataChanged(index(0, 0), index(m_rows - 1, m_columns - 1), {Qt::DisplayRole});
    }
}

void CListModel::SetColumnHeaders()
{
    emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
    Refresh();
}

CTypesOfBarsModel::CTypesOfBarsModel(CInventoryData& inventory, QObject* parent)
    : CListModel(ColumnCount, parent), m_inventory(inventory)
{
}

QString CTypesOfBarsModel::ColumnTitle(int column) const
{
    switch (column) {
    case ProfileCode: return LangText(T_COLUMN_PROFILE_CODE);
    case Material: return LangText(T_COLUMN_MATERIAL);
    case Color: return LangText(T_COLUMN_COLOR);
    case Price:
        // Four parts: the price title with the currency, then the length title with the unit
        // label.
        return QStringLiteral("%1 (%2) / %3 (%4)")
            .arg(LangText(T_COLUMN_PRICE), Text(Currency), LangText(T_COLUMN_LENGTH), UnitLabel(LengthUnit));
    case DefaultLength: return WithUnit(LangText(T_COLUMN_DEFAULT_LENGTH));
    case MinReusedLength: return WithUnit(LangText(T_COLUMN_MIN_REUSED_LENGTH));
    case MaxWasteLength: return WithUnit(LangText(T_COLUMN_MAX_WASTE_LENGTH));
    default: return {};
    }
}

QString CTypesOfBarsModel::CellText(int row, int column) const
{
    // A row the store cannot give makes this throw; data() turns that into an empty cell.
    const TYPE_OF_BAR type = m_inventory.GetTypeOfBar(row);
    switch (column) {
    case ProfileCode: return Text(type.profileCode);
    case Material: return Text(type.material);
    case Color: return Text(type.color);
    case Price: return QStringLiteral("%1 / %2").arg(Text(NumberToText(type.price, 2)), PlainLength(type.priceLength));
    case DefaultLength: return PlainLength(type.defaultLength);
    case MinReusedLength: return PlainLength(type.minReusedLength);
    case MaxWasteLength: return PlainLength(type.maxWasteLength);
    default: return {};
    }
}

int CTypesOfBarsModel::StoreCount() const { return m_inventory.CountTypesOfBars(); }

CStockModel::CStockModel(CInventoryData& inventory, QObject* parent)
    : CListModel(ColumnCount, parent), m_inventory(inventory)
{
}

QString CStockModel::ColumnTitle(int column) const
{
    switch (column) {
    case LengthColumn: return WithUnit(LangText(T_COLUMN_LENGTH));
    case Quantity: return LangText(T_COLUMN_QUANTITY);
    default: return {};
    }
}

QString CStockModel::CellText(int row, int column) const
{
    const BAR bar = m_inventory.GetBar(row);
    switch (column) {
    case LengthColumn: return PlainLength(bar.length);
    case Quantity: return QString::number(bar.quantity);
    default: return {};
    }
}

// While no type is shown the count is zero, so no cell reads from the stock.
int CStockModel::StoreCount() const { return m_shown ? m_inventory.CountBars() : 0; }

COrderModel::COrderModel(CGlobalData& data, QObject* parent) : CListModel(ColumnCount, parent), m_data(data) {}

QString COrderModel::ColumnTitle(int column) const
{
    switch (column) {
    case ProfileCode: return LangText(T_COLUMN_PROFILE_CODE);
    case Material: return LangText(T_COLUMN_MATERIAL);
    case Color: return LangText(T_COLUMN_COLOR);
    case Identifier: return LangText(T_COLUMN_IDENTIFIER);
    case LengthColumn: return WithUnit(LangText(T_COLUMN_LENGTH));
    case Quantity: return LangText(T_COLUMN_QUANTITY);
    default: return {};
    }
}

QString OrderCellText(const ORDER& order, int column)
{
    switch (column) {
    case COrderModel::ProfileCode: return Text(order.profileCode);
    case COrderModel::Material: return Text(order.material);
    case COrderModel::Color: return Text(order.color);
    // An order without identifier shows an empty cell rather than the placeholder value.
    case COrderModel::Identifier: return order.identifier == kNoIdentifier ? QString() : Text(order.identifier);
    case COrderModel::LengthColumn: return PlainLength(order.length);
    case COrderModel::Quantity: return QString::number(order.quantity);
    default: return {};
    }
}

QString COrderModel::CellText(int row, int column) const
{
    ORDER order;
    m_data.GetOrder(row, order);
    return OrderCellText(order, column);
}

int COrderModel::StoreCount() const { return m_data.CountOrders(); }

// Binary search for the first row whose type does not sort before the record, by TypeOfBarLess; it
// assumes the store is in that order. For 5 types where rows 0 to 3 sort before it: first 0, count
// 5, half 2 gives first 3, count 2; half 1 leaves count 1; half 0 gives first 4, count 0, so row
// 4.
int CTypesOfBarsModel::SortedRow(const TYPE_OF_BAR& record) const
{
    int first = 0;
    int count = m_inventory.CountTypesOfBars();
    while (count > 0) {
        const int half = count / 2;
        if (TypeOfBarLess(m_inventory.GetTypeOfBar(first + half), record)) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return first;
}

int CTypesOfBarsModel::InsertTypeOfBar(const TYPE_OF_BAR& record)
{
    if (m_inventory.FindTypeOfBar(record.profileCode, record.material, record.color) >= 0) {
        // The store refuses a duplicate, unless its file was changed meanwhile.
        m_inventory.InsertTypeOfBar(record);
        // Whether the store added a row is not known in advance, so every row is rebuilt and the
        // row is looked up again.
        Reload();
        return m_inventory.FindTypeOfBar(record.profileCode, record.material, record.color);
    }
    const int row = SortedRow(record);
    // The row is announced before the store inserts; if the store puts the type elsewhere, only a
    // change of count would be noticed.
    InsertRow(row, [this, &record] { m_inventory.InsertTypeOfBar(record); });
    return row;
}

void CTypesOfBarsModel::UpdateTypeOfBar(int row, const TYPE_OF_BAR& record)
{
    m_inventory.UpdateTypeOfBar(row, record);
    RowChanged(row);
}

void CTypesOfBarsModel::RemoveTypeOfBar(int row)
{
    RemoveRow(row, [this, row] { m_inventory.RemoveTypeOfBar(row); });
}

void CStockModel::ShowStockOf(int typeRow)
{
    // The rows are dropped and m_shown cleared before the store switches stock, so no view reads
    // the old rows from the new stock.
    Clear();
    m_shown = false;
    if (typeRow < 0) {
        return;
    }
    m_inventory.SelectStock(typeRow);
    m_shown = true;
    Reload();
}

std::optional<int> CStockModel::SortedRow(Length length) const
{
    int row = 0;
    // The stock must be ascending by length for an insertion point to mean anything; lengths 6000
    // then 3000 give no row.
    for (int next = 1; next < m_inventory.CountBars(); ++next) {
        if (m_inventory.GetBar(next).length < m_inventory.GetBar(next - 1).length) {
            return std::nullopt;
        }
    }
    // The first row not shorter than the new length: with 3000 and 6000, a new 4500 takes row 1.
    while (row < m_inventory.CountBars() && m_inventory.GetBar(row).length < length) {
        ++row;
    }
    return row;
}

int CStockModel::AddBars(const BAR& bar)
{
    // With no stock shown the bars still go to the stock selected in the store, which is then
    // shown by a full reload; no single new row is reported.
    if (!m_shown) {
        m_shown = true;
        ReloadAround([this, &bar] { m_inventory.AddBars(bar); });
        return -1;
    }
    const int found = m_inventory.FindBar(bar.length);
    if (found < 0) {
        const std::optional<int> row = SortedRow(bar.length);
        if (row) {
            InsertRow(*row, [this, &bar] { m_inventory.AddBars(bar); });
            return *row;
        }
        // A stock file written in another order is sorted as a whole by the new length.
        ReloadAround([this, &bar] { m_inventory.AddBars(bar); });
        return m_inventory.FindBar(bar.length);
    }
    // The sum is taken in 64 bits so two large quantities cannot overflow; 4 in stock plus -4
    // reaching exactly zero is announced as the removal of that row.
    if (std::int64_t{m_inventory.GetBar(found).quantity} + bar.quantity == 0) {
        RemoveRow(found, [this, &bar] { m_inventory.AddBars(bar); });
        return -1;
    }
    // A failed update may have changed the store anyway; the rows are brought into line before the
    // error goes on.
    try {
        m_inventory.AddBars(bar);
    } catch (...) {
        FollowStore();
        throw;
    }
    RowChanged(found);
    return -1;
}

std::optional<BAR> CStockModel::BarAt(int row) const
{
    // Both the model and the store must have the row, so a stale row gives nothing instead of
    // reading past the store.
    return IsStoreRow(row) ? std::optional<BAR>(m_inventory.GetBar(row)) : std::nullopt;
}

void CStockModel::SetBarQuantity(int row, const BAR& bar)
{
    m_inventory.SetBarQuantity(row, bar);
    RowChanged(row);
}

void CStockModel::RemoveBar(int row)
{
    RemoveRow(row, [this, row] { m_inventory.RemoveBar(row); });
}

std::optional<ORDER> COrderModel::OrderAt(int row) const
{
    if (!IsStoreRow(row)) {
        return std::nullopt;
    }
    ORDER order;
    m_data.GetOrder(row, order);
    return order;
}

void COrderModel::AddOrder(ORDER& order)
{
    // With no matching type of bar the store is still asked, but no row is announced to the views.
    if (m_data.FindTypeOfBar(order.profileCode, order.material, order.color) < 0) {
        m_data.AddOrder(order);
        return;
    }
    // New orders go at the end: the row is the count before the change.
    InsertRow(m_data.CountOrders(), [this, &order] { m_data.AddOrder(order); });
}

void COrderModel::UpdateOrder(int row, ORDER& order)
{
    m_data.UpdateOrder(row, order);
    RowChanged(row);
}

void COrderModel::RemoveOrder(int row)
{
    RemoveRow(row, [this, row] { m_data.RemoveOrder(row); });
}
