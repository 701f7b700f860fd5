#include "core/lock_file.h"

#include <cerrno>
#include <string>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {

std::string LockPath(const std::string& folder)
{
    if (folder.empty() || folder.back() == '/' || folder.back() == '\\') {
        return folder + kLockFileName;
    }
#ifdef _WIN32
    return folder + '\\' + kLockFileName;
#else
    return folder + '/' + kLockFileName;
#endif
}

} // namespace

CDataFolderLock::CDataFolderLock(const std::string& folder) : m_path(LockPath(folder)) {}

CDataFolderLock::State CDataFolderLock::Lock(std::chrono::milliseconds wait)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        const State state = TryLock();
        if (state != State::HeldByOther || std::chrono::steady_clock::now() >= deadline) {
            return state;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

#ifdef _WIN32

CDataFolderLock::~CDataFolderLock()
{
    if (m_handle != nullptr) {
        CloseHandle(m_handle);
    }
}

CDataFolderLock::State CDataFolderLock::TryLock()
{
    if (m_handle != nullptr) {
        return State::Locked;
    }
    // Opened without sharing: no other process can open the file while this one holds it.
    HANDLE handle = CreateFileA(m_path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return GetLastError() == ERROR_SHARING_VIOLATION ? State::HeldByOther : State::Unavailable;
    }
    m_handle = handle;
    return State::Locked;
}

#else

CDataFolderLock::~CDataFolderLock()
{
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

CDataFolderLock::State CDataFolderLock::TryLock()
{
    if (m_fd >= 0) {
        return State::Locked;
    }
    const int fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return State::Unavailable;
    }
    // flock belongs to the open file: a second open of the same file, in this process or
    // another, is refused until this one is closed.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int failure = errno;
        ::close(fd);
        errno = failure;
        return failure == EWOULDBLOCK ? State::HeldByOther : State::Unavailable;
    }
    // The holder's process id, for whoever looks at the file; nothing reads it.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    m_fd = fd;
    return State::Locked;
}

#endif
