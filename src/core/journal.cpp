#include "core/journal.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>

#include "core/atomic_file.h"
#include "core/leftover_files.h"
#include "core/program_files.h"

namespace {

// The journal is plain text: a first line, one line per step, and an end line, so that a
// journal cut short (which the atomic write should make impossible) is never taken as whole.
constexpr std::string_view kFirstLine = "kalomax journal 1";
constexpr std::string_view kEndLine = "end";

struct STEPS {
    std::vector<std::pair<std::string, std::string>> renames;
    std::vector<std::string> removals;
};

std::string BaseName(const std::string& path)
{
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string JournalPath() { return ProgramFilePath("", kJournalName); }

// Replaces the target like the atomic save does (also on a platform whose plain rename
// refuses an existing target).
bool RenameOver(const std::string& temporary, const std::string& target)
{
    std::error_code error;
    std::filesystem::rename(ProgramFilePath("", temporary), ProgramFilePath("", target), error);
    return !error;
}

// False when a step could not be done (its temporary file is still there).
bool CarryOut(const STEPS& steps)
{
    bool done = true;
    for (const auto& [temporary, target] : steps.renames) {
        // A temporary file already renamed is gone: that step was done before the crash.
        std::error_code error;
        if (std::filesystem::exists(ProgramFilePath("", temporary), error)) {
            done = RenameOver(temporary, target) && done;
        }
    }
    for (const std::string& name : steps.removals) {
        std::remove(ProgramFilePath("", name).c_str());
    }
    return done;
}

std::optional<STEPS> ParseJournal(const std::string& text, const std::function<bool(std::string_view)>& isAllowed)
{
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kFirstLine) {
        return std::nullopt;
    }
    STEPS steps;
    while (std::getline(lines, line)) {
        if (line == kEndLine) {
            return lines.peek() == std::char_traits<char>::eof() ? std::optional<STEPS>(steps) : std::nullopt;
        }
        std::istringstream words(line);
        std::string kind;
        std::string first;
        std::string second;
        words >> kind >> first;
        if (kind == "rename" && (words >> second) && isAllowed(second) && IsTemporaryFileName(first) &&
            first.compare(0, second.size() + 1, second + ".") == 0) {
            steps.renames.emplace_back(first, second);
        } else if (kind == "remove" && !(words >> second) && isAllowed(first)) {
            steps.removals.push_back(first);
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

CJournaledChange::~CJournaledChange()
{
    if (!m_committed) {
        for (const auto& [temporary, target] : m_renames) {
            DiscardTemporaryFile(ProgramFilePath("", temporary));
        }
    }
}

bool CJournaledChange::Replace(const std::string& name, std::string_view content)
{
    const std::optional<std::string> temporary = WriteTemporaryFile(ProgramFilePath("", name), content);
    if (!temporary) {
        return false;
    }
    m_renames.emplace_back(BaseName(*temporary), name);
    return true;
}

void CJournaledChange::Remove(const std::string& name) { m_removals.push_back(name); }

bool CJournaledChange::Commit()
{
    std::string journal(kFirstLine);
    journal += '\n';
    for (const auto& [temporary, target] : m_renames) {
        journal += "rename " + temporary + " " + target + "\n";
    }
    for (const std::string& name : m_removals) {
        journal += "remove " + name + "\n";
    }
    journal += kEndLine;
    journal += '\n';
    if (!ReplaceFileAtomically(JournalPath(), journal)) {
        return false;
    }
    m_committed = true;
    bool done = true;
    for (const auto& [temporary, target] : m_renames) {
        done = RenameOver(temporary, target) && done;
    }
    for (const std::string& name : m_removals) {
        std::remove(ProgramFilePath("", name).c_str());
    }
    if (done) {
        std::remove(JournalPath().c_str());
    }
    return done;
}

JournalRecovery RollForwardJournal(const std::function<bool(std::string_view)>& isAllowed)
{
    const std::optional<std::string> text = ReadWholeFile(JournalPath());
    if (!text) {
        return JournalRecovery::None;
    }
    const std::optional<STEPS> steps = ParseJournal(*text, isAllowed);
    if (steps && !CarryOut(*steps)) {
        return JournalRecovery::Failed; // the journal stays for the next try
    }
    std::remove(JournalPath().c_str());
    return steps ? JournalRecovery::Completed : JournalRecovery::Damaged;
}
