/*
 * The main window: a menu bar, a three-button toolbar and one panel at a time in the body layout.
 * The constructor loads the start-up data first and only then builds the toolbar, the menu and the
 * empty panel area. Every menu and toolbar action goes through ConnectCommand, which ignores the
 * action while background work runs and otherwise runs it inside GuardedCall. ShowPanel replaces
 * the shown panel and connects the window's settingsChanged and categoryChanged signals to it;
 * those signals are forwarded from the dialogs. Closing the window commits pending edits, asks
 * whether to save the job, and destroys the panel last.
 */
#include "ui/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/install_folders.h"
#include "core/leftover_files.h"
#include "core/platform.h"
#include "core/program_files.h"
#include "core/settings.h"
#include "core/texts.h"
#include "inventory/backup.h"
#include "inventory/inventory_recovery.h"
#include "job/global_data.h"
#include "ui/controls.h"
#include "ui/artwork.h"
#include "ui/background_work.h"
#include "ui/guarded_call.h"
#include "ui/category_dialog.h"
#include "ui/inventory_panel.h"
#include "ui/inventory_report_dialog.h"
#include "ui/panel_order.h"
#include "ui/settings_dialog.h"
#include "ui/shell_dialogs.h"
#include "ui/types_of_bars_panel.h"
#include "ui/report_output.h"

CMainWindow::CMainWindow(CGlobalData& data) : m_data(data)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(UiText(kProgramName));
    setWindowIcon(ProgramIcon());
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    // The starting size of 980 by 640 is above the minimum of 777 by 500.
    resize(980, 640);

    StartupLoad();
    // A file another program changed was read again instead of written over: the shown
    // panel is built anew from it once the action that noticed the change has ended.
    m_data.SetReloadListener([this] {
        // The queued call waits for the event loop, so the panel that triggered the reload is
        // never deleted while its own code is running. Posted calls to a window that has since
        // been deleted are dropped.
        QMetaObject::invokeMethod(this, &CMainWindow::RebuildPanel, Qt::QueuedConnection);
    });
    BuildToolbar();
    BuildMenu();

    m_body = Named(new QWidget(this), "panelArea");
    m_bodyLayout = new QVBoxLayout(m_body);
    // The panel area starts 3 pixels below the toolbar.
    m_bodyLayout->setContentsMargins(0, 3, 0, 0);
    setCentralWidget(m_body);
}

CMainWindow::~CMainWindow()
{
    // The listener is removed first, so the data stops calling into a window that is being
    // destroyed.
    m_data.SetReloadListener(nullptr);
    // Panels write their state back when they go, while the data still exists.
    DestroyPanel();
}

void CMainWindow::RebuildPanel()
{
    if (m_panel == nullptr) {
        return;
    }
    // The kind is read before the panel is deleted. Deleting comes first because ShowPanel would
    // otherwise keep an existing panel of the same kind.
    const PanelKind kind = m_panel->Kind();
    DestroyPanel();
    ShowPanel(kind);
}

void CMainWindow::StartupLoad()
{
    // An error in the settings is shown, but start-up continues with the values that were read.
    GuardedCall(ErrorCaptions::Window, [] { LoadStartupSettings(); });
    // An inventory change a crash interrupted is finished before anything is read.
    RecoverInventory();
    RemoveLeftoverTemporaryFiles();
    // The types of bars are read only after recovery and cleanup have finished.
    GuardedCall(ErrorCaptions::Window, [this] { m_data.LoadTypesOfBars(); });
}

QAction* CMainWindow::AddAction(QMenu* menu, int id, const QString& text, std::function<void()> command)
{
    QAction* action = menu->addAction(text);
    // The object name joins "command" and the id, such as "command40013", and the id is also
    // stored as the action's data.
    action->setObjectName(QStringLiteral("command%1").arg(id));
    action->setData(id);
    ConnectCommand(action, std::move(command));
    // A repeated id replaces the earlier entry. The toolbar buttons use a separate map because
    // 40011 and 40012 also appear here.
    m_actions[id] = action;
    return action;
}

void CMainWindow::ConnectCommand(QAction* action, std::function<void()> command)
{
    connect(action, &QAction::triggered, this, [command = std::move(command)] {
        // No command starts while work runs beside the window.
        if (!IsBackgroundWorkRunning()) {
            // An exception thrown by the command is caught by GuardedCall under the window's error
            // caption.
            GuardedCall(ErrorCaptions::Window, command);
        }
    });
}

