// The desktop program stores the settings; the command line reads exactly what it stored,
// in every unit, with the texts that need escaping in the settings file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "cli/run_cli.h"
#include "core/language.h"
#include "core/length.h"
#include "core/settings.h"
#include "qtcore/qt_settings_store.h"
#include "support/temp_program_folder.h"

namespace {

// Twelve flag names. The value written alternates with index plus unit, so each flag is stored as
// true in some units and as false in others.
const char* const kFlags[] = {kSettingJobInfoJR,    kSettingSettingsJR,    kSettingStatisticsJR,
                              kSettingCutLayoutsJR, kSettingTotalCostsJR,  kSettingBarsBoughtJR,
                              kSettingCutDiagramsJR, kSettingReuseStubsLO, kSettingStockInfoSR,
                              kSettingStockDetailsSR, kSettingTotalCostSR, kSettingBarsBoughtSR};

class SettingsRoundTrip : public testing::Test {
protected:
    void TearDown() override
    {
        // Clears the file override, points the settings back at the fixture's store and resets
        // Language, so the globals that a test changed do not carry over to the next test.
        unsetenv("KALOMAX_SETTINGS_FILE");
        SetSettingsStore(&folder.settings);
        Language = 0;
    }

    CTempProgramFolder folder;
};

TEST_F(SettingsRoundTrip, TheCommandLineReadsWhatTheDesktopProgramStoredInEveryUnit)
{
    // "@" starts Qt's own value types in the file; 0x80 is the euro sign of the code page.
    const std::string currency = "@EUR \x80";
    for (int unit = 0; unit < kLengthUnitCount; ++unit) {
        const std::string path = folder.File("Kalo" + std::to_string(unit) + ".conf");
        // The saw thickness as text in this unit with 2 decimals. The Length that SaveSettings
        // stores is read back from SawThickness and must not be zero.
        const std::string sawText = LengthToText(12.7, unit, 2, false);
        Length storedSaw = 0;
        {
            CQtSettingsStore desktop(QString::fromStdString(path));
            SetSettingsStore(&desktop);
            SaveSettings(unit, 2, currency, sawText);
            storedSaw = SawThickness;
            WriteIntSetting(kSettingLanguage, 1);
            for (std::size_t index = 0; index < std::size(kFlags); ++index) {
                WriteFlagSetting(kFlags[index], (index + unit) % 2 == 0);
            }
            // Detaches the desktop store before it goes out of scope.
            SetSettingsStore(nullptr);
        }
        ASSERT_NE(storedSaw, 0) << sawText;

        // The command line finds the desktop's file through KALOMAX_SETTINGS_FILE. Every global is
        // cleared first, so each value checked afterwards must come from that file.
        setenv("KALOMAX_SETTINGS_FILE", path.c_str(), 1);
        LengthUnit = Precision = 0;
        SawThickness = 0;
        Currency.clear();
        Language = 0;
        std::ostringstream out, err;
        ASSERT_EQ(RunCli({"convert", "--to-mm", "1"}, folder.Path(), out, err), 0) << err.str();
        EXPECT_EQ(LengthUnit, unit);
        EXPECT_EQ(Precision, 2);
        EXPECT_EQ(SawThickness, storedSaw) << "unit " << unit << ": " << sawText;
        EXPECT_EQ(Currency, currency) << "unit " << unit;
        EXPECT_EQ(Language, 1u);

        // A read-only store reads the flags back and refuses a write, which WriteValue reports by
        // returning false.
        CQtSettingsStore cli(CQtSettingsStore::Access::ReadOnly);
        SetSettingsStore(&cli);
        for (std::size_t index = 0; index < std::size(kFlags); ++index) {
            EXPECT_EQ(ReadFlagSetting(kFlags[index]), (index + unit) % 2 == 0) << kFlags[index];
        }
        EXPECT_FALSE(cli.WriteValue(kSettingCurrency, "USD"));
        SetSettingsStore(nullptr);
    }
}

}  // namespace
