/*
 * Builds the job panel: the orders of the job in a list above an editor for one order, the job's
 * name and description, and the "reuse stubs" choice. COrderDialog only reads and shows its fields
 * and reports add, update, remove, save and launch through signals. CPanelOrder connects those
 * signals to the list model and to the shared CGlobalData, so the editor never touches the list.
 * Selecting a row shows its order in the editor, and Refresh reloads the list, the window title
 * and the editor after the job itself changed. The save, launch, open, new and spreadsheet
 * commands first take the typed name and description into the job.
 */
#include "ui/panel_order.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/atomic_file.h"
#include "core/exception.h"
#include "core/file_error.h"
#include "core/main_title.h"
#include "core/platform.h"
#include "core/program_files.h"
#include "core/settings.h"
#include "core/texts.h"
#include "job/global_data.h"
#include "job/order_csv.h"
#include "job/uncut_items.h"
#include "qtcore/windows1252.h"
#include "ui/background_work.h"
#include "ui/controls.h"
#include "ui/guarded_call.h"
#include "ui/launch_job_dialog.h"
#include "ui/list_views.h"
#include "ui/order_import_preview.h"
#include "ui/stored_value_edit.h"

namespace {

// The decimal conversion of the quantity field: leading white space, an optional sign,
// then digits up to the first other character; 0 when there are none. Values beyond the
// 32-bit range are held at its ends.
std::int32_t QuantityFromText(const std::string& text)
{
    errno = 0;
    // strtoll saturates at the long long limits on overflow, and those limits still fall outside
    // the 32-bit range and are clamped below. For example, "  12abc" gives 12, "abc" gives 0 and
    // "5000000000" gives INT32_MAX.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT32_MAX) {
        return INT32_MAX;
    }
    if (value < INT32_MIN) {
        return INT32_MIN;
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

// BuildForm must come before ApplyTexts, which sets the texts of the widgets it creates. "Reuse
// stubs" starts from the stored setting, which the panel's destructor writes back.
COrderDialog::COrderDialog(CGlobalData& data, QWidget* parent) : CPanelForm(parent), m_data(data)
{
    BuildForm();
    ApplyTexts();
    // Each entry reads "profile - material - color" and carries the type's database index as its
    // data, so ReadOrderFields can turn the selection back into a GetTypeOfBar call.
    for (int index = 0; index < m_data.CountTypesOfBars(); ++index) {
        const TYPE_OF_BAR type = m_data.GetTypeOfBar(index);
        m_types.AddString(type.profileCode + " - " + type.material + " - " + type.color, index);
    }
    RefreshEditor();
    SetUnitLabel();
    m_reuseStubs->setChecked(ReadFlagSetting(kSettingReuseStubsLO));
}

// The order group sits on the left and the job fields on the right, stretched 3 to 2. In the order
// grid, row 0 holds the type label, row 1 the type combo across all four columns, row 2 the field
// labels, row 3 the fields with the unit in column 2 between length and quantity, and row 4 the
// buttons. Labels are created empty here; ApplyTexts fills them.
void COrderDialog::BuildForm()
{
    setObjectName(QStringLiteral("orderEditor"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);

    m_orderGroup = Named(new QGroupBox(this), "orderGroup");
    auto* grid = new QGridLayout(m_orderGroup);
    m_typeLabel = NewFormLabel(m_orderGroup, "");
    grid->addWidget(m_typeLabel, 0, 0, 1, 4);
    m_typeCombo = Named(new QComboBox(m_orderGroup), "typeCombo");
    m_typeCombo->setMinimumContentsLength(32);
    // Its width comes from that length: measuring every type of bar of a large inventory
    // would hold up each layout of the panel.
    m_typeCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_types.Attach(m_typeCombo);
    grid->addWidget(m_typeCombo, 1, 0, 1, 4);
    m_identifierLabel = NewFormLabel(m_orderGroup, "");
    grid->addWidget(m_identifierLabel, 2, 0);
    m_lengthLabel = NewFormLabel(m_orderGroup, "");
    grid->addWidget(m_lengthLabel, 2, 1);
    m_quantityLabel = NewFormLabel(m_orderGroup, "");
    grid->addWidget(m_quantityLabel, 2, 3);
    m_identifier = Named(new QLineEdit(m_orderGroup), "identifierEdit");
    // The same 255 characters that ReadOrderFields keeps with left(255).
    m_identifier->setMaxLength(255);
    grid->addWidget(m_identifier, 3, 0);
    m_length = Named(new QLineEdit(m_orderGroup), "lengthEdit");
    m_length->setAlignment(Qt::AlignRight);
    FitNumberField(m_length);
    grid->addWidget(m_length, 3, 1);
    m_unit = NewFormLabel(m_orderGroup, "", "unitLabel");
    m_unit->setMinimumWidth(24);
    grid->addWidget(m_unit, 3, 2);
    m_quantity = Named(new QLineEdit(m_orderGroup), "quantityEdit");
    m_quantity->setAlignment(Qt::AlignRight);
    FitNumberField(m_quantity);
    grid->addWidget(m_quantity, 3, 3);
    auto* orderButtons = new QHBoxLayout;
    orderButtons->addStretch();
    m_add = NewFormButton(m_orderGroup, "addButton", "");
    m_update = NewFormButton(m_orderGroup, "updateButton", "");
    m_remove = NewFormButton(m_orderGroup, "removeButton", "");
    orderButtons->addWidget(m_add);
    orderButtons->addWidget(m_update);
    orderButtons->addWidget(m_remove);
    grid->addLayout(orderButtons, 4, 0, 1, 4);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 1);
    layout->addWidget(m_orderGroup, 3);

    auto* job = new QGridLayout;
    m_jobNameLabel = NewFormLabel(this, "");
    job->addWidget(m_jobNameLabel, 0, 0);
    m_jobName = Named(new QLineEdit(this), "jobNameEdit");
    // Matches the left(63) in CommitNameFields. The description has no limit in the widget and is
    // cut to 511 only when it is committed.
    m_jobName->setMaxLength(63);
    job->addWidget(m_jobName, 0, 1, 1, 3);
    m_jobDescriptionLabel = NewFormLabel(this, "");
    job->addWidget(m_jobDescriptionLabel, 1, 0, Qt::AlignTop);
    m_jobDescription = Named(new QPlainTextEdit(this), "jobDescriptionEdit");
    m_jobDescription->setTabChangesFocus(true);
    // Three times the height of a single-line field.
    m_jobDescription->setFixedHeight(m_jobName->sizeHint().height() * 3);
    job->addWidget(m_jobDescription, 1, 1, 1, 3);
    m_reuseStubs = Named(new QCheckBox(this), "reuseStubsCheck");
    job->addWidget(m_reuseStubs, 2, 1);
    m_save = NewFormButton(this, "saveJobButton", "");
    m_launch = NewFormButton(this, "launchJobButton", "");
    job->addWidget(m_save, 2, 2);
    job->addWidget(m_launch, 2, 3);
    job->setColumnStretch(1, 1);
    layout->addLayout(job, 2);

    // ReadOrderFields raises on a bad length or quantity, so these three slots run through
    // GuardedSlot. Save and launch are only re-emitted as signals here; the panel connects them to
    // its guarded SaveJob and LaunchJob.
    connect(m_add, &QPushButton::clicked, this, GuardedSlot(ErrorCaptions::Dialog, this, &COrderDialog::OnAdd));
    connect(m_update, &QPushButton::clicked, this, GuardedSlot(ErrorCaptions::Dialog, this, &COrderDialog::OnUpdate));
    connect(m_remove, &QPushButton::clicked, this, GuardedSlot(ErrorCaptions::Dialog, this, &COrderDialog::OnRemove));
    connect(m_save, &QPushButton::clicked, this, &COrderDialog::saveJob);
    connect(m_launch, &QPushButton::clicked, this, &COrderDialog::launchJob);
}

void COrderDialog::ApplyTexts()
{
    m_orderGroup->setTitle(UiText(LangText(T_ORDER_GROUP)));
    m_typeLabel->setText(UiText(LangText(T_ORDER_TYPE_LABEL)));
    m_identifierLabel->setText(UiText(LangText(T_ORDER_IDENTIFIER_LABEL)));
    m_lengthLabel->setText(UiText(LangText(T_ORDER_LENGTH_LABEL)));
    m_quantityLabel->setText(UiText(LangText(T_ORDER_QUANTITY_LABEL)));
    m_add->setText(UiText(LangText(T_ORDER_ADD)));
    m_update->setText(UiText(LangText(T_ORDER_UPDATE)));
    m_remove->setText(UiText(LangText(T_ORDER_REMOVE)));
    m_jobNameLabel->setText(UiText(LangText(T_JOB_NAME_LABEL)));
    m_jobDescriptionLabel->setText(UiText(LangText(T_JOB_DESCRIPTION_LABEL)));
    m_reuseStubs->setText(UiText(LangText(T_REUSE_STUBS)));
    m_save->setText(UiText(LangText(T_SAVE_JOB)));
    m_launch->setText(UiText(LangText(T_LAUNCH_JOB)));
}

// With no types of bar the combo is left as it is.
void COrderDialog::SelectFirstType()
{
    if (m_types.Count() > 0) {
        m_types.Select(0);
    }
}

// The length field goes through ClearStoredValue, the counterpart of ShowStoredLength and
// ReadStoredLength. The quantity is a plain text field.
void COrderDialog::ClearOrderFields(bool keepIdentifier)
{
    if (!keepIdentifier) {
        m_identifier->clear();
    }
    ClearStoredValue(m_length);
    m_quantity->clear();
}

void COrderDialog::RefreshEditor()
{
    SelectFirstType();
    ClearOrderFields(false);
    m_jobName->setText(FromWindows1252(m_data.GetJobName()));
    m_jobDescription->setPlainText(FromWindows1252(m_data.GetJobDescription()));
}

// ShowSelectedOrder passes a default ORDER when the row has no order, and quantity 0 is taken as
// that empty order.
void COrderDialog::ShowOrder(const ORDER& order)
{
    if (order.quantity == 0) {
        SelectFirstType();
        ClearOrderFields(false);
        return;
    }
    // A type of bar removed from the database leaves no type selected.
    m_types.Select(m_data.FindTypeOfBar(order.profileCode, order.material, order.color));
    // An order stored with kNoIdentifier shows an empty identifier field.
    m_identifier->setText(order.identifier == kNoIdentifier ? QString() : FromWindows1252(order.identifier));
    ShowStoredLength(m_length, order.length);
    m_quantity->setText(QString::number(order.quantity));
}

void COrderDialog::CommitNameFields()
{
    // left() counts characters of the Qt text before the conversion to Windows-1252, keeping the
    // name to 63 and the description to 511.
    m_data.SetJobName(ToWindows1252(m_jobName->text().left(63)));
    m_data.SetJobDescription(ToWindows1252(m_jobDescription->toPlainText().left(511)));
}

void COrderDialog::SetUnitLabel() { m_unit->setText(UiText(UnitLabel(LengthUnit))); }

bool COrderDialog::ReuseStubs() const { return m_reuseStubs->isChecked(); }

// No selected type returns nothing without a message, so OnAdd and OnUpdate then emit nothing. The
// identifier is cut to 255 characters and passed through MakeItemText before it is stored. A
// length that reads as 0 raises. The quantity goes through QuantityFromText: "abc" gives 0 and
// raises, while "7 pcs" gives 7.
std::optional<ORDER> COrderDialog::ReadOrderFields() const
{
    const std::optional<std::uint32_t> typeIndex = m_types.GetSelectedData();
    if (!typeIndex) {
        return std::nullopt;
    }
    const TYPE_OF_BAR type = m_data.GetTypeOfBar(static_cast<int>(*typeIndex));
    ORDER order;
    order.profileCode = type.profileCode;
    order.material = type.material;
    order.color = type.color;
    order.typeIndex = static_cast<std::int32_t>(*typeIndex);
    order.identifier = ToWindows1252(m_identifier->text().left(255));
    MakeItemText(order.identifier);
    order.length = ReadStoredLength(m_length);
    if (order.length == 0) {
        KX_RAISE(LangText(T_INVALID_LENGTH_FIELD));
    }
    order.quantity = QuantityFromText(m_quantity->text().toStdString());
    if (order.quantity == 0) {
        KX_RAISE(LangText(T_INVALID_QUANTITY_FIELD));
    }
    return order;
}

// The stock gets the type's default length and, when it can be read, the type's bars. A read
// failure is swallowed, so the comparison then rests on what LongestUsableBar makes of the stock
// without the read bars. This is only a warning: the order has already been emitted.
void COrderDialog::WarnWhenLongerThanEveryBar(const ORDER& order) const
{
    STOCK stock;
    stock.defaultLength = m_data.GetTypeOfBar(order.typeIndex).defaultLength;
    try {
        m_data.ReadBarStock(order.typeIndex, stock.bars);
    } catch (const CException&) {
        // A stock that cannot be read is reported where it is used; the default length decides here.
    }
    if (order.length > LongestUsableBar(stock)) {
        Platform().ShowMessage(LangText(T_ORDER_LONGER_THAN_EVERY_BAR), LangText(T_WARNING), MessageIcon::Warning,
                               MessageButtons::Ok);
    }
}

// The signal goes out before the warning, so the order is already in the list while the warning
// box is open.
void COrderDialog::OnAdd()
{
    std::optional<ORDER> order = ReadOrderFields();
    if (!order) {
        return;
    }
    emit addOrder(*order);
    WarnWhenLongerThanEveryBar(*order);
    // The identifier stays, selected, for the next order.
    ClearOrderFields(true);
    // Focus and selection on the kept identifier let the next typing replace it or Tab move on to
    // the length.
    m_identifier->setFocus();
    m_identifier->selectAll();
}

// Unlike OnAdd, this empties the identifier as well. The panel applies the update to the selected
// row only.
void COrderDialog::OnUpdate()
{
    std::optional<ORDER> order = ReadOrderFields();
    if (!order) {
        return;
    }
    emit updateOrder(*order);
    ClearOrderFields(false);
    WarnWhenLongerThanEveryBar(*order);
}

// Removal needs no valid fields, so it cannot raise. The editor is emptied before the panel
// removes the selected row.
void COrderDialog::OnRemove()
{
    SelectFirstType();
    ClearOrderFields(false);
    emit removeOrder();
}

// The list takes all spare height (stretch 1) and the editor keeps a fixed height below it.
// Refresh at the end fills the list, the title and the editor from the job as it stands.
CPanelOrder::CPanelOrder(CGlobalData& data, QWidget* parent)
    : CPanel(parent),
      m_data(data),
      m_list(new COrderListView(data, this)),
      m_editor(new COrderDialog(data, this))
{
    setObjectName(QStringLiteral("jobPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_list, 1);
    m_editor->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->addWidget(m_editor);

    connect(m_list, &CListView::selectedRowChanged, this, &CPanelOrder::ShowSelectedOrder);
    connect(m_editor, &COrderDialog::addOrder, this, &CPanelOrder::AddOrder);
    connect(m_editor, &COrderDialog::updateOrder, this, &CPanelOrder::UpdateSelectedOrder);
    connect(m_editor, &COrderDialog::removeOrder, this, &CPanelOrder::RemoveSelectedOrder);
    connect(m_editor, &COrderDialog::saveJob, this, GuardedSlot(ErrorCaptions::Dialog, this, &CPanelOrder::SaveJob));
    // Ctrl+S anywhere in the panel does what the Save job button does.
    auto* save = Named(new QAction(this), "saveJobShortcut");
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    save->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(save);
    // The shortcut emits the editor's saveJob signal, so Ctrl+S and the button both reach the same
    // guarded SaveJob.
    connect(save, &QAction::triggered, m_editor, &COrderDialog::saveJob);
    connect(m_editor, &COrderDialog::launchJob, this, GuardedSlot(ErrorCaptions::Dialog, this, &CPanelOrder::LaunchJob));

    Refresh();
}

// This runs before QWidget's destructor deletes the child editor, so m_editor is still valid here.
CPanelOrder::~CPanelOrder()
{
    CommitNameFields();
    WriteFlagSetting(kSettingReuseStubsLO, m_editor->ReuseStubs());
}

void CPanelOrder::SetTitle()
{
    std::string path;
    m_data.GetJobFilePath(path);
    SetMainTitle(LangText(T_JOB_LABEL), path);
}

// Scrolls to the end of the list after the model takes the order.
void CPanelOrder::AddOrder(ORDER& order)
{
    m_list->Model()->AddOrder(order);
    m_list->scrollToBottom();
}

// A row the model has no order for (OrderAt gives nothing) shows as the default ORDER, which
// ShowOrder treats as empty and so clears the fields.
void CPanelOrder::ShowSelectedOrder(int row) { m_editor->ShowOrder(m_list->Model()->OrderAt(row).value_or(ORDER{})); }

void CPanelOrder::UpdateSelectedOrder(ORDER& order)
{
    m_list->ChangeSelectedRow([this, &order](int row) { m_list->Model()->UpdateOrder(row, order); });
}

void CPanelOrder::RemoveSelectedOrder()
{
    m_list->RemoveSelectedRow([this](int row) { m_list->Model()->RemoveOrder(row); });
}

// The model is reloaded before the editor is refreshed.
void CPanelOrder::Refresh()
{
    m_list->Model()->Reload();
    m_list->scrollToBottom();
    SetTitle();
    m_editor->RefreshEditor();
}

void CPanelOrder::CommitNameFields() { m_editor->CommitNameFields(); }

// The editor's unit label and the list's column headers take the new unit. ReportSelection is then
// called on the list for the current selection.
void CPanelOrder::OnSettingsChanged()
{
    m_editor->SetUnitLabel();
    m_list->SetColumnHeaders();
    m_list->ReportSelection();
}

// Committing first makes the typed name and description part of what is saved.
void CPanelOrder::SaveJob()
{
    CommitNameFields();
    m_data.SaveJob();
    // The job may have got its file path now.
    SetTitle();
}

// The fields are committed even when the job has no orders. In that case nothing is shown and the
// call simply returns. The dialog gets the current "reuse stubs" choice.
void CPanelOrder::LaunchJob()
{
    CommitNameFields();
    if (m_data.CountOrders() == 0) {
        return;
    }
    CLaunchJobDialog dialog(window(), m_data, m_editor->ReuseStubs());
    dialog.Run();
}

// A false answer from AskSaveJob stops the command. When no file is chosen, the panel is still
// refreshed from the job.
void CPanelOrder::OpenJobCommand()
{
    CommitNameFields();
    if (!m_data.AskSaveJob()) {
        return;
    }
    const std::optional<std::string> path = m_data.AskJobFileToOpen();
    if (!path) {
        Refresh();
        return;
    }
    // While the orders are read beside the window the list has no rows, so drawing it asks
    // the job for nothing.
    m_list->Model()->Clear();
    try {
        // The lambda captures path by reference, so RunInBackground is relied on to return only
        // after the file has been read.
        RunInBackground(window(), LangText(T_WORK_OPENING_JOB), [this, &path] { m_data.OpenJobFile(*path); });
    } catch (...) {
        // The job has been emptied: show that before the error is shown.
        Refresh();
        // The error goes on to the caller, after the panel already shows the emptied job.
        throw;
    }
    Refresh();
}

void CPanelOrder::NewJobCommand()
{
    CommitNameFields();
    if (!m_data.AskSaveJob()) {
        return;
    }
    // Clears the job only after AskSaveJob returned true.
    m_data.ClearJob();
    Refresh();
}

// Both directions start in the program's "orders" folder. The "csv" default extension matters only
// to the save dialog, since only AskSaveFileName sets a default suffix.
std::optional<std::string> CPanelOrder::AskOrdersCsvPath(CsvDirection direction)
{
    CommitNameFields();
    const bool save = direction == CsvDirection::Export;
    const FILE_DIALOG dialog{LangText(save ? T_EXPORT_ORDERS_CSV : T_IMPORT_ORDERS_CSV), LangText(T_CSV_FILTER),
                             ProgramFilePath("orders", ""), "csv"};
    return save ? Platform().AskSaveFileName(dialog) : Platform().AskOpenFileName(dialog);
}

// A file that cannot be read raises with its path. The preview gets a reader that takes the unit
// of the file's lengths, so it can read the same text again in another unit. The text lives until
// this function returns. Orders are added only when the preview is accepted, and the panel is
// refreshed then.
void CPanelOrder::ImportOrdersCsvCommand()
{
    const std::optional<std::string> path = AskOrdersCsvPath(CsvDirection::Import);
    if (!path) {
        return;
    }
    const std::optional<std::string> text = ReadWholeFile(*path);
    if (!text) {
        KX_RAISE_FILE(LangText(T_CSV_FILE_NOT_OPENED), *path);
    }
    // Raises when the header lacks a needed column; nothing has been added then.
    COrderImportPreview preview(window(),
                                [this, &text](int fileUnit) { return ReadOrdersCsv(m_data, *text, fileUnit); });
    preview.Run();
    if (!preview.IsAccepted()) {
        return;
    }
    ApplyOrderImport(m_data, preview.Import());
    Refresh();
}

void CPanelOrder::ExportOrdersCsvCommand()
{
    const std::optional<std::string> path = AskOrdersCsvPath(CsvDirection::Export);
    if (!path) {
        return;
    }
    // Writes the lengths in the current LengthUnit and Precision. A false result raises with the
    // path.
    if (!ReplaceFileAtomically(*path, WriteOrdersCsv(m_data, LengthUnit, Precision))) {
        KX_RAISE_FILE(LangText(T_CSV_FILE_NOT_WRITTEN), *path);
    }
}
