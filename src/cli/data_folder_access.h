#pragma once

#include <chrono>
#include <optional>

#include "core/lock_file.h"

// What a command may do in the data folder. A writing command holds the folder's lock for
// its whole run (waiting a few seconds for another program to finish), carries an
// interrupted inventory change to its end and removes the leftovers of killed saves. A
// reading command takes the lock only for a moment, when an interrupted change waits to be
// finished before anything is read.
class CDataFolderAccess {
public:
    enum class Mode { Read, Write };
    explicit CDataFolderAccess(Mode mode);

    // How long a command waits for the lock; tests shorten it.
    static void SetLockWait(std::chrono::milliseconds wait);

private:
    void TakeLock();

    std::optional<CDataFolderLock> m_lock;
};
