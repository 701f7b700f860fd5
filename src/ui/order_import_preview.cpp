#include "ui/order_import_preview.h"

#include <algorithm>

#include <QAbstractTableModel>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/length.h"
#include "core/settings.h"
#include "core/texts.h"
#include "qtcore/windows1252.h"
#include "ui/controls.h"
#include "ui/guarded_call.h"

namespace {

QString Text(const char* text) { return QString::fromUtf8(text); }

} // namespace

// The orders of the import, read only; the texts are made when a row is drawn, so that
// thousands of rows open at once.
class COrderImportModel : public QAbstractTableModel {
public:
    COrderImportModel(const ORDER_IMPORT& import, QObject* parent) : QAbstractTableModel(parent), m_import(import) {}

    // The import is about to be replaced by `change`: every row is read again.
    void Replace(const std::function<void()>& change)
    {
        beginResetModel();
        change();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_import.orders.size());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 7; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid()) {
            return {};
        }
        if (role == Qt::TextAlignmentRole) {
            const bool number = index.column() == 0 || index.column() >= 5;
            return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
        }
        if (role != Qt::DisplayRole) {
            return {};
        }
        const ORDER& order = m_import.orders[index.row()];
        switch (index.column()) {
        case 0: return index.row() < static_cast<int>(m_import.lines.size()) ? m_import.lines[index.row()] : QVariant();
        case 1: return FromWindows1252(order.profileCode);
        case 2: return FromWindows1252(order.material);
        case 3: return FromWindows1252(order.color);
        case 4: return order.identifier == kNoIdentifier ? QString() : FromWindows1252(order.identifier);
        case 5: return QString::fromStdString(LengthToText(order.length, LengthUnit, Precision, false));
        case 6: return order.quantity;
        default: return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
            return {};
        }
        switch (section) {
        case 0: return Text(LangText(T_IMPORT_LINE));
        case 1: return Text(LangText(T_TOB_PROFILE_CODE_LABEL)).remove(QLatin1Char(':'));
        case 2: return Text(LangText(T_TOB_MATERIAL_LABEL)).remove(QLatin1Char(':'));
        case 3: return Text(LangText(T_TOB_COLOR_LABEL)).remove(QLatin1Char(':'));
        case 4: return Text(LangText(T_ORDER_IDENTIFIER_LABEL)).remove(QLatin1Char(':'));
        case 5:
            return QStringLiteral("%1 (%2)")
                .arg(Text(LangText(T_STOCK_LENGTH_LABEL)).remove(QLatin1Char(':')), Text(UnitLabel(LengthUnit)));
        case 6: return Text(LangText(T_STOCK_QUANTITY_LABEL)).remove(QLatin1Char(':'));
        default: return {};
        }
    }

private:
    const ORDER_IMPORT& m_import;
};

COrderImportPreview::COrderImportPreview(QWidget* owner, Reader read)
    : CDialogBox(owner, LangText(T_IMPORT_PREVIEW_TITLE)), m_read(std::move(read)), m_import(m_read(LengthUnit))
{
    BuildForm();
    ApplyTexts();
}

void COrderImportPreview::BuildForm()
{
    setObjectName(QStringLiteral("orderImportPreview"));
    auto* layout = new QVBoxLayout(this);
    auto* unitRow = new QHBoxLayout;
    m_fileUnitLabel = Named(new QLabel(this), "fileUnitLabel");
    unitRow->addWidget(m_fileUnitLabel);
    m_fileUnit = Named(new QComboBox(this), "fileUnitCombo");
    for (int unit = 0; unit < kLengthUnitCount; ++unit) {
        m_fileUnit->addItem(QString());
    }
    m_fileUnit->setCurrentIndex(LengthUnit);
    unitRow->addWidget(m_fileUnit, 1);
    layout->addLayout(unitRow);
    m_ordersLabel = Named(new QLabel(this), "ordersLabel");
    layout->addWidget(m_ordersLabel);
    m_table = Named(new QTableView(this), "importOrderTable");
    m_model = new COrderImportModel(m_import, m_table);
    m_table->setModel(m_model);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->verticalHeader()->setVisible(false);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    m_table->setMinimumSize(640, 260);
    layout->addWidget(m_table, 3);
    m_problemsLabel = Named(new QLabel(this), "problemsLabel");
    layout->addWidget(m_problemsLabel);
    m_problems = Named(new QListWidget(this), "importProblemList");
    layout->addWidget(m_problems, 1);
    m_buttons = Named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this), "importButtons");
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &COrderImportPreview::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &COrderImportPreview::reject);
    connect(m_fileUnit, &QComboBox::activated, this, &COrderImportPreview::FileUnitChosen);
}

void COrderImportPreview::ApplyTexts()
{
    m_fileUnitLabel->setText(Text(LangText(T_IMPORT_FILE_UNIT)));
    for (int unit = 0; unit < kLengthUnitCount; ++unit) {
        m_fileUnit->setItemText(unit, Text(kLengthUnits[unit].name));
    }
    m_ordersLabel->setText(Text(LangText(T_IMPORT_ROWS_ADDED)));
    m_problemsLabel->setText(Text(LangText(T_IMPORT_BAD_ROWS)));
    m_buttons->button(QDialogButtonBox::Ok)->setText(Text(kOkText));
    m_buttons->button(QDialogButtonBox::Cancel)->setText(Text(LangText(T_CANCEL)));
}

void COrderImportPreview::OnInit() { ShowImport(); }

void COrderImportPreview::ShowImport()
{
    // Nothing to add: OK would do nothing.
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(!m_import.orders.empty());
    m_problems->clear();
    for (const CSV_ROW_PROBLEM& problem : m_import.problems) {
        m_problems->addItem(QStringLiteral("%1 %2: %3")
                                .arg(Text(LangText(T_IMPORT_LINE)))
                                .arg(problem.line)
                                .arg(QString::fromStdString(problem.reason)));
    }
    m_problemsLabel->setVisible(!m_import.problems.empty());
    m_problems->setVisible(!m_import.problems.empty());
    m_table->resizeColumnsToContents();
}

void COrderImportPreview::FileUnitChosen()
{
    GuardedCall(ErrorCaptions::Dialog, [this] {
        const ORDER_IMPORT import = m_read(std::max(0, m_fileUnit->currentIndex()));
        m_model->Replace([&] { m_import = import; });
        ShowImport();
    });
}

void COrderImportPreview::OnOK()
{
    m_accepted = !m_import.orders.empty();
    EndDialog();
}
