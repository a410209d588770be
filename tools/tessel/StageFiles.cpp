/*
 * Loads the input files of the stage commands and turns a failed read or parse into a CommandError
 * with exit code 1. ReadMoves takes its text from ReadText, parses it as JSON, then checks the
 * shape level by level while it converts. One bad cell throws away the whole list, so a caller
 * gets either all the moves or an exception.
 */
#include "StageFiles.h"

#include "CommandContext.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace Tessel::Cli
{

using Json = nlohmann::ordered_json;

std::string ReadText(const std::string& path, const char* what)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        throw CommandError(1, fmt::format("cannot read {} {}", what, path));
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::vector<FieldCell>> ReadMoves(const std::string& path)
{
    Json document;
    try
    {
        document = Json::parse(ReadText(path, "moves file"));
    }
    catch (const Json::exception& e)
    {
        throw CommandError(1, fmt::format("{}: not valid JSON: {}", path, e.what()));
    }
    auto bad = [&path]
    {
        return CommandError(
            1, fmt::format("{}: expected an array of moves, each an array of [line, row] cells", path));
    };
    if (!document.is_array())
    {
        throw bad();
    }
    std::vector<std::vector<FieldCell>> moves;
    for (const auto& move : document)
    {
        if (!move.is_array())
        {
            throw bad();
        }
        auto& cells = moves.emplace_back();
        for (const auto& cell : move)
        {
            // Both members must be JSON integers: [2, 3] gives a cell, while [2, 3.0] and [2]
            // throw. An empty move, [], passes and stays in the list without cells.
            if (!cell.is_array() || cell.size() != 2 || !cell[0].is_number_integer() ||
                !cell[1].is_number_integer())
            {
                throw bad();
            }
            cells.emplace_back(cell[0].get<int>(), cell[1].get<int>());
        }
    }
    return moves;
}

} // namespace Tessel::Cli
