#pragma once

#include "puzzle/Field/FieldPresenter.h"
#include "puzzle/Stage/StageContext.h"

#include "engine/tests/support/LoopFixture.h"

#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

// Stages written as pictures: rows top first, one character per cell.
//   #  Blank      B K T S M  the five normal kinds    ?  Random
//   *  Bomb       @  Rainbow   c  Cat   Y  Yarrel   X  Boss2X2
//   1 2 3  Corn1..3           d  Dust
// Board() answers the same characters, with '.' for an empty slot, '+' for a Cell piece,
// 'C' for a cage and 'G' for a garage.
std::string StageGrid(const std::vector<std::string>& rowsTopFirst);
// A layer of numbers as a picture: each character maps through the table ('0' when absent).
std::string LayerGrid(const std::vector<std::string>& rowsTopFirst, const std::map<char, int>& values);

class StageFixture : public LoopFixture
{
protected:
    // Builds the stage (with `lengths`, zero by default; no idle suggestion unless asked).
    void Load(const std::string& json, const Tessel::StageContext& context = Tessel::StageContext::Defaults(),
              bool suggest = false);
    // A stage from a picture plus further keys ("Mission", "CreateLine", layers...).
    void LoadBoard(const std::vector<std::string>& rowsTopFirst, const std::string& extraKeys = "",
                   const Tessel::StageContext& context = Tessel::StageContext::Defaults(),
                   bool suggest = false);
    void Link(const std::vector<Tessel::FieldCell>& cells);
    // Presses the first cell and enters the others, without releasing.
    void Draw(const std::vector<Tessel::FieldCell>& cells);
    void Release();
    std::vector<std::string> Board() const;
    Tessel::FieldPiecePtr At(int line, int row) const;

    std::unique_ptr<Tessel::FieldPresenter> field;
    // The party of the stage record, when set; else the context's powers without skills.
    std::optional<std::vector<Tessel::FlufferData>> party;
    Tessel::FieldAnimationLengths lengths = Tessel::FieldAnimationLengths::Zero();
};
