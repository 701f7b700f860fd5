/*
 * A dialog that shows what an order import from a CSV file would add before anything is added. The
 * constructor reads the file once in the current length unit and builds the form. OnInit shows the
 * table of orders and the list of rows that were rejected. Choosing another file unit reads the
 * file again through the same Reader, replaces the import inside the model reset, and refreshes
 * the view. OK records acceptance only when at least one order was read.
 */
#include "ui/order_import_preview.h"

#include <algorithm>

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
#include "ui/controls.h"
#include "ui/guarded_call.h"
#include "ui/order_import_model.h"

// m_read is declared before m_import, so it is already set when the first read runs. A reader that
// throws makes the constructor throw.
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
    // The items are added in unit order, so a combo index equals a unit number; FileUnitChosen
    // relies on this.
    for (int unit = 0; unit < kLengthUnitCount; ++unit) {
        m_fileUnit->addItem(UiText(kLengthUnits[unit].name));
    }
    m_fileUnit->setCurrentIndex(LengthUnit);
    unitRow->addWidget(m_fileUnit, 1);
    layout->addLayout(unitRow);
    m_ordersLabel = Named(new QLabel(this), "ordersLabel");
    layout->addWidget(m_ordersLabel);
    m_table = Named(new QTableView(this), "importOrderTable");
    // The model, owned by the table, reads m_import in place, so later reads must replace m_import
    // through the model.
    m_model = new COrderImportModel(m_import, m_table);
    m_table->setModel(m_model);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->verticalHeader()->setVisible(false);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    // The identifier column stretches to take any spare width in the table.
    m_table->horizontalHeader()->setSectionResizeMode(COrderImportModel::Identifier, QHeaderView::Stretch);
    m_table->setMinimumSize(640, 260);
    // The order table gets three times the problem list's share of the extra height.
    layout->addWidget(m_table, 3);
    m_problemsLabel = Named(new QLabel(this), "problemsLabel");
    layout->addWidget(m_problemsLabel);
    m_problems = Named(new QListWidget(this), "importProblemList");
    layout->addWidget(m_problems, 1);
    m_buttons = Named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this), "importButtons");
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &COrderImportPreview::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &COrderImportPreview::reject);
    // activated fires only when the user makes a choice, not for the setCurrentIndex call above.
    connect(m_fileUnit, &QComboBox::activated, this, &COrderImportPreview::FileUnitChosen);
}

void COrderImportPreview::ApplyTexts()
{
    m_fileUnitLabel->setText(UiText(LangText(T_IMPORT_FILE_UNIT)));
    m_ordersLabel->setText(UiText(LangText(T_IMPORT_ROWS_ADDED)));
    m_problemsLabel->setText(UiText(LangText(T_IMPORT_BAD_ROWS)));
    m_buttons->button(QDialogButtonBox::Ok)->setText(UiText(kOkText));
    m_buttons->button(QDialogButtonBox::Cancel)->setText(UiText(LangText(T_CANCEL)));
}

void COrderImportPreview::OnInit() { ShowImport(); }

void COrderImportPreview::ShowImport()
{
    // Nothing to add: OK would do nothing.
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(!m_import.orders.empty());
    // The list is cleared first, so reading the file again does not add a second copy of each
    // problem.
    m_problems->clear();
    for (const CSV_ROW_PROBLEM& problem : m_import.problems) {
        // Each entry is the line label, the line number, a colon and the reason.
        m_problems->addItem(QStringLiteral("%1 %2: %3")
                                .arg(UiText(LangText(T_IMPORT_LINE)))
                                .arg(problem.line)
                                .arg(QString::fromStdString(problem.reason)));
    }
    // The problem label and list are shown only when there is at least one problem.
    m_problemsLabel->setVisible(!m_import.problems.empty());
    m_problems->setVisible(!m_import.problems.empty());
    m_table->resizeColumnsToContents();
}

void COrderImportPreview::FileUnitChosen()
{
    GuardedCall(ErrorCaptions::Dialog, [this] {
        // currentIndex gives -1 when nothing is chosen, which max turns into unit 0.
        ORDER_IMPORT import = m_read(std::max(0, m_fileUnit->currentIndex()));
        // Reading happens before the reset. If the read throws, GuardedCall shows the error and
        // the model keeps the earlier import.
        m_model->Replace([&] { m_import = std::move(import); });
        ShowImport();
    });
}

void COrderImportPreview::OnOK()
{
    // With no orders read, OK ends the dialog without accepting.
    m_accepted = !m_import.orders.empty();
    EndDialog();
}
