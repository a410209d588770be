#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Tessel::Testing
{

struct ProcessResult
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs a program with its arguments (no shell parses them), feeding `input` on standard input,
// and collects its exit code and both outputs. Files for the streams go in `scratch`.
ProcessResult RunProcess(const std::vector<std::string>& arguments, const std::string& input,
                         const std::filesystem::path& scratch);

} // namespace Tessel::Testing
