/*
 * Turns a stage file's text into goals, moves, refill kinds and board layers. ReadFieldPieces
 * parses the document, works out from "Stage" which lines to keep, and then reads the remaining
 * layers for those same lines. Odd cell values are repaired with a warning, while structural
 * errors throw. Results are gathered in locals and moved into the members at the end, so a throw
 * leaves the previously read stage in place. The Has queries scan the stored layers afterwards.
 */
#include "puzzle/Stage/StageJsonReader.h"

#include "puzzle/PuzzleException.h"
#include "puzzle/TesselInGameUtility.h"
#include "puzzle/Vocabulary/GimmickType.h"

#include "engine/Files/Settings.h"
#include "engine/Log/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

namespace Tessel
{

namespace
{
using Json = nlohmann::ordered_json;
using Grid = std::vector<std::vector<int>>;

// A string yields its content without quotes and any other value its JSON text, so 5 and "5" both
// become 5. An array or object becomes text that ReadInt then refuses.
std::string TextOf(const Json& value)
{
    if (value.is_string())
    {
        return value.get<std::string>();
    }
    return value.dump();
}

// Accepts surrounding blanks and a sign, as a number typed into a stage file may carry.
int ReadInt(const Json& value)
{
    std::string text = TextOf(value);
    auto first = text.find_first_not_of(" \t\r\n");
    auto last = text.find_last_not_of(" \t\r\n");
    std::string_view digits;
    if (first != std::string::npos)
    {
        digits = std::string_view(text).substr(first, last - first + 1);
    }
    if (!digits.empty() && digits.front() == '+')
    {
        digits.remove_prefix(1);
    }
    // from_chars takes a minus sign but neither blanks nor a plus, hence the stripping above: " +7
    // " is cut to "+7", then to "7".
    int number = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The end check refuses leftovers: "12a" stops at the letter and "5.0" at the point. A number
    // such as 3000000000 fails through the error code, as it does not fit an int.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
    {
        throw PuzzleException(fmt::format("stage value \"{}\" is not a 32-bit integer", text));
    }
    return number;
}

Json ParseJson(std::string_view text)
{
    try
    {
        auto document = Json::parse(text);
        if (!document.is_object())
        {
            throw PuzzleException("a stage file must hold one JSON object");
        }
        return document;
    }
    catch (const Json::exception& e)
    {
        throw PuzzleException(fmt::format("stage file is not valid JSON: {}", e.what()));
    }
}

// Tells an absent key from a malformed one: absent gives nullptr, so the caller can use its
// default, while a present key of the wrong shape throws, an explicit null included. The shape is
// passed as a Json predicate such as &Json::is_array. The result points into the document and is
// valid only as long as that lives.
const Json* Member(const Json& document, const char* key, bool (Json::*shape)() const noexcept,
                   const char* shapeName)
{
    auto it = document.find(key);
    if (it == document.end())
    {
        return nullptr;
    }
    if (!((*it).*shape)())
    {
        throw PuzzleException(fmt::format("stage key \"{}\" must be {}", key, shapeName));
    }
    return &*it;
}

// Every layer is held to the board limit before anything of it is kept, so a huge file
// costs no memory.
std::optional<Grid> ReadGrid(const Json& document, const char* key)
{
    auto lines = Member(document, key, &Json::is_array, "an array of lines");
    if (!lines)
    {
        return std::nullopt;
    }
    const int maxLines = StageJsonReader::MaxBoardLines();
    const int maxRows = StageJsonReader::MaxBoardRows();
    // Sizes are compared as long long, so a huge count cannot wrap to a small or negative int and
    // slip under the limit.
    if (static_cast<long long>(lines->size()) > maxLines)
    {
        throw PuzzleException(fmt::format("stage key \"{}\" has {} lines; a board has at most {} × {} cells",
                                          key, lines->size(), maxLines, maxRows));
    }
    Grid grid;
    for (const auto& line : *lines)
    {
        if (!line.is_array())
        {
            throw PuzzleException(fmt::format("stage key \"{}\" must be an array of lines", key));
        }
        if (static_cast<long long>(line.size()) > maxRows)
        {
            throw PuzzleException(fmt::format("stage key \"{}\" has a line of {} rows; a board has at most "
                                              "{} × {} cells",
                                              key, line.size(), maxLines, maxRows));
        }
        // Lines may differ in length; the grid stays jagged, and later readers must check each
        // line's own size.
        auto& cells = grid.emplace_back();
        for (const auto& cell : line)
        {
            cells.push_back(ReadInt(cell));
        }
    }
    return grid;
}

MissionDictionary ReadMissions(const Json& document)
{
    MissionDictionary missions;
    if (auto mission = Member(document, "Mission", &Json::is_object, "an object of goals"))
    {
        // ordered_json keeps the keys as written, which is what puts the goals in file order.
        for (const auto& [name, count] : mission->items())
        {
            auto condition = name == "Box"
                                 ? ClearConditionsType::Corn
                                 : ParseEnum<ClearConditionsType>(name).value_or(ClearConditionsType::Brimo);
            // The comparison uses the resolved condition, not the name. Two different unknown
            // names therefore clash as well, since both resolve to Brimo.
            bool repeated = std::any_of(missions.begin(), missions.end(),
                                        [condition](const auto& entry) { return entry.first == condition; });
            if (repeated)
            {
                throw PuzzleException(fmt::format("stage goal {} is given twice", EnumName(condition)));
            }
            missions.emplace_back(condition, ReadInt(count));
        }
    }
    if (missions.empty())
    {
        // A file without goals still gets one: 20 Brimo.
        missions.emplace_back(ClearConditionsType::Brimo, StageJsonReader::DefaultMissionCount);
    }
    return missions;
}

// Refills draw from this list, so only the normal kinds may stand in it: any other kind
// would chain forever (Bomb, Cat, Yarrel) or put a piece no rule expects on the board.
std::vector<FieldPieceType> ReadCreatePieceTypes(const Json& document)
{
    std::vector<FieldPieceType> types;
    if (auto kinds = Member(document, "CreatePieceType", &Json::is_array, "an array of kind names"))
    {
        for (const auto& kind : *kinds)
        {
            auto name = TextOf(kind);
            // An unknown name becomes Brimo before the check below, so the warning concerns names
            // that are real kinds but not normal ones.
            auto type = ParseEnum<FieldPieceType>(name).value_or(FieldPieceType::Brimo);
            if (!TesselInGameUtility::IsNormalPiece(type))
            {
                Engine::Log::Warning(
                    fmt::format("stage CreatePieceType \"{}\" is not a normal kind; it is dropped", name));
                continue;
            }
            types.push_back(type);
        }
    }
    // Reached when the key is absent, the array is empty or every entry was dropped; refills need
    // at least one kind to draw.
    if (types.empty())
    {
        types.push_back(FieldPieceType::Brimo);
    }
    return types;
}

// Whether a board cell value names a piece kind (the bounds and None are no kinds).
bool IsPieceValue(int value)
{
    // NormalMax and SpecialMax are members of the enum and would pass IsDefinedEnum, so they are
    // excluded by name.
    auto type = static_cast<FieldPieceType>(value);
    return IsDefinedEnum(type) && type != FieldPieceType::None && type != FieldPieceType::NormalMax &&
           type != FieldPieceType::SpecialMax;
}

// Unknown values of an enumerated layer (walls, gimmicks, conveyor directions) are logged and
// read as None, the value of a cell without one.
template <typename E> void CheckEnumLayer(FieldLayer& layer, const char* key, const char* what)
{
    for (auto& [line, rows] : layer)
    {
        for (auto& [row, value] : rows)
        {
            if (!IsDefinedEnum(static_cast<E>(value)))
            {
                Engine::Log::Warning(fmt::format("stage {} [{}, {}] holds {}, which is no {}; it reads as None",
                                                 key, line, row, value, what));
                // Written through the reference into the layer itself. LayerValue also gives 0 for
                // absent cells, so a repaired cell reads just like one that was never there.
                value = 0;
            }
        }
    }
}

// A garage wants at least one piece: a count of 0 or less (or none at all) is logged and read as 1.
void CheckGarageCounts(const FieldLayer& pieces, const FieldLayer& gimmicks, FieldLayer& counts)
{
    // The walk follows the pieces rather than the counts, because a garage may have no count entry
    // at all. With no "GimmickCount" key, a garage at (2, 3) reads as 0 and gets a new entry of 1.
    for (const auto& [line, rows] : pieces)
    {
        for (const auto& [row, value] : rows)
        {
            // Either layer can make a cell a garage: the piece kind or the gimmick.
            bool isGarage = value == static_cast<int>(FieldPieceType::Garage) ||
                            LayerValue(gimmicks, line, row) == static_cast<int>(GimmickType::Garage);
            int count = LayerValue(counts, line, row);
            if (isGarage && count <= 0)
            {
                Engine::Log::Warning(fmt::format(
                    "stage GimmickCount [{}, {}] holds {}, which is no garage count; it reads as 1", line, row,
                    count));
                counts[line][row] = 1;
            }
        }
    }
}

// A line without cells counts as empty too, because all_of holds for an empty range.
bool IsEmptyLine(const std::vector<int>& line)
{
    return std::all_of(line.begin(), line.end(), [](int cell) { return cell == 0; });
}

int LeadingZeros(const std::vector<int>& line)
{
    return static_cast<int>(std::find_if(line.begin(), line.end(), [](int cell) { return cell != 0; }) -
                            line.begin());
}

// The kept lines of the board and how the other layers line up with them.
struct Trim
{
    int lineOffset = 0;
    int lineCount = 0;
    int rowOffset = 0;
    int rowEnd = 0;
};

Trim TrimStage(const Grid& stage)
{
    Trim trim;
    int first = -1;
    int last = -1;
    for (int i = 0; i < static_cast<int>(stage.size()); ++i)
    {
        if (!IsEmptyLine(stage[i]))
        {
            first = first < 0 ? i : first;
            last = i;
        }
    }
    if (first < 0)
    {
        // Nothing to keep: lineCount stays 0, which makes every layer come out empty, and all the
        // lines count as dropped leading ones.
        trim.lineOffset = static_cast<int>(stage.size());
        return trim;
    }
    trim.lineOffset = first;
    trim.lineCount = last - first + 1;
    trim.rowEnd = static_cast<int>(stage[last].size());
    trim.rowOffset = first == static_cast<int>(stage.size()) - 1 ? LeadingZeros(stage[first]) : 0;
    return trim;
}

FieldLayer ReadLayer(const std::optional<Grid>& grid, const Trim& trim)
{
    FieldLayer layer;
    if (!grid)
    {
        // An absent layer is an empty one, and LayerValue reads each of its cells as 0.
        return layer;
    }
    for (int i = 0; i < trim.lineCount; ++i)
    {
        int fileLine = trim.lineOffset + i;
        // A layer may have fewer lines than the board; the lines it lacks stay absent and read as
        // 0.
        if (fileLine >= static_cast<int>(grid->size()))
        {
            break;
        }
        const auto& cells = (*grid)[fileLine];
        auto& line = layer[i];
        // The smaller bound keeps the loop inside this line, which may be shorter than rowEnd.
        int end = std::min(trim.rowEnd, static_cast<int>(cells.size()));
        for (int j = trim.rowOffset; j < end; ++j)
        {
            line[j - trim.rowOffset] = cells[j];
        }
    }
    return layer;
}

void MarkLargePieces(FieldLayer& pieces, int lineCount)
{
    // This pass must come before the marking. Afterwards a Cell on the board stands only for a
    // square claimed by a large piece; run later, it would turn those claims into Random.
    for (auto& [line, rows] : pieces)
    {
        for (auto& [row, value] : rows)
        {
            if (value == static_cast<int>(FieldPieceType::Cell))
            {
                value = static_cast<int>(FieldPieceType::Random);
            }
        }
    }
    constexpr int cell = static_cast<int>(FieldPieceType::Cell);
    for (int line = 0; line < lineCount; ++line)
    {
        auto& rows = pieces[line];
        // The map is ordered by row, so its last key is the highest row of the line.
        int topRow = rows.empty() ? -1 : rows.rbegin()->first;
        for (auto& [row, value] : rows)
        {
            auto type = static_cast<FieldPieceType>(value);
            if (type != FieldPieceType::Yarrel && type != FieldPieceType::Boss2X2)
            {
                continue;
            }
            // No room for a 2 x 2 square here, so the piece keeps just its own cell and claims
            // nothing.
            if (row == topRow || line == lineCount - 1)
            {
                continue;
            }
            // A Yarrel at (2, 3) claims (2, 4), (3, 3) and (3, 4). Whatever stood there is
            // overwritten, so a second large piece at (2, 4) is already a Cell when the loop
            // reaches it and claims nothing. Writing during the loop is fine because std::map
            // insertions leave iterators and references valid; if the next line is shorter, the
            // claim lengthens it.
            rows[row + 1] = cell;
            pieces[line + 1][row] = cell;
            pieces[line + 1][row + 1] = cell;
        }
    }
}

// Looks at stored cells only, so an absent cell does not match 0 here, unlike in LayerValue.
bool LayerHolds(const FieldLayer& layer, int value)
{
    for (const auto& [line, rows] : layer)
    {
        for (const auto& [row, cell] : rows)
        {
            if (cell == value)
            {
                return true;
            }
        }
    }
    return false;
}
} // namespace

std::optional<std::string> StageJsonReader::LoadText(const std::string& jsonFilePath,
                                                     const StageTextLoader& loader)
{
    // An unset loader counts as a missing file; calling an empty std::function would throw.
    auto text = loader ? loader("Json/" + jsonFilePath) : std::nullopt;
    if (!text)
    {
        Engine::Log::Error("jsonFilePathが見つかりません。: " + jsonFilePath);
    }
    return text;
}

void StageJsonReader::SetFieldPieces(const std::string& jsonFilePath, const StageTextLoader& loader)
{
    // With "{}" the read succeeds on defaults: 20 moves, a goal of 20 Brimo, Brimo as the only
    // refill kind and no board cells. These replace whatever was read before.
    ReadFieldPieces(LoadText(jsonFilePath, loader).value_or("{}"));
}

void StageJsonReader::SetClearConditionsData(const std::string& jsonFilePath, const StageTextLoader& loader)
{
    ReadClearConditions(LoadText(jsonFilePath, loader).value_or("{}"));
}

void StageJsonReader::ReadClearConditions(std::string_view jsonText)
{
    // The assignment happens only after parsing succeeds, so a bad file leaves the old goals;
    // moves and layers are untouched either way.
    _missionDic = ReadMissions(ParseJson(jsonText));
}

void StageJsonReader::ReadFieldPieces(std::string_view jsonText)
{
    auto document = ParseJson(jsonText);
    auto missions = ReadMissions(document);

    int moves = DefaultMoves;
    // Looked up directly instead of through Member, since the value may be a number or a string.
    if (auto it = document.find("Moves"); it != document.end())
    {
        moves = ReadInt(*it);
    }
    if (moves < 1)
    {
        throw PuzzleException(fmt::format("stage \"Moves\" is {}; a stage needs at least 1 move", moves));
    }
    auto createPieceTypes = ReadCreatePieceTypes(document);

    auto stage = ReadGrid(document, "Stage");
    // The trim has to be known before "CreateLine" and the other layers are read, as they all
    // depend on it.
    auto trim = TrimStage(stage.value_or(Grid{}));

    std::vector<int> createLines;
    if (auto lines = Member(document, "CreateLine", &Json::is_array, "an array of line numbers"))
    {
        for (const auto& line : *lines)
        {
            createLines.push_back(ReadInt(line) - trim.lineOffset);
        }
    }

    FieldLayer pieces;
    for (int i = 0; i < trim.lineCount; ++i)
    {
        // Dereferencing stage is valid because a missing "Stage" gives a lineCount of 0, so the
        // loop body does not run.
        const auto& cells = (*stage)[trim.lineOffset + i];
        auto& line = pieces[i];
        for (int j = 0; j < static_cast<int>(cells.size()); ++j)
        {
            line[j] = cells[j];
            if (!IsPieceValue(cells[j]))
            {
                Engine::Log::Warning(
                    fmt::format("stage cell [{}, {}] holds {}, which is no piece kind; it reads as Brimo", i,
                                j, cells[j]));
                line[j] = static_cast<int>(FieldPieceType::Brimo);
            }
        }
    }
    // Runs once all lines are in, because a large piece writes into the line after its own; done
    // line by line, the next line's read would overwrite the claim.
    MarkLargePieces(pieces, trim.lineCount);

    auto gimmicks = ReadLayer(ReadGrid(document, "Gimmick"), trim);
    CheckEnumLayer<GimmickType>(gimmicks, "Gimmick", "gimmick");
    auto rights = ReadLayer(ReadGrid(document, "BlockLineRight"), trim);
    CheckEnumLayer<BlockLineType>(rights, "BlockLineRight", "wall");
    auto bottoms = ReadLayer(ReadGrid(document, "BlockLineBottom"), trim);
    CheckEnumLayer<BlockLineType>(bottoms, "BlockLineBottom", "wall");
    // Counts are plain numbers, so no enum check applies. The garage check needs both the pieces
    // and the gimmicks, which is why it follows them.
    auto counts = ReadLayer(ReadGrid(document, "GimmickCount"), trim);
    CheckGarageCounts(pieces, gimmicks, counts);
    auto belts = ReadLayer(ReadGrid(document, "BeltConveyor"), trim);
    CheckEnumLayer<BeltConveyorDirectionType>(belts, "BeltConveyor", "conveyor direction");

    // Everything parsed: only now replace the previous results.
    _missionDic = std::move(missions);
    _moves = moves;
    _createPieceTypeList = std::move(createPieceTypes);
    _createLineList = std::move(createLines);
    _fieldPieces = std::move(pieces);
    _gimmicks = std::move(gimmicks);
    _blockLineRights = std::move(rights);
    _blockLineBottoms = std::move(bottoms);
    _gimmickCounts = std::move(counts);
    _beltConveyors = std::move(belts);
}

int StageJsonReader::MaxBoardLines()
{
    // The setting is looked up on each call, so a changed limit applies to the next layer read.
    return static_cast<int>(Engine::Settings::Instance().GetInt("puzzle.maxBoardLines", DefaultMaxBoardSize));
}

int StageJsonReader::MaxBoardRows()
{
    return static_cast<int>(Engine::Settings::Instance().GetInt("puzzle.maxBoardRows", DefaultMaxBoardSize));
}

bool StageJsonReader::HasPiece(FieldPieceType type) const
{
    // Answers for the board as stored, not as written: a Cell in the file is found as Random, and
    // Cell is found only where a large piece claimed squares.
    return LayerHolds(_fieldPieces, static_cast<int>(type));
}

bool StageJsonReader::HasBlockLine(BlockLineType type) const
{
    // One match in either wall layer is enough. Asking for None matches a stored cell without a
    // wall.
    return LayerHolds(_blockLineRights, static_cast<int>(type)) ||
           LayerHolds(_blockLineBottoms, static_cast<int>(type));
}

bool StageJsonReader::HasBeltConveyor() const
{
    for (const auto& [line, rows] : _beltConveyors)
    {
        for (const auto& [row, cell] : rows)
        {
            // Cells without a conveyor are stored too, so a filled layer proves nothing and the
            // values themselves must be checked.
            if (cell != static_cast<int>(BeltConveyorDirectionType::None))
            {
                return true;
            }
        }
    }
    return false;
}

} // namespace Tessel
