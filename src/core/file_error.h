#pragma once

#include <cerrno>
#include <string>

// The message of a failed file operation: the program's text, then on a line of its own the
// path and the system's reason ("...: No space left on device"). A long path is cut at its
// start so that the whole message fits into a CException.
std::string FileErrorText(const char* text, const std::string& path, int error = errno);
