#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "inventory/bar.h"
#include "support/temp_program_folder.h"

// A program folder holding the shipped sample inventory and job, and the optimizer library.
class CliCommands : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    int Run(std::vector<std::string> arguments);
    std::vector<BAR> SampleStock(const std::string& profileCode);

    CTempProgramFolder folder;
    std::ostringstream out;
    std::ostringstream err;
};
