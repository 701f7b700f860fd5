#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "cli/cli_arguments.h"
#include "core/atomic_file.h"

namespace {

using Names = std::set<std::string>;

Names Options(std::string text)
{
    text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
    Names options;
    const std::regex option(R"(--[a-z][a-z-]*[a-z])");
    for (std::sregex_iterator match(text.begin(), text.end(), option), end; match != end; ++match) {
        options.insert(match->str());
    }
    return options;
}

// The usage's commands: the lines indented by two spaces.
Names UsageCommands()
{
    Names commands;
    std::istringstream lines(kCliUsage);
    std::smatch match;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_search(line, match, std::regex(R"(^  ([a-z][a-z-]*))"))) {
            commands.insert(match[1]);
        }
    }
    return commands;
}

// The manual's commands: the tagged paragraphs of its COMMANDS section, outside the nested
// lists of their options.
Names ManualCommands(const std::string& page)
{
    Names commands;
    std::istringstream lines(page);
    bool inSection = false;
    bool tagFollows = false;
    int depth = 0;
    std::smatch match;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(".SH", 0) == 0) {
            inSection = line == ".SH COMMANDS";
        } else if (line == ".RS") {
            ++depth;
        } else if (line == ".RE") {
            --depth;
        } else if (inSection && depth == 0 && line == ".TP") {
            tagFollows = true;
            continue;
        } else if (tagFollows && std::regex_search(line, match, std::regex(R"(^\.BI? ([a-z][a-z-]*))"))) {
            commands.insert(match[1]);
        }
        tagFollows = false;
    }
    return commands;
}

TEST(ManPage, NamesTheOptionsAndCommandsOfTheUsage)
{
    const std::optional<std::string> page = ReadWholeFile(KALOMAX_CLI_MAN_PAGE);
    ASSERT_TRUE(page.has_value()) << KALOMAX_CLI_MAN_PAGE;
    Names usageOptions = Options(kCliUsage);
    usageOptions.insert("--help");  // answered before the usage applies
    EXPECT_EQ(Options(*page), usageOptions) << "packaging/kalomax-cli.1 and the usage of kalomax-cli differ";
    EXPECT_EQ(ManualCommands(*page), UsageCommands());
    EXPECT_FALSE(UsageCommands().empty());
}

}  // namespace
