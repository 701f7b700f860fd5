/*
 * Lets the user choose a report path and four report sections, then writes the inventory report,
 * saves it as PDF or prints it on the chosen paper. OnInit gives the path a default name and sets
 * the check boxes from stored settings; OnClose stores the boxes again. Each output command reads
 * the checked sections on the window's thread and hands them by value to the report builder. The
 * whole command runs inside a guarded call, so a failure is shown with dialog captions.
 */
#include "ui/inventory_report_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/settings.h"
#include "core/texts.h"
#include "report/inventory_report.h"
#include "ui/controls.h"
#include "ui/guarded_call.h"
#include "ui/paper_setup.h"

namespace {

// Both the path edit and the path handed to the report writer are held to this many characters.
constexpr int kPathMaxLength = 259;

} // namespace

CStockReportDialog::CStockReportDialog(QWidget* parent, const CInventoryData& inventory)
    : CDialogBox(parent, LangText(T_INVENTORY_REPORT_TITLE)), m_inventory(inventory)
{
    BuildForm();
    ApplyTexts();
}

void CStockReportDialog::BuildForm()
{
    setObjectName(QStringLiteral("inventoryReportDialog"));
    auto* grid = new QGridLayout(this);
    m_pathLabel = new QLabel(this);
    grid->addWidget(m_pathLabel, 0, 0, 1, 2);
    m_path = Named(new QLineEdit(this), "reportPathEdit");
    m_path->setMaxLength(kPathMaxLength);
    m_path->setMinimumWidth(360);
    grid->addWidget(m_path, 1, 0, 1, 2);
    m_contentLabel = new QLabel(this);
    grid->addWidget(m_contentLabel, 2, 0, 1, 2);
    // Each box goes into column 0 at its own row. The create button later shares row 6 with the
    // last box, on the right of column 1.
    const auto box = [this, grid](const char* name, int row) {
        auto* check = Named(new QCheckBox(this), name);
        grid->addWidget(check, row, 0);
        return check;
    };
    m_stockInfo = box("stockInfoCheck", 3);
    m_stockDetails = box("stockDetailsCheck", 4);
    m_totalCost = box("totalCostCheck", 5);
    m_barsBought = box("barsBoughtCheck", 6);
    grid->setColumnMinimumWidth(0, 200);
    // No default button: Enter must not write a report.
    m_createReport = NewFormButton(this, "createReportButton", "");
    grid->addWidget(m_createReport, 6, 1, Qt::AlignRight);
    auto* paperRow = new QHBoxLayout;
    m_paper = new CPaperChoice(this);
    paperRow->addWidget(m_paper);
    paperRow->addStretch();
    m_print = NewFormButton(this, "printButton", "");
    paperRow->addWidget(m_print);
    m_savePdf = NewFormButton(this, "savePdfButton", "");
    paperRow->addWidget(m_savePdf);
    grid->addLayout(paperRow, 7, 0, 1, 2);

    connect(m_createReport, &QPushButton::clicked, this, &CStockReportDialog::CreateReport);
    connect(m_print, &QPushButton::clicked, this, &CStockReportDialog::Print);
    connect(m_savePdf, &QPushButton::clicked, this, &CStockReportDialog::SavePdf);
}

void CStockReportDialog::ApplyTexts()
{
    m_pathLabel->setText(UiText(LangText(T_LAUNCH_REPORT_PATH)));
    m_contentLabel->setText(UiText(LangText(T_LAUNCH_REPORT_CONTENT)));
    m_stockInfo->setText(UiText(LangText(T_SR_STOCK_INFO)));
    m_stockDetails->setText(UiText(LangText(T_SR_STOCK_DETAILS)));
    m_totalCost->setText(UiText(LangText(T_SR_TOTAL_COST)));
    m_barsBought->setText(UiText(LangText(T_JR_BARS_BOUGHT)));
    m_createReport->setText(UiText(LangText(T_CREATE_REPORT)));
    m_print->setText(UiText(LangText(T_PRINT_REPORT)));
    m_savePdf->setText(UiText(LangText(T_SAVE_REPORT_PDF)));
}

void CStockReportDialog::OnInit()
{
    // The path and sections are set at each opening from the default name and the stored flags,
    // not kept from an earlier dialog.
    m_path->setText(QString::fromStdString(DefaultInventoryReportPath()));
    const INVENTORY_REPORT_FLAGS flags = ReadInventoryReportFlags();
    m_stockInfo->setChecked(flags.stockInfo);
    m_stockDetails->setChecked(flags.stockDetails);
    m_totalCost->setChecked(flags.totalCost);
    m_barsBought->setChecked(flags.barsBought);
    m_paper->Load();
}

INVENTORY_REPORT_FLAGS CStockReportDialog::ChosenSections() const
{
    INVENTORY_REPORT_FLAGS flags;
    flags.stockInfo = m_stockInfo->isChecked();
    flags.stockDetails = m_stockDetails->isChecked();
    flags.totalCost = m_totalCost->isChecked();
    flags.barsBought = m_barsBought->isChecked();
    return flags;
}

PaperReportBuilder CStockReportDialog::PaperReport() const
{
    // The sections are fixed when the builder is made, so ticking a box while the report is being
    // built does not change it. The inventory is read through the reference when the builder runs.
    return [this, flags = ChosenSections()] { return InventoryReportOnPaper(m_inventory, flags); };
}

void CStockReportDialog::CreateReport()
{
    GuardedCall(ErrorCaptions::Dialog, [this] {
        // The sections are read here, on the window's thread; the report is built on the worker.
        CreateReportBesideTheWindow(
            this, [this, flags = ChosenSections()] { return BuildInventoryReport(m_inventory, flags); },
            m_path->text().left(kPathMaxLength).toStdString());
    });
}

void CStockReportDialog::SavePdf()
{
    GuardedCall(ErrorCaptions::Dialog, [this] { SaveReportAsPdf(this, PaperReport(), m_paper->Setup()); });
}

void CStockReportDialog::Print()
{
    GuardedCall(ErrorCaptions::Dialog, [this] { PrintReportOnPrinter(this, PaperReport(), m_paper->Setup()); });
}

bool CStockReportDialog::OnClose()
{
    // Storing the boxes here lets the next dialog start with the same sections; returning true
    // lets the close go ahead.
    WriteFlagSetting(kSettingStockInfoSR, m_stockInfo->isChecked());
    WriteFlagSetting(kSettingStockDetailsSR, m_stockDetails->isChecked());
    WriteFlagSetting(kSettingTotalCostSR, m_totalCost->isChecked());
    WriteFlagSetting(kSettingBarsBoughtSR, m_barsBought->isChecked());
    return true;
}
