/*
 * Picks the data folder of a command-line run and refuses one that was never set up. A --data path
 * wins over the automatic choice, even when that path is empty.
 */
#include "cli/data_folder_choice.h"

#include "core/exception.h"
#include "core/language.h"
#include "core/texts.h"
#include "inventory/data_folder.h"
#include "qtcore/user_data_folder.h"

std::string CliDataFolder(const std::optional<std::string>& dataOption, const std::string& executableFolder)
{
    if (dataOption) {
        return *dataOption;
    }
    return ChooseDataFolder(executableFolder, UserDataFolder());
}

void RequireSetUpDataFolder()
{
    if (IsNewDataFolder()) {
        KX_RAISE((std::string(LangText(T_DATA_FOLDER_NOT_SET_UP)) + "\n" + ShownDataFolder()).c_str());
    }
}
