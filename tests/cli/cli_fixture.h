#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "inventory/bar.h"
#include "support/temp_program_folder.h"

// A data folder holding the shipped sample inventory and job, named with --data, and apart
// from it the folder of the executable with the optimizer library.
class CliCommands : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    int Run(std::vector<std::string> arguments);
    int RunFrom(const std::string& executableFolder, const std::vector<std::string>& arguments);
    std::vector<BAR> SampleStock(const std::string& profileCode);

    CTempProgramFolder folder;
    const std::filesystem::path program = std::filesystem::path(folder.Path()) / "program";
    std::ostringstream out;
    std::ostringstream err;
};
