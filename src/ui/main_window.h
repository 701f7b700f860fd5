#pragma once

#include <functional>
#include <map>

#include <QMainWindow>
#include <QPointer>

#include "inventory/category.h"
#include "ui/panel.h"

class CGlobalData;
class CPanelOrder;
class QAction;
class QActionGroup;
class QToolBar;
class QVBoxLayout;

// Command ids of the menu and the toolbar.
enum CommandId {
    kCmdProfileCodes = 40001,
    kCmdMaterials = 40002,
    kCmdColors = 40003,
    kCmdHelp = 40004,
    kCmdAbout = 40005,
    kCmdSettings = 40010,
    kCmdTypesOfBars = 40011,
    kCmdManageInventory = 40012,
    kCmdOpenJob = 40013,
    kCmdNewJob = 40014,
    kCmdJob = 40015,
    kCmdEnglish = 40018,
    kCmdRomanian = 40019,
    kCmdInventoryReport = 40020,
    kCmdSaveInventory = 40021,
    kCmdRestoreInventory = 40022,
    kCmdImportOrdersCsv = 40040,
    kCmdExportOrdersCsv = 40041,
};

// The main window: the menu, the toolbar of three buttons and the one panel in its body.
// Constructing it runs the start-up load (settings, then the types of bars); an error
// there is shown once and the window starts with what was read.
class CMainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainWindow(CGlobalData& data);
    ~CMainWindow() override;

    CGlobalData& Data() { return m_data; }
    CPanel* CurrentPanel() const { return m_panel; }
    // Keeps the shown panel when it is of `kind`, else replaces it by a new one.
    CPanel* ShowPanel(PanelKind kind);
    void DestroyPanel();
    // The shown panel destroyed and made again, showing the data as it is now.
    void RebuildPanel();

    // The menu item of a command; ToolbarAction the toolbar button (40015, 40012, 40011).
    QAction* Action(int id) const;
    QAction* ToolbarAction(int id) const;

    static constexpr int kMinimumWidth = 777;
    static constexpr int kMinimumHeight = 500;

signals:
    // After the settings have been saved: panels show the new unit and currency.
    void settingsChanged();
    // After a category list changed.
    void categoryChanged(CategoryKind kind);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void StartupLoad();
    void BuildMenu();
    void BuildToolbar();
    // A menu entry running `command` through the guarded call; the id stays as its data.
    QAction* AddAction(QMenu* menu, int id, const QString& text, std::function<void()> command);
    void ConnectCommand(QAction* action, std::function<void()> command);
    CPanel* CreatePanel(PanelKind kind);
    // The window's minimum size grown to what the shown panel needs.
    void FitMinimumSizeToPanel();
    // The job panel, shown first when another panel is shown.
    CPanelOrder* ShowJobPanel();
    void ShowSettingsDialog();
    void ShowCategoryDialog(CategoryKind kind);
    void ShowHelp();
    // The language of the texts from the next start on (0 English, 1 Romanian).
    void ChooseLanguage(unsigned language);
    void RestoreInventoryCommand();

    CGlobalData& m_data;
    CPanel* m_panel = nullptr;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_bodyLayout = nullptr;
    QToolBar* m_toolbar = nullptr;
    QActionGroup* m_languages = nullptr;
    std::map<int, QAction*> m_actions;
    std::map<int, QAction*> m_toolbarActions;
    QPointer<CPanelOrder> m_jobPanel;
};
