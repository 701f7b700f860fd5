#pragma once

#include <cerrno>
#include <string>

#include "core/exception.h"

// The message of a failed file operation: the program's text, then on a line of its own the
// path and the system's reason ("...: No space left on device"). A long path is cut at its
// start so that the whole message fits into a CException.
std::string FileErrorText(const char* text, const std::string& path, int error = errno);

// Raises `text` naming the file and the reason of the failure the last system call saw.
#define KX_RAISE_FILE(text, path) KX_RAISE(FileErrorText((text), (path)).c_str())
