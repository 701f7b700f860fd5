/*
 * Writes files through a temporary file beside the target, which is flushed, synced and then
 * renamed over it, so the target holds either the old content or the whole new one.
 * CAtomicFileWriter owns the open temporary file: Write appends to it, Close syncs it and hands
 * over its path, and Commit also renames it. The first failure closes and deletes the temporary
 * file and keeps errno for later calls. The POSIX and Windows branches differ in how the temporary
 * file is named and whether it is synced. g_failAfterBytes lets tests cut writes short as a full
 * disk would.
 */
#include "core/atomic_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Total bytes a writer may write before it fails; empty means no limit.
std::optional<std::size_t> g_failAfterBytes;

#ifndef _WIN32

// The temporary file beside `path`, or nothing with errno set.
std::FILE* OpenTemporaryFile(const std::string& path, std::string& temporaryPath)
{
    // The replaced file keeps its mode; a file nobody may write is not replaced at all
    // (checked by its mode, so that also a program run by the superuser respects it).
    mode_t mode = 0644;
    struct stat existing {};
    // A missing target gets the default mode 0644; an existing one passes on its own permission
    // bits.
    if (::stat(path.c_str(), &existing) == 0) {
        // When no one has a write bit, the file is not replaced and errno is EACCES.
        if ((existing.st_mode & 0222) == 0) {
            errno = EACCES;
            return nullptr;
        }
        mode = existing.st_mode & 07777;
    }
    temporaryPath = path + ".tmp-XXXXXX";
    // mkstemp replaces the six X characters in place with a unique name and creates the file.
    const int fd = ::mkstemp(temporaryPath.data());
    if (fd < 0) {
        return nullptr;
    }
    // mkstemp creates the file readable by the owner only.
    ::fchmod(fd, mode);
    std::FILE* file = ::fdopen(fd, "wb");
    if (file == nullptr) {
        // errno is kept across close and unlink so the caller sees why fdopen failed.
        const int failure = errno;
        ::close(fd);
        ::unlink(temporaryPath.c_str());
        errno = failure;
    }
    return file;
}

bool SyncToDisk(std::FILE* file) { return ::fsync(::fileno(file)) == 0; }

#else

std::FILE* OpenTemporaryFile(const std::string& path, std::string& temporaryPath)
{
    // A read-only file is not replaced.
    std::error_code error;
    const std::filesystem::perms perms = std::filesystem::status(path, error).permissions();
    if (!error && std::filesystem::exists(path, error) &&
        (perms & std::filesystem::perms::owner_write) == std::filesystem::perms::none) {
        errno = EACCES;
        return nullptr;
    }
    // On Windows the temporary name is fixed as the target path plus ".tmp", and SyncToDisk
    // reports success without syncing.
    temporaryPath = path + ".tmp";
    return std::fopen(temporaryPath.c_str(), "wb");
}

bool SyncToDisk(std::FILE*) { return true; }

#endif

}  // namespace

void SetWriteFailureForTesting(std::optional<std::size_t> failAfterBytes) { g_failAfterBytes = failAfterBytes; }

CAtomicFileWriter::CAtomicFileWriter(std::string path) : m_path(std::move(path))
{
    std::string temporaryPath;
    m_file = OpenTemporaryFile(m_path, temporaryPath);
    if (m_file == nullptr) {
        // A failed open leaves m_file null, so every later Write returns false and Close reports
        // this errno.
        m_errno = errno;
        return;
    }
    m_temporaryPath = std::move(temporaryPath);
}

CAtomicFileWriter::~CAtomicFileWriter()
{
    if (m_file != nullptr) {
        // A writer neither closed nor committed still has its file open; Fail closes it and
        // deletes the temporary file.
        Fail();
    }
}

void CAtomicFileWriter::Fail()
{
    // errno is saved first, because fclose and unlink can change it.
    m_errno = errno;
    if (m_file != nullptr) {
        std::fclose(std::exchange(m_file, nullptr));
    }
    if (m_temporaryPath) {
        DiscardTemporaryFile(*m_temporaryPath);
        m_temporaryPath.reset();
    }
}

bool CAtomicFileWriter::Write(std::string_view content)
{
    if (m_file == nullptr) {
        return false;
    }
    std::size_t length = content.size();
    if (g_failAfterBytes) {
        // With a limit of 10 bytes, 8 already written and 5 to write, only 2 are written, and the
        // write then fails with ENOSPC as on a full disk.
        length = std::min(length, *g_failAfterBytes - std::min(m_written, *g_failAfterBytes));
    }
    if (std::fwrite(content.data(), 1, length, m_file) != length) {
        Fail();
        return false;
    }
    m_written += length;
    if (length < content.size()) {
        errno = ENOSPC;
        Fail();
        return false;
    }
    return true;
}

std::optional<std::string> CAtomicFileWriter::Close()
{
    if (m_file == nullptr) {
        errno = m_errno;
        return std::nullopt;
    }
    // Flush, sync and close must all succeed; on any failure Fail deletes the temporary file and
    // errno is set back to the saved reason.
    if (std::fflush(m_file) != 0 || !SyncToDisk(m_file) || std::fclose(std::exchange(m_file, nullptr)) != 0) {
        Fail();
        errno = m_errno;
        return std::nullopt;
    }
    // Handing over the path empties m_temporaryPath, so neither Fail nor the destructor deletes
    // the file afterwards; the caller owns it from then on.
    return std::exchange(m_temporaryPath, std::nullopt);
}

bool CAtomicFileWriter::Commit()
{
    const std::optional<std::string> temporaryPath = Close();
    return temporaryPath && CommitTemporaryFile(*temporaryPath, m_path);
}

std::optional<std::string> WriteTemporaryFile(const std::string& path, std::string_view content)
{
    CAtomicFileWriter writer(path);
    // Write's result needs no check, since Close gives nothing after any earlier failure.
    writer.Write(content);
    return writer.Close();
}

bool ReplaceFileAtomically(const std::string& path, std::string_view content)
{
    CAtomicFileWriter writer(path);
    writer.Write(content);
    return writer.Commit();
}

#ifndef _WIN32

bool CommitTemporaryFile(const std::string& temporaryPath, const std::string& path)
{
    // The temporary file lies in the target's folder, so rename replaces the target in one step;
    // on failure the temporary file is removed and errno is kept.
    if (::rename(temporaryPath.c_str(), path.c_str()) != 0) {
        const int failure = errno;
        ::unlink(temporaryPath.c_str());
        errno = failure;
        return false;
    }
    return true;
}

void DiscardTemporaryFile(const std::string& temporaryPath) { ::unlink(temporaryPath.c_str()); }

#else

bool CommitTemporaryFile(const std::string& temporaryPath, const std::string& path)
{
    std::error_code error;
    std::filesystem::rename(temporaryPath, path, error);
    if (error) {
        std::remove(temporaryPath.c_str());
        return false;
    }
    return true;
}

void DiscardTemporaryFile(const std::string& temporaryPath) { std::remove(temporaryPath.c_str()); }

#endif

std::optional<std::string> ReadWholeFile(const std::string& path)
{
    // Cleared so that a failure which sets no errno does not report a stale reason.
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        return std::nullopt;
    }
    std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        // Closing the stream may touch errno; the reason is the read's.
        const int error = errno;
        file.close();
        errno = error;
        return std::nullopt;
    }
    return content;
}
