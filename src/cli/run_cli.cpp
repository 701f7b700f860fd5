/*
 * Runs one command of the command-line program. RunCli parses the arguments and sets the
 * executable and data folders. It then installs the stored settings with this run's overrides and
 * hands the command to RunCommand, turning exceptions into exit codes. RunCommand takes data
 * folder access in write mode only for commands that change files. The settings scope and that
 * access both end when the command returns, and "convert" skips both the data folder check and the
 * access.
 */
#include "cli/run_cli.h"

#include <algorithm>

#include "cli/cli_arguments.h"
#include "cli/cli_platform.h"
#include "cli/data_folder_access.h"
#include "cli/import_command.h"
#include "cli/inventory_commands.h"
#include "cli/optimize_command.h"
#include "cli/convert_command.h"
#include "cli/data_folder_choice.h"
#include "core/exception.h"
#include "core/install_folders.h"
#include "core/language.h"
#include "core/program_files.h"
#include "core/settings.h"
#include "qtcore/qt_settings_store.h"

namespace {

// The stored settings first, then the options of the command line for this run only.
void ApplySettings(const CLI_SETTINGS& options)
{
    // Each override replaces the stored value for this run only; the unit is applied before the
    // saw thickness because TextToLength reads the thickness text in LengthUnit, which may have
    // just been overridden.
    LoadStartupSettings();
    if (options.unit) {
        LengthUnit = *options.unit;
    }
    if (options.precision) {
        Precision = *options.precision;
    }
    if (options.sawThickness) {
        SawThickness = TextToLength(*options.sawThickness, LengthUnit);
    }
    if (options.currency) {
        // A currency longer than kCurrencyMaxLength characters is cut to that length.
        Currency = options.currency->substr(0, kCurrencyMaxLength);
    }
    if (options.language) {
        Language = static_cast<std::uint32_t>(*options.language);
    }
}

// The commands that change files of the data folder.
bool IsWritingCommand(const CLI_ARGUMENTS& parsed)
{
    // optimize changes the data folder only with --update-inventory, which may stand anywhere
    // among its arguments.
    if (parsed.command == "optimize") {
        return std::find(parsed.rest.begin(), parsed.rest.end(), "--update-inventory") != parsed.rest.end();
    }
    return parsed.command == "import-orders" || parsed.command == "restore";
}

int RunCommand(const CLI_ARGUMENTS& parsed, std::ostream& out, std::ostream& err)
{
    CCliPlatform platform(err);
    // convert is dispatched before any data folder access is taken, so it runs without one.
    if (parsed.command == "convert") {
        return RunConvertCommand(parsed.rest, out);
    }
    // The access object lives until RunCommand returns, so it covers the whole command; every
    // command IsWritingCommand does not name gets read mode.
    const CDataFolderAccess access(IsWritingCommand(parsed) ? CDataFolderAccess::Mode::Write
                                                            : CDataFolderAccess::Mode::Read);
    if (parsed.command == "optimize") {
        return RunOptimizeCommand(parsed.rest, platform, out);
    }
    if (parsed.command == "import-orders") {
        return RunImportOrdersCommand(parsed.rest, platform, out, err);
    }
    if (parsed.command == "inventory-report") {
        return RunInventoryReportCommand(parsed.rest, out);
    }
    if (parsed.command == "backup") {
        return RunBackupCommand(parsed.rest, out);
    }
    if (parsed.command == "restore") {
        return RunRestoreCommand(parsed.rest, out);
    }
    // Any other command name is a usage error, which RunCli turns into exit code 2.
    throw CUsageError("unknown command " + parsed.command);
}

// Installs the stored settings for one run and removes them when it ends.
class CSettingsScope {
public:
    // The store is opened read-only and installed as the settings store; the destructor clears it
    // so no pointer to m_store remains after the run.
    CSettingsScope() : m_store(CQtSettingsStore::Access::ReadOnly) { SetSettingsStore(&m_store); }
    ~CSettingsScope() { SetSettingsStore(nullptr); }
    CSettingsScope(const CSettingsScope&) = delete;
    CSettingsScope& operator=(const CSettingsScope&) = delete;

private:
    CQtSettingsStore m_store;
};

}  // namespace

int RunCli(const std::vector<std::string>& arguments, const std::string& executableFolder, std::ostream& out,
           std::ostream& err)
{
    // Help is recognized only as the first argument; it prints the usage with exit code 0 before
    // any parsing or folder setup.
    if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "-h")) {
        out << kCliUsage;
        return 0;
    }
    try {
        const CLI_ARGUMENTS parsed = ParseCliArguments(arguments);
        SetExecutableFolder(executableFolder);
        SetProgramFolder(CliDataFolder(parsed.settings.dataFolder, executableFolder));
        // Created before ApplySettings and kept until the try block ends, so the store stays
        // installed for the whole command.
        const CSettingsScope settings;
        ApplySettings(parsed.settings);
        // The data folder check is skipped when a data folder option was given or the command is
        // convert.
        if (!parsed.settings.dataFolder && parsed.command != "convert") {
            RequireSetUpDataFolder();
        }
        CopyReportLogoWhenMissing();
        return RunCommand(parsed, out, err);
    } catch (const CUsageError& error) {
        // A usage error prints its message and the usage text and exits with 2; program errors
        // print their message and exit with 1; other standard exceptions print a fixed text and
        // exit with 1.
        err << "kalomax-cli: " << error.what() << '\n' << kCliUsage;
        return 2;
    } catch (const CException& error) {
        err << error.message << '\n';
        return 1;
    } catch (const std::exception&) {
        err << kUnknownErrorText << '\n';
        return 1;
    }
}
