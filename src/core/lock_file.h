#pragma once

#include <chrono>
#include <string>

// One writer per data folder: every process that writes into a data folder holds the lock
// file in it, the desktop program for its whole run, the command line for each writing
// command. The lock is the operating system's lock on the open file, not the file's
// existence, so it can never go stale: it ends with the process that held it, however that
// process ended, and a lock file left behind is simply taken again.
class CDataFolderLock {
public:
    enum class State { Locked, HeldByOther, Unavailable };

    explicit CDataFolderLock(const std::string& folder);
    ~CDataFolderLock();
    CDataFolderLock(const CDataFolderLock&) = delete;
    CDataFolderLock& operator=(const CDataFolderLock&) = delete;

    // Takes the lock, trying again until `wait` has passed while another process holds it.
    // Unavailable when the lock file cannot be created or opened (errno tells why).
    State Lock(std::chrono::milliseconds wait = std::chrono::milliseconds(0));
    const std::string& Path() const { return m_path; }

private:
    State TryLock();

    std::string m_path;
#ifdef _WIN32
    void* m_handle = nullptr;
#else
    int m_fd = -1;
#endif
};

// The lock file's name in the data folder.
inline constexpr const char* kLockFileName = "VELMORA_KALO_2004";
