#pragma once

#include <string>
#include <vector>

// A program run to its end with its standard output and error collected.
struct ProgramRun
{
    int exitCode = -1;
    std::string out;
    std::string err;

    static ProgramRun Run(const std::string& program, const std::vector<std::string>& arguments);
};
