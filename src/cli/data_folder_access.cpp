/*
 * Prepares the data folder for one command. It takes the folder lock, finishes an interrupted
 * inventory change and, for writing commands, removes leftover temporary files. The lock wait is
 * one setting shared by every instance.
 */
#include "cli/data_folder_access.h"

#include <filesystem>

#include "core/exception.h"
#include "core/file_error.h"
#include "core/journal.h"
#include "core/leftover_files.h"
#include "core/program_files.h"
#include "core/texts.h"
#include "inventory/inventory_recovery.h"

namespace {

std::chrono::milliseconds g_lockWait(5000);

} // namespace

void CDataFolderAccess::SetLockWait(std::chrono::milliseconds wait) { g_lockWait = wait; }

CDataFolderAccess::CDataFolderAccess(Mode mode)
{
    std::error_code ignored;
    // With no journal file, a reading command has nothing to recover and never takes the lock.
    if (mode == Mode::Read && !std::filesystem::exists(ProgramFilePath("", kJournalName), ignored)) {
        return;
    }
    TakeLock();
    RecoverInventory();
    if (mode == Mode::Write) {
        RemoveLeftoverTemporaryFiles();
    } else {
        // A reader gives up the lock as soon as recovery is done.
        m_lock.reset();
    }
}

void CDataFolderAccess::TakeLock()
{
    m_lock.emplace(ProgramFolder());
    // Waits up to g_lockWait. A folder held by another program and a lock file that cannot be made
    // raise different messages.
    switch (m_lock->Lock(g_lockWait)) {
    case CDataFolderLock::State::Locked:
        return;
    case CDataFolderLock::State::HeldByOther:
        KX_RAISE(FileErrorText(LangText(T_DATA_FOLDER_IN_USE), ProgramFolder(), 0).c_str());
    case CDataFolderLock::State::Unavailable:
        KX_RAISE(FileErrorText(LangText(T_LOCK_FILE_NOT_CREATED), m_lock->Path()).c_str());
    }
}
