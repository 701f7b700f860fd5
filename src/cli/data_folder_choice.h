#pragma once

#include <optional>
#include <string>

// The data folder of one run: the one --data names, else the executable's folder in portable
// mode, else the user's data folder of the installed program.
std::string CliDataFolder(const std::optional<std::string>& dataOption, const std::string& executableFolder);

// Raises naming the user's data folder while it holds no inventory: the desktop program makes
// it at its first start.
void RequireSetUpDataFolder();
