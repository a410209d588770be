#pragma once

#include "puzzle/Field/FieldCell.h"

#include <string>
#include <vector>

namespace Tessel::Cli
{

// The whole file as text; CommandError "cannot read <what> <path>" when it cannot be read.
std::string ReadText(const std::string& path, const char* what);

// A moves file: a JSON array of moves, each an array of [line, row] cells. CommandError when the
// file cannot be read or has another shape.
std::vector<std::vector<FieldCell>> ReadMoves(const std::string& path);

} // namespace Tessel::Cli
