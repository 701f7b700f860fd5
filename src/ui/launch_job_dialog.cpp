/*
 * Runs the optimizer for the current job, then offers its results: a report file, PDF, print,
 * cutting diagrams, cut list, labels and an inventory update. The constructor builds the run in
 * the background and OnInit starts it. The worker's progress and its end are posted back to the
 * dialog's thread, where OnRunFinished enables the result buttons and lists optimality lines per
 * type. The flags m_started, m_finished and m_cancelled decide what Cancel and Close do: before
 * the run the dialog ends at once, during it the run is stopped and the dialog ends when that end
 * arrives. The plan can be applied to the inventory once, and the stock before that is kept for
 * the cut list and labels.
 */
#include "ui/launch_job_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "core/platform.h"
#include "core/length.h"
#include "core/settings.h"
#include "core/texts.h"
#include "job/global_data.h"
#include "job/inventory_update.h"
#include "report/job_report.h"
#include "report/labels.h"
#include "qtcore/windows1252.h"
#include "ui/background_work.h"
#include "ui/controls.h"
#include "ui/cut_list_dialog.h"
#include "ui/cutting_diagram_view.h"
#include "ui/guarded_call.h"
#include "ui/labels_dialog.h"
#include "ui/paper_setup.h"
#include "ui/report_output.h"

namespace {

// The report sections: their settings, in the order the report takes them.
constexpr int kSectionCount = CLaunchJobDialog::kSectionCount;
// The three section tables share their index with the pointers in ChosenSections, so a section
// added to one must be added to all at the same place.
const char* const kSectionSettings[kSectionCount] = {
    kSettingJobInfoJR,    kSettingSettingsJR,  kSettingStatisticsJR, kSettingCutLayoutsJR,
    kSettingTotalCostsJR, kSettingBarsBoughtJR, kSettingCutDiagramsJR};
// Each entry points to one of the T_ text arrays; ApplyTexts dereferences it for LangText.
const char (*const kSectionTexts[kSectionCount])[2][40] = {
    &T_JR_JOB_INFO,    &T_JR_SETTINGS,    &T_JR_STATISTICS,  &T_JR_CUT_LAYOUTS,
    &T_JR_TOTAL_COSTS, &T_JR_BARS_BOUGHT, &T_JR_CUT_DIAGRAMS};
const char* const kSectionNames[kSectionCount] = {"jobInfoCheck",    "settingsCheck",   "statisticsCheck",
                                                  "cutLayoutsCheck", "totalCostsCheck", "barsBoughtCheck",
                                                  "cutDiagramsCheck"};

// The optimality list shows this many lines before it scrolls.
constexpr int kOptimalityLinesShown = 4;

} // namespace

CLaunchJobDialog::CLaunchJobDialog(QWidget* owner, CGlobalData& data, bool reuseStubs, const std::string& libraryPath)
    : CDialogBox(owner, LangText(T_LAUNCH_TITLE)), m_data(data)
{
    // The snapshot of a large job takes a while: taken beside the window that launched it.
    RunInBackground(owner, LangText(T_WORK_PREPARING_JOB),
                    [&] { m_run = std::make_unique<COptimizationRun>(data, reuseStubs, libraryPath); });
    BuildForm();
    ApplyTexts();
}

