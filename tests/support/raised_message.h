#pragma once

#include <string>

#include "core/exception.h"

// The message of the CException raised by `action`, or "" when none was raised.
template <typename Action>
std::string RaisedMessage(Action action)
{
    try {
        action();
    } catch (const CException& error) {
        return error.message;
    }
    return "";
}

// The message of a failed file operation: the program's text, then the path and, when the
// system gave one, its reason. Built by appending: GCC 12 at -O3 warns falsely on a literal
// added to a temporary string.
inline std::string FileErrorMessage(const std::string& text, const std::string& path,
                                    const std::string& reason = "No such file or directory")
{
    std::string message = text;
    message += '\n';
    message += path;
    if (!reason.empty()) {
        message += ": ";
        message += reason;
    }
    return message;
}
