#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

// Replaces the file at `path` with `content` so that a crash or a full disk never leaves a
// half-written data file: the content goes to a temporary file in the same folder, is
// flushed to the disk, and only then renamed over the old file. The new file keeps the mode
// of the old one; a file without any write permission is not replaced (EACCES). False when
// anything failed (errno tells why); the old file is then untouched and no temporary file
// is left behind.
bool ReplaceFileAtomically(const std::string& path, std::string_view content);

// The two halves of ReplaceFileAtomically, for a change of several files that must happen
// whole or not at all: first every content goes to its temporary file beside its target
// (nothing when that failed; no temporary file is left then), and only when all are written
// is each renamed over its target. DiscardTemporaryFile removes one not wanted any more.
std::optional<std::string> WriteTemporaryFile(const std::string& path, std::string_view content);
bool CommitTemporaryFile(const std::string& temporaryPath, const std::string& path);
void DiscardTemporaryFile(const std::string& temporaryPath);

// ReplaceFileAtomically for content written piece by piece, so that a file of gigabytes
// need not be held in memory whole. The temporary file is made by the constructor; Close()
// flushes it to the disk and hands over its path (as WriteTemporaryFile does), Commit() also
// renames it over `path`. After the first failure nothing more is written and both give
// false (errno tells why) with no temporary file left behind; one neither closed nor
// committed is removed by the destructor.
class CAtomicFileWriter {
public:
    explicit CAtomicFileWriter(std::string path);
    ~CAtomicFileWriter();
    CAtomicFileWriter(const CAtomicFileWriter&) = delete;
    CAtomicFileWriter& operator=(const CAtomicFileWriter&) = delete;

    bool Write(std::string_view content);
    std::optional<std::string> Close();
    bool Commit();

private:
    void Fail();

    std::string m_path;
    std::optional<std::string> m_temporaryPath;
    std::size_t m_written = 0;
    int m_errno = 0;
    std::FILE* m_file = nullptr;
};

// The whole content of a file, or nothing when it cannot be opened or read (errno then
// says why).
std::optional<std::string> ReadWholeFile(const std::string& path);

// For tests: make the next writes fail after this many bytes (a full disk), or never.
void SetWriteFailureForTesting(std::optional<std::size_t> failAfterBytes);
