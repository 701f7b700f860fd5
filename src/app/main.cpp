#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>

#include "core/install_folders.h"
#include "core/lock_file.h"
#include "core/program_files.h"
#include "core/settings_store.h"
#include "core/texts.h"
#include "inventory/data_folder.h"
#include "job/global_data.h"
#include "qtcore/qt_settings_store.h"
#include "qtcore/user_data_folder.h"
#include "ui/first_start.h"
#include "ui/main_window.h"
#include "ui/qt_platform.h"
#include "ui/smoke_test_hook.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);

    SetExecutableFolder(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
    SetProgramFolder(ChooseDataFolder(ExecutableFolder(), UserDataFolder()));
    // The lock file lives in the data folder, so an installed program's first start makes
    // the folder before anything else.
    QDir().mkpath(QFile::decodeName(QByteArray::fromStdString(ProgramFolder())));

    // One program per data folder, held for the whole run. A folder where no lock file can
    // be made is not writable either; the program runs and each save reports its failure.
    // The settings are not read yet: this message is always in English.
    InstallSmokeTestHook();
    CDataFolderLock lock(ProgramFolder());
    if (lock.Lock() == CDataFolderLock::State::HeldByOther) {
        QMessageBox::information(nullptr, QString::fromLatin1(kProgramName),
                                 QString::fromLatin1(LangTextIn(T_ALREADY_RUNNING, 0)));
        return 0;
    }

    CQtSettingsStore settings;
    SetSettingsStore(&settings);
    CQtPlatform platform;
    SetPlatform(&platform);
    if (!PrepareDataFolder()) {
        SetPlatform(nullptr);
        SetSettingsStore(nullptr);
        return 1;
    }

    int result = 0;
    {
        CGlobalData data;
        CMainWindow window(data);
        platform.SetMainWindow(&window);
        window.show();
        result = application.exec();
        platform.SetMainWindow(nullptr);
    }
    SetPlatform(nullptr);
    SetSettingsStore(nullptr);
    return result;
}