void CLaunchJobDialog::BuildForm()
{
    setObjectName(QStringLiteral("launchJobDialog"));
    auto* layout = new QVBoxLayout(this);

    m_optimizeGroup = Named(new QGroupBox(this), "optimizeGroup");
    auto* optimizeColumn = new QVBoxLayout(m_optimizeGroup);
    auto* optimizeLayout = new QHBoxLayout;
    optimizeColumn->addLayout(optimizeLayout);
    auto* bar = Named(new QProgressBar(m_optimizeGroup), "progressBar");
    bar->setTextVisible(false);
    bar->setRange(0, CProgressBar::kRange);
    bar->setValue(0);
    // Once attached, m_progress drives this bar, whose range is CProgressBar::kRange.
    m_progress.Attach(bar);
    optimizeLayout->addWidget(bar, 1);
    m_cancel = NewFormButton(m_optimizeGroup, "cancelButton", "");
    optimizeLayout->addWidget(m_cancel);
    // One line per type of bar: a job may have thousands, so the lines scroll instead of
    // making the dialog as tall as all of them.
    m_optimality = Named(new QPlainTextEdit(m_optimizeGroup), "optimalityList");
    m_optimality->setReadOnly(true);
    m_optimality->setFrameShape(QFrame::NoFrame);
    m_optimality->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Lines with a bound in length are often wider than the dialog: the scroll bar below
    // them is always there, so it never covers the last line shown.
    m_optimality->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_optimality->viewport()->setAutoFillBackground(false);
    // The room for the lines is there from the start, so that nothing moves under the
    // pointer when the run ends and the lines appear.
    m_optimality->setFixedHeight(kOptimalityLinesShown * m_optimality->fontMetrics().lineSpacing() +
                                 2 * static_cast<int>(m_optimality->document()->documentMargin()) + 2 +
                                 m_optimality->horizontalScrollBar()->sizeHint().height());
    optimizeColumn->addWidget(m_optimality);
    layout->addWidget(m_optimizeGroup);

    m_reportGroup = Named(new QGroupBox(this), "reportGroup");
    auto* reportLayout = new QGridLayout(m_reportGroup);
    m_reportPathLabel = Named(new QLabel(m_reportGroup), "reportPathLabel");
    reportLayout->addWidget(m_reportPathLabel, 0, 0, 1, 2);
    m_reportPath = Named(new QLineEdit(m_reportGroup), "reportPathEdit");
    // The same limit is applied again when CreateReport passes the path on.
    m_reportPath->setMaxLength(259);
    m_reportPath->setMinimumWidth(460);
    reportLayout->addWidget(m_reportPath, 1, 0, 1, 2);
    m_reportContentLabel = Named(new QLabel(m_reportGroup), "reportContentLabel");
    reportLayout->addWidget(m_reportContentLabel, 2, 0, 1, 2);
    for (int i = 0; i < kSectionCount; ++i) {
        m_sections[i] = Named(new QCheckBox(m_reportGroup), kSectionNames[i]);
        // The boxes fill column 0 at rows 3 to 6, then column 1: with seven sections, i = 4, 5 and
        // 6 go to rows 3, 4 and 5 of column 1, leaving row 7 for the buttons.
        reportLayout->addWidget(m_sections[i], 3 + i % 4, i / 4);
    }
    // Everything that uses the plan waits for the end of the run.
    auto* reportButtonRow = new QHBoxLayout;
    const auto planButton = [this, reportButtonRow](const char* name) {
        QPushButton* button = NewFormButton(m_reportGroup, name, "");
        button->setEnabled(false);
        reportButtonRow->addWidget(button);
        return button;
    };
    m_showDiagrams = planButton("showDiagramsButton");
    m_cutList = planButton("cutListButton");
    m_labels = planButton("labelsButton");
    reportButtonRow->addStretch();
    m_paper = new CPaperChoice(m_reportGroup);
    reportButtonRow->addWidget(m_paper);
    m_print = planButton("printButton");
    m_savePdf = planButton("savePdfButton");
    m_createReport = planButton("createReportButton");
    reportLayout->addLayout(reportButtonRow, 7, 0, 1, 2);
    layout->addWidget(m_reportGroup);

    m_updateGroup = Named(new QGroupBox(this), "updateGroup");
    auto* updateLayout = new QHBoxLayout(m_updateGroup);
    m_updatedLabel = Named(new QLabel(m_updateGroup), "inventoryUpdatedLabel");
    m_updatedLabel->setVisible(false);
    updateLayout->addWidget(m_updatedLabel);
    updateLayout->addStretch(1);
    m_updateInventory = NewFormButton(m_updateGroup, "updateInventoryButton", "");
    // The update button stays disabled until the run ends, and again once the plan has been
    // applied.
    m_updateInventory->setEnabled(false);
    updateLayout->addWidget(m_updateInventory);
    layout->addWidget(m_updateGroup);

    connect(m_cancel, &QPushButton::clicked, this, &CLaunchJobDialog::reject);
    connect(m_createReport, &QPushButton::clicked, this, &CLaunchJobDialog::CreateReport);
    connect(m_showDiagrams, &QPushButton::clicked, this, &CLaunchJobDialog::ShowDiagrams);
    connect(m_savePdf, &QPushButton::clicked, this, &CLaunchJobDialog::SavePdf);
    connect(m_print, &QPushButton::clicked, this, &CLaunchJobDialog::Print);
    connect(m_updateInventory, &QPushButton::clicked, this, &CLaunchJobDialog::ApplyToInventory);
    connect(m_cutList, &QPushButton::clicked, this, &CLaunchJobDialog::ShowCutList);
    connect(m_labels, &QPushButton::clicked, this, &CLaunchJobDialog::ShowLabels);
}

