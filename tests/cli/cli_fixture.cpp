/*
 * Prepares each command test with a fresh copy of the sample data in a temporary folder. A
 * separate program folder holds the demo optimizer library, and an empty settings file is named
 * through KALOMAX_SETTINGS_FILE. Run puts --data in front of the arguments, so commands use the
 * copied data. RunFrom clears both captured streams before each call.
 */
#include "cli_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "cli/run_cli.h"
#include "core/language.h"
#include "inventory/inventory_data.h"

namespace fs = std::filesystem;

void CliCommands::SetUp()
{
    fs::copy(SAMPLE_DATA_DIR, folder.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::create_directory(program);
    fs::copy_file(DEMO_OPTIMIZER_LIBRARY, program / "demo.so");
    folder.Write("Kalo.conf", "");
    setenv("KALOMAX_SETTINGS_FILE", folder.File("Kalo.conf").c_str(), 1);
}

void CliCommands::TearDown()
{
    unsetenv("KALOMAX_SETTINGS_FILE");
    // XDG_DATA_HOME is unset as well because a test may set it. Language is reset to 0 because a
    // run can change it.
    unsetenv("XDG_DATA_HOME");
    Language = 0;
}

int CliCommands::Run(std::vector<std::string> arguments)
{
    // The --data pair goes before the command, so it applies to whichever command follows.
    arguments.insert(arguments.begin(), {"--data", folder.Path()});
    return RunFrom(program.string(), arguments);
}

int CliCommands::RunFrom(const std::string& executableFolder, const std::vector<std::string>& arguments)
{
    out.str("");
    err.str("");
    return RunCli(arguments, executableFolder, out, err);
}

// Returns the stock of the first type whose profile code matches, as CInventoryData loads it. A
// code that matches no type gives an empty list.
std::vector<BAR> CliCommands::SampleStock(const std::string& profileCode)
{
    CInventoryData inventory;
    inventory.LoadTypesOfBars();
    for (int i = 0; i < inventory.CountTypesOfBars(); ++i) {
        if (inventory.GetTypeOfBar(i).profileCode == profileCode) {
            std::vector<BAR> stock;
            inventory.ReadBarStock(i, stock);
            return stock;
        }
    }
    return {};
}
