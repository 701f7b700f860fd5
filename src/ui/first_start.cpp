#include "ui/first_start.h"

#include "core/install_folders.h"
#include "core/settings.h"
#include "inventory/data_folder.h"
#include "ui/guarded_call.h"

bool PrepareDataFolder()
{
    if (IsNewDataFolder()) {
        // The question speaks the language of the settings, which the main window reads later.
        LoadStartupSettings();
        const bool made = GuardedCall(ErrorCaptions::Window, [] {
            SetUpNewDataFolder(ProgramResourcePath("", "sample"));
        });
        if (!made) {
            return false;
        }
    }
    CopyReportLogoWhenMissing();
    return true;
}