void CLaunchJobDialog::ApplyTexts()
{
    m_optimizeGroup->setTitle(UiText(LangText(T_LAUNCH_OPTIMIZE_GROUP)));
    m_cancel->setText(UiText(LangText(T_CANCEL)));
    m_reportGroup->setTitle(UiText(LangText(T_LAUNCH_REPORT_GROUP)));
    m_reportPathLabel->setText(UiText(LangText(T_LAUNCH_REPORT_PATH)));
    m_reportContentLabel->setText(UiText(LangText(T_LAUNCH_REPORT_CONTENT)));
    for (int i = 0; i < kSectionCount; ++i) {
        m_sections[i]->setText(UiText(LangText(*kSectionTexts[i])));
    }
    m_createReport->setText(UiText(LangText(T_CREATE_REPORT)));
    m_showDiagrams->setText(UiText(LangText(T_SHOW_DIAGRAMS)));
    m_cutList->setText(UiText(LangText(T_CUT_LIST_BUTTON)));
    m_labels->setText(UiText(LangText(T_LABELS_BUTTON)));
    m_savePdf->setText(UiText(LangText(T_SAVE_REPORT_PDF)));
    m_print->setText(UiText(LangText(T_PRINT_REPORT)));
    m_updateGroup->setTitle(UiText(LangText(T_LAUNCH_UPDATE_GROUP)));
    m_updateInventory->setText(UiText(LangText(T_UPDATE_INVENTORY)));
    m_updatedLabel->setText(UiText(LangText(T_INVENTORY_UPDATED)));
}

CLaunchJobDialog::~CLaunchJobDialog()
{
    // The worker may still post to this dialog until it has ended.
    m_run.reset();
}

void CLaunchJobDialog::OnInit()
{
    // The progress starts with the job's piece count as its end.
    m_progress.Start(m_data.CountPieces());
    for (int i = 0; i < kSectionCount; ++i) {
        m_sections[i]->setChecked(ReadFlagSetting(kSectionSettings[i]));
    }
    m_paper->Load();
    m_reportPath->setText(QString::fromStdString(DefaultJobReportPath()));
    // Putting the cursor at 0 shows the start of a long default path.
    m_reportPath->setCursorPosition(0);

    // Both handlers run on the worker thread: they only post to this dialog.
    auto progress = [this](int position) {
        // Positions equal to the last one posted are dropped: a worker reporting 5, 5, 6 posts
        // only 5 and 6, so the window's queue is not flooded.
        if (m_postedPosition.exchange(position) == position) {
            return;
        }
        QMetaObject::invokeMethod(
            this, [this, position] { m_progress.SetPosition(position); }, Qt::QueuedConnection);
    };
    // The bool is not used; every end, stopped or not, goes through OnRunFinished.
    auto finished = [this](bool) { QMetaObject::invokeMethod(this, [this] { OnRunFinished(); }, Qt::QueuedConnection); };
    m_run->Start(SawThickness, progress, finished);
    // m_started is set only after Start, so a Cancel or Close before this point ends the dialog
    // without waiting.
    m_started = true;
}

void CLaunchJobDialog::StopRun()
{
    m_run->Stop();
    // m_cancelled makes OnRunFinished end the dialog instead of showing results.
    m_cancelled = true;
}

void CLaunchJobDialog::OnRunFinished()
{
    m_cancel->setEnabled(false);
    m_createReport->setEnabled(true);
    m_savePdf->setEnabled(true);
    m_print->setEnabled(true);
    m_showDiagrams->setEnabled(true);
    m_cutList->setEnabled(true);
    m_labels->setEnabled(true);
    // An inventory already updated keeps its button disabled.
    m_updateInventory->setEnabled(!m_inventoryUpdated);
    m_finished = true;
    m_progress.Fill();
    if (m_cancelled) {
        EndDialog();
        return;
    }
    // Optimality lines are shown only for a run that was not stopped.
    ShowOptimality();
}

