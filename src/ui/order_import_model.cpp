/*
 * A read-only table model over the orders an import would add. Each row shows the file line
 * number, the order's bar type, identifier, length and quantity. The model holds a reference to
 * the import and builds each cell's text only when it is drawn. Replace wraps any change to that
 * import in a model reset, so attached views read every row again.
 */
#include "ui/order_import_model.h"

#include "core/length.h"
#include "core/settings.h"
#include "core/texts.h"
#include "ui/list_models.h"

// The columns after the line are the order list's.
static_assert(COrderImportModel::ProfileCode == COrderModel::ProfileCode + 1 &&
              COrderImportModel::Quantity == COrderModel::Quantity + 1);

namespace {

// The text is read as UTF-8.
QString Text(const char* text) { return QString::fromUtf8(text); }

// A label of the tables as a column title: "Length:" titles the column "Length".
QString Title(const char* label) { return Text(label).remove(QLatin1Char(':')); }

} // namespace

// Only a reference to the import is kept: it must outlive the model and be changed only through
// Replace.
COrderImportModel::COrderImportModel(const ORDER_IMPORT& import, QObject* parent)
    : QAbstractTableModel(parent), m_import(import)
{
}

void COrderImportModel::Replace(const std::function<void()>& change)
{
    beginResetModel();
    // If the change throws, the reset is still ended before the exception is rethrown, so views do
    // not stay in an unfinished reset.
    try {
        change();
    } catch (...) {
        endResetModel();
        throw;
    }
    endResetModel();
}

int COrderImportModel::rowCount(const QModelIndex& parent) const
{
    // The model is a flat table, so child indexes have no rows.
    return parent.isValid() ? 0 : static_cast<int>(m_import.orders.size());
}

int COrderImportModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant COrderImportModel::data(const QModelIndex& index, int role) const
{
    // Indexes outside the rows or columns give an empty value.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColumnCount) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        // The line column and every column from LengthColumn on, which are length and quantity,
        // are right-aligned; the others are left-aligned.
        const bool number = index.column() == Line || index.column() >= LengthColumn;
        return QVariant::fromValue(Qt::Alignment(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft)));
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    const ORDER& order = m_import.orders[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
    case Line:
        // The list of line numbers can be shorter than the list of orders; a row with no line
        // number shows an empty cell.
        return index.row() < static_cast<int>(m_import.lines.size())
                   ? QVariant(m_import.lines[static_cast<std::size_t>(index.row())])
                   : QVariant();
    // Subtracting ProfileCode maps to the order list's column: Quantity here is 6, which becomes
    // 5, the order list's Quantity, as the static_assert requires.
    default: return OrderCellText(order, index.column() - ProfileCode);
    }
}

QVariant COrderImportModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display titles are given, so there are no row titles.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    switch (section) {
    case Line: return Text(LangText(T_IMPORT_LINE));
    case ProfileCode: return Title(LangText(T_TOB_PROFILE_CODE_LABEL));
    case Material: return Title(LangText(T_TOB_MATERIAL_LABEL));
    case Color: return Title(LangText(T_TOB_COLOR_LABEL));
    case Identifier: return Title(LangText(T_ORDER_IDENTIFIER_LABEL));
    case LengthColumn:
        // The length title is followed by the current unit's label in brackets.
        return QStringLiteral("%1 (%2)").arg(Title(LangText(T_STOCK_LENGTH_LABEL)), Text(UnitLabel(LengthUnit)));
    case Quantity: return Title(LangText(T_STOCK_QUANTITY_LABEL));
    default: return {};
    }
}
