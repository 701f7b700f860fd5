#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "cli/cli_arguments.h"
#include "core/atomic_file.h"

namespace {

using Names = std::set<std::string>;

bool IsNameCharacter(char c) { return (c >= 'a' && c <= 'z') || c == '-'; }

// The word of lower-case letters and hyphens at `position`.
std::string WordAt(const std::string& text, std::size_t position)
{
    std::size_t end = position;
    while (end < text.size() && IsNameCharacter(text[end])) {
        ++end;
    }
    return text.substr(position, end - position);
}

// Every "--name" of a text; troff's escaped hyphens "\-" count as hyphens.
Names Options(std::string text)
{
    for (std::size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-", at)) {
        text.erase(at, 1);
    }
    Names options;
    for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2)) {
        if (at + 2 < text.size() && text[at + 2] >= 'a' && text[at + 2] <= 'z') {
            options.insert("--" + WordAt(text, at + 2));
        }
    }
    return options;
}

// The usage's commands: the lines indented by two spaces.
Names UsageCommands()
{
    Names commands;
    std::istringstream lines(kCliUsage);
    for (std::string line; std::getline(lines, line);) {
        if (line.size() > 2 && line.rfind("  ", 0) == 0 && line[2] >= 'a' && line[2] <= 'z') {
            commands.insert(WordAt(line, 2));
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
        } else if (tagFollows && (line.rfind(".B ", 0) == 0 || line.rfind(".BI ", 0) == 0)) {
            commands.insert(WordAt(line, line.find(' ') + 1));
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