void CLaunchJobDialog::OnCancel()
{
    // After the run has ended, Cancel does nothing and the results stay open. While it runs,
    // Cancel only asks it to stop, and OnRunFinished ends the dialog later.
    if (!m_started) {
        // The optimizer never ran: nothing to wait for.
        EndDialog();
    } else if (!m_finished) {
        StopRun();
    }
}

JOB_REPORT_FLAGS CLaunchJobDialog::ChosenSections() const
{
    JOB_REPORT_FLAGS flags;
    // The order matches kSectionSettings, kSectionTexts and kSectionNames.
    bool* choices[kSectionCount] = {&flags.jobInfo,    &flags.settings,   &flags.statistics, &flags.cutLayouts,
                                    &flags.totalCosts, &flags.barsBought, &flags.cutDiagrams};
    for (int i = 0; i < kSectionCount; ++i) {
        *choices[i] = m_sections[i]->isChecked();
    }
    return flags;
}

void CLaunchJobDialog::CreateReport()
{
    GuardedCall(ErrorCaptions::Dialog, [this] {
        // The buttons are disabled until the end, but this check also keeps the plan from being
        // read before the run has finished.
        if (!m_finished) {
            return;
        }
        const CuttingPlan& plan = m_run->Plan();
        const JOB_REPORT_FLAGS flags = ChosenSections();
        CreateReportBesideTheWindow(this, [&] { return BuildJobReport(m_data, flags, plan); },
                                    m_reportPath->text().left(259).toStdString());
    });
}

void CLaunchJobDialog::ShowOptimality()
{
    QStringList lines;
    try {
        for (const TOB_RESULT& result : m_run->Plan().Sequence()) {
            const TYPE_OF_BAR type = m_data.GetTypeOfBar(result.typeIndex);
            // Bars are summed in long long over every layout, so layouts of 3 and 9 bars give 12.
            long long barsUsed = 0;
            for (const OPTIMIZED_RESULT& layout : result.layouts) {
                barsUsed += layout.barCount;
            }
            const std::vector<UNCUT_ITEM> uncut = m_run->UncutItems(result);
            std::optional<PLAN_BOUND> lengthBound;
            // A length bound is compared only when the run has one for this type; otherwise the
            // line has no length part.
            if (const std::optional<Length> bound = m_run->LowerBoundLength(result.typeIndex)) {
                lengthBound = ComparePlanWithBound(result, *bound);
            }
            lines << FromWindows1252(OptimalityLine(type.profileCode + " / " + type.material + " / " + type.color,
                                                    barsUsed, m_run->LowerBound(result.typeIndex), uncut.empty(),
                                                    lengthBound));
            for (const UNCUT_ITEM& item : uncut) {
                // Each uncut item follows its type's line, indented four spaces.
                lines << FromWindows1252("    " + std::string(LangText(T_UNCUT_PIECES)) + ": " +
                                         UncutItemText(item, LengthUnit, Precision));
            }
        }
    } catch (const std::exception&) {
        // A plan that breaks its rules is reported by the commands that use it.
        lines.clear();
    }
    // After a failure the list is emptied, so it is shown empty rather than partly filled.
    m_optimality->setPlainText(lines.join(QLatin1Char('\n')));
}

void CLaunchJobDialog::ShowDiagrams()
{
    GuardedCall(ErrorCaptions::Dialog, [this] {
        if (!m_finished) {
            return;
        }
        if (m_diagrams == nullptr) {
            // The diagram window is made once, from the plan at that time, and reused on later
            // clicks. Show, raise and activate bring it forward even when it is already open.
            m_diagrams = new CCuttingDiagramWindow(this, DiagramSections(m_data, m_run->Plan(), SawThickness));
        }
        m_diagrams->show();
        m_diagrams->raise();
        m_diagrams->activateWindow();
    });
}

PaperReportBuilder CLaunchJobDialog::PaperReport() const
{
    // The sections are read here, on the window's thread; the report is built on the worker.
    return [this, flags = ChosenSections()] { return JobReportOnPaper(m_data, flags, m_run->Plan()); };
}

