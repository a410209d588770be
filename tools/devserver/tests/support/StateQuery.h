#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Reads a server state file the way an outside tool would: one SELECT on its own connection,
// every column as text, rows joined as "a|b|c".
std::vector<std::string> QueryState(const std::filesystem::path& file, const std::string& select);
