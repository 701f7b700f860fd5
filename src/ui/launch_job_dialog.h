#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "job/cut_list.h"
#include "job/optimization_run.h"
#include "job/plan_bound.h"
#include "report/job_report.h"
#include "ui/report_output.h"
#include "ui/controls.h"
#include "ui/dialog_box.h"

class CCuttingDiagramWindow;
class CPaperChoice;
class CGlobalData;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// One optimization of the current job: progress and Cancel while the optimizer runs on
// its worker thread, then the job report (any number of times, with any sections and
// path) and one update of the inventory with the plan.
class CLaunchJobDialog : public CDialogBox {
    Q_OBJECT
public:
    static constexpr int kSectionCount = 7;

    // Takes the snapshot of the job and binds the optimizer library; raises "Cannot
    // optimize!" before anything is shown.
    CLaunchJobDialog(QWidget* owner, CGlobalData& data, bool reuseStubs,
                     const std::string& libraryPath = OptimizerLibraryPath());
    // Stops a run still in progress and waits for its worker.
    ~CLaunchJobDialog() override;

    bool IsFinished() const { return m_finished; }
    bool IsCancelled() const { return m_cancelled; }
    bool IsInventoryUpdated() const { return m_inventoryUpdated; }
    // The plan of the finished run (raises like the report when it breaks its rules).
    const CuttingPlan& Plan() const { return m_run->Plan(); }
    // The diagram window once Show diagrams has opened it.
    CCuttingDiagramWindow* DiagramWindow() const { return m_diagrams; }

public slots:
    // The cut list and the labels of the plan, from the stock as it was before any update.
    void ShowCutList();
    void ShowLabels();

protected:
    void OnInit() override;
    // Enter does not end the dialog.
    void OnOK() override {}
    // Cancel and Escape stop a run; a dialog whose optimizer never ran ends at once.
    void OnCancel() override;
    bool OnClose() override;

private slots:
    // Each does nothing until the run has finished.
    void CreateReport();
    void ShowDiagrams();
    void SavePdf();
    void Print();
    // Applies the plan to the inventory, once.
    void ApplyToInventory();

private:
    void BuildForm();
    void ApplyTexts();
    void StopRun();
    void OnRunFinished();
    JOB_REPORT_FLAGS ChosenSections() const;
    void ShowOptimality();
    PaperReportBuilder PaperReport() const;
    std::vector<CUT_LIST_TYPE> CutList() const;

    CGlobalData& m_data;
    std::unique_ptr<COptimizationRun> m_run;
    CProgressBar m_progress;
    // The last position handed to the user-interface thread, so that the worker posts
    // only real moves of the bar.
    std::atomic<int> m_postedPosition{-1};
    bool m_started = false;
    bool m_cancelled = false;
    bool m_finished = false;
    bool m_inventoryUpdated = false;

    std::optional<PLAN_STOCK> m_stockBeforeUpdate;
    CCuttingDiagramWindow* m_diagrams = nullptr;

    QGroupBox* m_optimizeGroup = nullptr;
    QPushButton* m_cancel = nullptr;
    QPlainTextEdit* m_optimality = nullptr;
    QGroupBox* m_reportGroup = nullptr;
    QLabel* m_reportPathLabel = nullptr;
    QLineEdit* m_reportPath = nullptr;
    QLabel* m_reportContentLabel = nullptr;
    std::array<QCheckBox*, kSectionCount> m_sections{};
    QPushButton* m_showDiagrams = nullptr;
    QPushButton* m_cutList = nullptr;
    QPushButton* m_labels = nullptr;
    CPaperChoice* m_paper = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_savePdf = nullptr;
    QPushButton* m_createReport = nullptr;
    QGroupBox* m_updateGroup = nullptr;
    QLabel* m_updatedLabel = nullptr;
    QPushButton* m_updateInventory = nullptr;
};

// "<type>: N bars used", then ", lower bound B" when the library proved one; then, with the
// least bar length it proved, "; consumed C, at least L" and, when every piece is cut,
// ": within P %"; " - Proven optimal" when the plan cuts every piece and uses exactly B bars
// or consumes no more than L.
std::string OptimalityLine(const std::string& typeText, long long barsUsed, std::optional<int> lowerBound,
                           bool everyPieceCut, std::optional<PLAN_BOUND> lengthBound = std::nullopt);
