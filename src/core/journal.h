#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A change of several files of the data folder that happens whole or not at all, even when
// the process is killed half-way. Every new content first goes to a temporary file beside
// its target. Only when all are written is the journal written (atomically): the list of
// renames and removals still to do. Then they are done one by one and the journal goes. A
// crash before the journal changes nothing (the temporary files are leftovers); a crash
// after it is carried to the end by RollForwardJournal at the next start.
class CJournaledChange {
public:
    CJournaledChange() = default;
    // Temporary files of a change that was not committed are removed.
    ~CJournaledChange();
    CJournaledChange(const CJournaledChange&) = delete;
    CJournaledChange& operator=(const CJournaledChange&) = delete;

    // The new content of the file `name` of the data folder, written to its temporary file
    // now. False when that failed (errno tells why); the change may then be dropped.
    bool Replace(const std::string& name, std::string_view content);
    // The file `name` of the data folder goes when the change is committed.
    void Remove(const std::string& name);
    // Writes the journal, carries the change out and removes the journal. False when the
    // journal could not be written: then nothing has changed. A rename that fails
    // half-way leaves the journal for the next start and returns false as well.
    bool Commit();

private:
    std::vector<std::pair<std::string, std::string>> m_renames; // temporary file, target (bare names)
    std::vector<std::string> m_removals;
    bool m_committed = false;
};

enum class JournalRecovery { None, Completed, Damaged, Failed };

// Carries an unfinished change to its end and removes its journal. Only names that
// `isAllowed` accepts are touched: a journal that names any other file, or that cannot be
// read, changes nothing and is removed (Damaged). Run before anything else of the data
// folder is read, by the process that holds its lock. A step that cannot be done now (a
// rename refused) keeps the journal for the next start (Failed).
JournalRecovery RollForwardJournal(const std::function<bool(std::string_view)>& isAllowed);

// The journal's file name in the data folder.
inline constexpr const char* kJournalName = "journal";