void CLaunchJobDialog::SavePdf()
{
    GuardedCall(ErrorCaptions::Dialog, [this] {
        if (m_finished) {
            SaveReportAsPdf(this, PaperReport(), m_paper->Setup());
        }
    });
}

void CLaunchJobDialog::Print()
{
    GuardedCall(ErrorCaptions::Dialog, [this] {
        if (m_finished) {
            PrintReportOnPrinter(this, PaperReport(), m_paper->Setup());
        }
    });
}

std::string OptimalityLine(const std::string& typeText, long long barsUsed, std::optional<int> lowerBound,
                           bool everyPieceCut, std::optional<PLAN_BOUND> lengthBound)
{
    std::string line = typeText + ": " + std::to_string(barsUsed) + " " + LangText(T_BARS_USED);
    // A bound above the bars used would contradict the plan: nothing is claimed then.
    bool proven = lowerBound && *lowerBound == barsUsed && everyPieceCut;
    if (lowerBound) {
        line += ", " + std::string(LangText(T_LOWER_BOUND)) + " " + std::to_string(*lowerBound);
    }
    if (lengthBound) {
        const auto withUnit = [](Length length) {
            return LengthToText(length, LengthUnit, Precision, false) + " " + UnitLabel(LengthUnit);
        };
        line += "; " + std::string(LangText(T_CONSUMED)) + " " + withUnit(lengthBound->consumed) + ", " +
                LangText(T_AT_LEAST) + " " + withUnit(lengthBound->bound);
        proven = proven || lengthBound->provenOptimal;
        // The percentage above the length bound appears only when nothing is proven and the length
        // comparison found every piece cut.
        if (!proven && lengthBound->everyPieceCut) {
            line += ": " + std::string(LangText(T_WITHIN)) + " " + NumberToText(lengthBound->percentAbove, 2) + " %";
        }
    }
    if (proven) {
        line += " - " + std::string(LangText(T_PROVEN_OPTIMAL));
    }
    return line;
}

std::vector<CUT_LIST_TYPE> CLaunchJobDialog::CutList() const
{
    const CuttingPlan& plan = m_run->Plan();
    // Once the inventory has been updated, StockOfPlan on the changed data would no longer show
    // where the bars came from, so the saved stock is used instead.
    return BuildCutList(m_data, plan, m_stockBeforeUpdate ? *m_stockBeforeUpdate : StockOfPlan(m_data, plan),
                        SawThickness);
}

void CLaunchJobDialog::ShowCutList()
{
    GuardedCall(ErrorCaptions::Dialog, [this] {
        // The cut list is built anew at each opening and uses the paper setup chosen in this
        // dialog.
        CCutListDialog dialog(this, m_data.GetJobName(), CutList(), m_paper->Setup());
        dialog.Run();
    });
}

void CLaunchJobDialog::ShowLabels()
{
    GuardedCall(ErrorCaptions::Dialog, [this] {
        // The labels come from the same cut list, stamped with the job name and the local time at
        // the click.
        CLabelsDialog dialog(this, BuildLabels(m_data.GetJobName(), CutList(), Platform().LocalTime()));
        dialog.Run();
    });
}

void CLaunchJobDialog::ApplyToInventory()
{
    GuardedCall(ErrorCaptions::Dialog, [this] {
        // The same plan applied twice would take its bars out of the stock twice.
        if (!m_finished || m_inventoryUpdated) {
            return;
        }
        // The cut list and the labels tell where the bars come from: from the stock before this.
        m_stockBeforeUpdate = StockOfPlan(m_data, m_run->Plan());
        UpdateInventory(m_data, m_run->Plan());
        m_updatedLabel->setVisible(true);
        // The flag is set only after UpdateInventory returns, so an exception from it leaves the
        // button enabled.
        m_inventoryUpdated = true;
        m_updateInventory->setEnabled(false);
    });
}

bool CLaunchJobDialog::OnClose()
{
    for (int i = 0; i < kSectionCount; ++i) {
        // Sections are stored on every close attempt, including one refused while the run goes on.
        WriteFlagSetting(kSectionSettings[i], m_sections[i]->isChecked());
    }
    // Closing is allowed when the run has ended or never started. Otherwise the run is stopped and
    // the close refused, and OnRunFinished ends the dialog when the stop arrives.
    if (m_finished || !m_started) {
        return true;
    }
    StopRun();
    return false;
}