namespace {

template <class Dialog, class... Args>
void RunDialog(Args&&... args)
{
    // The dialog lives on the stack for the whole of Run and is destroyed when it returns.
    Dialog dialog(std::forward<Args>(args)...);
    dialog.Run();
}

} // namespace

void CMainWindow::BuildMenu()
{
    QMenuBar* bar = menuBar();
    QMenu* commands = bar->addMenu(UiText(LangText(T_MENU_COMMANDS)));
    commands->setObjectName(QStringLiteral("menuCommands"));
    // Each job command first shows the job panel, making a new one if another panel is shown, and
    // then calls that panel.
    AddAction(commands, kCmdOpenJob, UiText(LangText(T_MENU_OPEN_JOB)), [this] { ShowJobPanel()->OpenJobCommand(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    AddAction(commands, kCmdNewJob, UiText(LangText(T_MENU_NEW_JOB)), [this] { ShowJobPanel()->NewJobCommand(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    AddAction(commands, kCmdImportOrdersCsv, UiText(LangText(T_MENU_IMPORT_ORDERS_CSV)),
              [this] { ShowJobPanel()->ImportOrdersCsvCommand(); });
    AddAction(commands, kCmdExportOrdersCsv, UiText(LangText(T_MENU_EXPORT_ORDERS_CSV)),
              [this] { ShowJobPanel()->ExportOrdersCsvCommand(); });
    commands->addSeparator();
    AddAction(commands, kCmdTypesOfBars, UiText(LangText(T_MENU_TYPES_OF_BARS)),
              [this] { ShowPanel(PanelKind::TypesOfBars); });
    AddAction(commands, kCmdManageInventory, UiText(LangText(T_MENU_MANAGE_INVENTORY)),
              [this] { ShowPanel(PanelKind::Inventory); });
    commands->addSeparator();
    AddAction(commands, kCmdInventoryReport, UiText(LangText(T_MENU_INVENTORY_REPORT)),
              [this] { RunDialog<CStockReportDialog>(this, m_data); });

    QMenu* options = bar->addMenu(UiText(LangText(T_MENU_OPTIONS)));
    options->setObjectName(QStringLiteral("menuOptions"));
    AddAction(options, kCmdProfileCodes, UiText(LangText(T_MENU_PROFILE_CODES)),
              [this] { ShowCategoryDialog(CategoryKind::ProfileCode); });
    AddAction(options, kCmdMaterials, UiText(LangText(T_MENU_MATERIALS)),
              [this] { ShowCategoryDialog(CategoryKind::Material); });
    AddAction(options, kCmdColors, UiText(LangText(T_MENU_COLORS)),
              [this] { ShowCategoryDialog(CategoryKind::Color); });
    options->addSeparator();
    AddAction(options, kCmdSettings, UiText(LangText(T_MENU_SETTINGS)), [this] { ShowSettingsDialog(); });
    QMenu* language = options->addMenu(UiText(kMenuLanguage));
    language->setObjectName(QStringLiteral("menuLanguage"));
    m_languages = new QActionGroup(this);
    m_languages->setExclusive(true);
    const struct {
        int id;
        const char* text;
    } languages[] = {{kCmdEnglish, kMenuEnglish}, {kCmdRomanian, kMenuRomanian}};
    // The table index is also the value saved by ChooseLanguage: 0 for English, 1 for Romanian.
    for (unsigned index = 0; index < std::size(languages); ++index) {
        QAction* action = AddAction(language, languages[index].id, UiText(languages[index].text),
                                    [this, index] { ChooseLanguage(index); });
        action->setCheckable(true);
        // The check mark stands on the language loaded at start.
        action->setChecked(index == Language);
        // The group is exclusive, so checking one language unchecks the other.
        m_languages->addAction(action);
    }

    QMenu* backup = bar->addMenu(UiText(kMenuBackup));
    backup->setObjectName(QStringLiteral("menuBackup"));
    AddAction(backup, kCmdSaveInventory, UiText(LangText(T_MENU_SAVE_INVENTORY)),
              [this] { RunDialog<CSaveInventoryDialog>(this, m_data); });
    AddAction(backup, kCmdRestoreInventory, UiText(LangText(T_MENU_RESTORE_INVENTORY)),
              [this] { RestoreInventoryCommand(); });

    QMenu* help = bar->addMenu(UiText(LangText(T_MENU_HELP)));
    help->setObjectName(QStringLiteral("menuHelp"));
    AddAction(help, kCmdHelp, UiText(LangText(T_MENU_HELP_ITEM)), [this] { ShowHelp(); })
        ->setShortcut(QKeySequence(Qt::Key_F1));
    AddAction(help, kCmdAbout, UiText(LangText(T_MENU_ABOUT)), [this] { RunDialog<CAboutDialog>(this); });

    // Fixed keys rather than the platform's standard ones, which some platforms leave empty.
    // Quitting has no menu entry, only its key.
    auto* quit = Named(new QAction(this), "quitShortcut");
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // The action is added to the window itself, so its shortcut works even though it appears in no
    // menu or toolbar.
    addAction(quit);
    // close() goes through closeEvent, so quitting by key is refused in the same cases as the
    // close box.
    connect(quit, &QAction::triggered, this, &QWidget::close);
}

void CMainWindow::BuildToolbar()
{
    m_toolbar = addToolBar(QStringLiteral("toolbar"));
    m_toolbar->setObjectName(QStringLiteral("toolbar"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolbar->setIconSize(QSize(24, 24));
    // Both this and the no-context-menu policy below keep the user from hiding the toolbar, which
    // cannot be moved or floated either.
    m_toolbar->toggleViewAction()->setEnabled(false);
    struct BUTTON {
        int id;
        PanelKind panel;
        QIcon icon;
        const char* text;
        const char* name;
    };
    // The three buttons carry the ids 40015, 40012 and 40011 and show the job, inventory and
    // types-of-bars panels.
    const BUTTON buttons[] = {
        {kCmdJob, PanelKind::Job, JobToolbarIcon(), LangText(T_TOOLBAR_JOB), "toolbarJob"},
        {kCmdManageInventory, PanelKind::Inventory, InventoryToolbarIcon(), LangText(T_TOOLBAR_INVENTORY),
         "toolbarInventory"},
        {kCmdTypesOfBars, PanelKind::TypesOfBars, TypesOfBarsToolbarIcon(), LangText(T_TOOLBAR_TYPES_OF_BARS),
         "toolbarTypesOfBars"},
    };
    for (const BUTTON& button : buttons) {
        QAction* action = m_toolbar->addAction(button.icon, UiText(button.text));
        action->setObjectName(QString::fromLatin1(button.name));
        action->setData(button.id);
        // The panel kind is copied out so that the lambda keeps its own value rather than a
        // reference to the loop element.
        const PanelKind panel = button.panel;
        ConnectCommand(action, [this, panel] { ShowPanel(panel); });
        m_toolbarActions[button.id] = action;
    }
    // Turning off the window's context menu also removes its toolbar menu on right-click.
    setContextMenuPolicy(Qt::NoContextMenu);
}

QAction* CMainWindow::Action(int id) const
{
    // An unknown id gives nullptr.
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

QAction* CMainWindow::ToolbarAction(int id) const
{
    const auto it = m_toolbarActions.find(id);
    return it == m_toolbarActions.end() ? nullptr : it->second;
}

CPanelOrder* CMainWindow::ShowJobPanel()
{
    ShowPanel(PanelKind::Job);
    // m_jobPanel is a QPointer set by CreatePanel. It holds either the kept job panel or the new
    // one, and becomes null once that panel is deleted.
    return m_jobPanel;
}

CPanel* CMainWindow::CreatePanel(PanelKind kind)
{
    switch (kind) {
    case PanelKind::Job: return m_jobPanel = new CPanelOrder(m_data, this);
    case PanelKind::Inventory: return new CPanelStock(m_data, this);
    // Any kind not handled above, including TypesOfBars, creates the panel that adds a type of
    // bar.
    case PanelKind::TypesOfBars: break;
    }
    return new CPanelAddTypeOfBar(m_data, this);
}

CPanel* CMainWindow::ShowPanel(PanelKind kind)
{
    // A panel of the requested kind is kept together with its state and its connections, and no
    // new connections are made.
    if (m_panel != nullptr && m_panel->Kind() == kind) {
        return m_panel;
    }
    DestroyPanel();
    m_panel = CreatePanel(kind);
    // These connections end when the panel is deleted.
    connect(this, &CMainWindow::settingsChanged, m_panel, &CPanel::OnSettingsChanged);
    connect(this, &CMainWindow::categoryChanged, m_panel, &CPanel::OnCategoryChanged);
    m_bodyLayout->addWidget(m_panel);
    m_panel->show();
    // The minimum size is fitted after the panel is in the layout, so it reflects the new panel.
    FitMinimumSizeToPanel();
    return m_panel;
}

void CMainWindow::FitMinimumSizeToPanel()
{
    // The panels' forms grow with the language's texts: the window never gets smaller than
    // the shown panel needs to show every label, button and field whole.
    m_bodyLayout->activate();
    // Activating both layouts now updates their minimum sizes at once rather than on a later
    // event. expandedTo then takes the larger value in each dimension: a layout minimum of 900 by
    // 450 gives 900 by 500.
    layout()->activate();
    setMinimumSize(QSize(kMinimumWidth, kMinimumHeight).expandedTo(layout()->minimumSize()));
}

void CMainWindow::DestroyPanel()
{
    if (m_panel == nullptr) {
        return;
    }
    CPanel* panel = m_panel;
    // m_panel is cleared before the delete, so code run by the panel's destructor sees no current
    // panel.
    m_panel = nullptr;
    delete panel;
}

void CMainWindow::closeEvent(QCloseEvent* event)
{
    // The close is refused while background work runs.
    if (IsBackgroundWorkRunning()) {
        event->ignore();
        return;
    }
    bool mayClose = false;
    GuardedCall(ErrorCaptions::Window, [this, &mayClose] {
        if (m_panel != nullptr) {
            // Edits still waiting in fields are committed to the data before the save question is
            // asked.
            m_panel->CommitPendingEdits();
        }
        // If GuardedCall catches an error, mayClose stays false and the window stays open.
        mayClose = m_data.AskSaveJob();
    });
    // A job that could not be saved keeps the program open, so nothing is lost.
    if (!mayClose) {
        event->ignore();
        return;
    }
    // The panel goes before the close is accepted, so it writes its state back while the data
    // still exists.
    DestroyPanel();
    event->accept();
}

void CMainWindow::ShowSettingsDialog()
{
    CSettings dialog(this);
    // The dialog's signal feeds the window's signal, which each shown panel receives. The
    // connection ends when the dialog goes out of scope.
    connect(&dialog, &CSettings::settingsChanged, this, &CMainWindow::settingsChanged);
    dialog.Run();
}

void CMainWindow::ShowCategoryDialog(CategoryKind kind)
{
    CCategory dialog(m_data, kind, this);
    connect(&dialog, &CCategory::categoryChanged, this, &CMainWindow::categoryChanged);
    dialog.Run();
}

void CMainWindow::ShowHelp()
{
    // The help file name comes from the language texts, under the program's "help" resource
    // folder.
    OpenWithDesktopOrSayWhere(ProgramResourcePath("help", LangText(T_HELP_FILE)));
}

void CMainWindow::ChooseLanguage(unsigned language)
{
    // Shown from the next start on: the texts on screen stay as they are.
    WriteIntSetting(kSettingLanguage, static_cast<int>(language));
}

void CMainWindow::RestoreInventoryCommand()
{
    // The panel writes its state back before the question is asked, and it is not rebuilt here
    // whatever the answer.
    DestroyPanel();
    if (Platform().ShowMessage(LangText(T_ASK_RESTORE), LangText(T_QUESTION), MessageIcon::Question,
                               MessageButtons::YesNo) != MessageAnswer::Yes) {
        return;
    }
    const std::optional<std::string> path =
        Platform().AskOpenFileName(FILE_DIALOG{"", kBackupFilesFilter, ProgramFilePath("backup", ""), "bkp"});
    // Cancelling the file dialog leaves everything unchanged.
    if (!path) {
        return;
    }
    RunInBackground(this, LangText(T_WORK_RESTORING), [this, &path] { RestoreInventory(m_data, *path); });
    // The message follows the background restore once RunInBackground has returned.
    Platform().ShowMessage(LangText(T_RESTORE_DONE), LangText(T_RESTORE_CAPTION), MessageIcon::Information,
                           MessageButtons::Ok);
}
