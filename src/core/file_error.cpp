/*
 * Builds the message of a failed file operation: the text, a line break, the path (cut at its
 * start when needed) and the system's reason, all within 255 characters.
 */
#include "core/file_error.h"

#include <cstring>

namespace {

constexpr std::size_t kMessageCapacity = 255; // CException::message without its NUL

} // namespace

std::string FileErrorText(const char* text, const std::string& path, int error)
{
    const std::string reason = error != 0 ? std::string(": ") + std::strerror(error) : std::string();
    std::string message = std::string(text) + "\n";
    // With a 21-character text line and a 30-character reason, room is 204, so a 300-character
    // path becomes "..." plus its last 201 characters; with room of 3 or less the path is left
    // out.
    const std::size_t room = kMessageCapacity > message.size() + reason.size()
                                 ? kMessageCapacity - message.size() - reason.size()
                                 : 0;
    if (path.size() <= room) {
        message += path;
    } else if (room > 3) {
        message += "..." + path.substr(path.size() - (room - 3));
    }
    return message + reason;
}
