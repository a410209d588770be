#pragma once

#include "puzzle/Stage/FieldLayer.h"
#include "puzzle/Stage/MissionDictionary.h"
#include "puzzle/Vocabulary/BeltConveyorDirectionType.h"
#include "puzzle/Vocabulary/BlockLineType.h"
#include "puzzle/Vocabulary/FieldPieceType.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tessel
{

// Loads a text asset by its path ("Json/<stage file>"); empty when the asset does not exist.
using StageTextLoader = std::function<std::optional<std::string>(const std::string& assetPath)>;

// Reads a stage file (JSON) into goals, moves, generator lines, creatable kinds and the six
// board layers.
//
// Every number is read through its text, so 5 and "5" are the same; a value that is not a
// 32-bit integer, a repeated goal, a key of the wrong shape, "Moves" below 1 or a layer
// larger than the board limit (settings "puzzle.maxBoardLines" and "puzzle.maxBoardRows",
// 32 each by default) throws PuzzleException. Unknown goal and kind names read as Brimo,
// the goal name "Box" as Corn. "CreatePieceType" keeps only the normal kinds (others are
// logged and dropped). A board cell that names no piece kind and a wall value that is no
// BlockLineType are logged and read as Brimo and None. The board is
// trimmed: empty lines (all cells 0) before the first and after the last non-empty line are
// dropped, and "CreateLine" is shifted by the number of dropped leading lines; rows keep
// their numbering. A Cell written in the file reads as Random, and each Yarrel or Boss2X2
// that is neither in the top row of its line nor in the last line claims the three other
// cells of its 2 x 2 square as Cell.
class StageJsonReader
{
public:
    static constexpr int DefaultMoves = 20;
    static constexpr int DefaultMissionCount = 20;
    static constexpr int DefaultMaxBoardSize = 32;

    static int MaxBoardLines();
    static int MaxBoardRows();

    // Loads "Json/" + jsonFilePath and reads everything. A missing asset is logged and read
    // as an empty file.
    void SetFieldPieces(const std::string& jsonFilePath, const StageTextLoader& loader);
    // Loads the file and reads the goals only.
    void SetClearConditionsData(const std::string& jsonFilePath, const StageTextLoader& loader);

    // Reads everything from the file's text.
    void ReadFieldPieces(std::string_view jsonText);
    // Reads the goals only from the file's text.
    void ReadClearConditions(std::string_view jsonText);

    const MissionDictionary& MissionDic() const { return _missionDic; }
    int Moves() const { return _moves; }
    const std::vector<int>& CreateLineList() const { return _createLineList; }
    const std::vector<FieldPieceType>& CreatePieceTypeList() const { return _createPieceTypeList; }
    const FieldLayer& FieldPieces() const { return _fieldPieces; }
    const FieldLayer& Gimmicks() const { return _gimmicks; }
    const FieldLayer& BlockLineRights() const { return _blockLineRights; }
    const FieldLayer& BlockLineBottoms() const { return _blockLineBottoms; }
    const FieldLayer& GimmickCounts() const { return _gimmickCounts; }
    const FieldLayer& BeltConveyors() const { return _beltConveyors; }

    bool HasPiece(FieldPieceType type) const;
    bool HasBlockLine(BlockLineType type) const;
    bool HasBeltConveyor() const;

private:
    static std::optional<std::string> LoadText(const std::string& jsonFilePath,
                                               const StageTextLoader& loader);

    MissionDictionary _missionDic;
    int _moves = DefaultMoves;
    std::vector<int> _createLineList;
    std::vector<FieldPieceType> _createPieceTypeList;
    FieldLayer _fieldPieces;
    FieldLayer _gimmicks;
    FieldLayer _blockLineRights;
    FieldLayer _blockLineBottoms;
    FieldLayer _gimmickCounts;
    FieldLayer _beltConveyors;
};

} // namespace Tessel
