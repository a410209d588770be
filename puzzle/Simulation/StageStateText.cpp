/*
 * Writes a field in play as the JSON text of a stage, so that StageRunner can start a new game
 * from the same position. It walks the lines once, filling parallel arrays for pieces, gimmicks,
 * counts and walls, then adds the open goals, the moves left, the create settings and the belts. A
 * position it does not express gives an empty result instead of an approximate text, and StageBot
 * then uses its forecasts.
 */
#include "puzzle/Simulation/StageStateText.h"

#include "puzzle/Line/FieldLinePresenter.h"
#include "puzzle/Piece/IBoxPiecePresenter.h"
#include "puzzle/TesselInGameUtility.h"
#include "puzzle/Vocabulary/EnumNames.h"
#include "puzzle/Vocabulary/GimmickType.h"

#include <nlohmann/json.hpp>

namespace Tessel
{

std::optional<std::string> StageStateText::Of(const FieldPresenter& field)
{
    const auto& gimmick = field.Gimmick();
    for (const auto& block : gimmick.Gold().Blocks())
    {
        // Gold blocks have no place in the text, so one still uncollected rules out the whole
        // position.
        if (!block.IsCollected)
        {
            return std::nullopt;
        }
    }
    const auto& walls = gimmick.BlockLine().Model();
    nlohmann::ordered_json stage = nlohmann::ordered_json::array();
    nlohmann::ordered_json gimmicks = nlohmann::ordered_json::array();
    nlohmann::ordered_json counts = nlohmann::ordered_json::array();
    nlohmann::ordered_json rights = nlohmann::ordered_json::array();
    nlohmann::ordered_json bottoms = nlohmann::ordered_json::array();
    const auto& lines = field.Lines();
    for (int line = 0; line < static_cast<int>(lines.size()); ++line)
    {
        // These references stay good only until the next line is appended to the outer arrays, so
        // they are taken afresh for each line.
        auto& pieces = stage.emplace_back(nlohmann::ordered_json::array());
        auto& layer = gimmicks.emplace_back(nlohmann::ordered_json::array());
        auto& count = counts.emplace_back(nlohmann::ordered_json::array());
        auto& right = rights.emplace_back(nlohmann::ordered_json::array());
        auto& bottom = bottoms.emplace_back(nlohmann::ordered_json::array());
        for (int row = 0; row < lines[line]->Count(); ++row)
        {
            const auto piece = lines[line]->PieceAt(row);
            // A single hole, vanished piece or boss piece is enough to refuse the board.
            if (!piece || piece->View().IsGone() || TesselInGameUtility::IsBossPiece(piece->Type()))
            {
                return std::nullopt;
            }
            auto kind = piece->Type();
            auto cellGimmick = GimmickType::None;
            int cellCount = 0;
            // A cell has room for one gimmick, tried in the order box, bubble, ice. A box is
            // written as the piece inside it plus its kind and count: a garage with a count of 3
            // becomes its content, Garage and 3.
            if (const auto* box = dynamic_cast<const IBoxPiecePresenter*>(piece.get()))
            {
                cellGimmick = kind == FieldPieceType::Garage ? GimmickType::Garage : GimmickType::Cage;
                cellCount = box->Count();
                kind = box->ContainPieceType();
            }
            else if (int bubbles = gimmick.Bubble().Model().Layers({line, row}); bubbles > 0)
            {
                // Two layers or more are all written as Bubble2; ice below follows the same
                // pattern.
                cellGimmick = bubbles > 1 ? GimmickType::Bubble2 : GimmickType::Bubble1;
            }
            else if (int ice = gimmick.Ice().Layers({line, row}); ice > 0)
            {
                cellGimmick = ice > 1 ? GimmickType::Ice2 : GimmickType::Ice1;
            }
            pieces.push_back(static_cast<int>(kind));
            layer.push_back(static_cast<int>(cellGimmick));
            count.push_back(cellCount);
            right.push_back(static_cast<int>(walls.Right(line, row)));
            bottom.push_back(static_cast<int>(walls.Bottom(line, row)));
        }
    }
    nlohmann::ordered_json missions = nlohmann::ordered_json::object();
    for (const auto& [condition, wanted] : field.Missions().Missions())
    {
        // Goals carry what is left, not the original count: 20 wanted with 15 done is written as
        // 5. Goals already met are left out.
        if (int remaining = field.Missions().Remaining(condition); remaining > 0)
        {
            missions[std::string(EnumName(condition))] = remaining;
        }
    }
    // With every goal met there is no game left to play on.
    if (missions.empty())
    {
        return std::nullopt;
    }
    nlohmann::ordered_json createTypes = nlohmann::ordered_json::array();
    for (auto type : field.Model().CreatePieceTypeList())
    {
        createTypes.push_back(std::string(EnumName(type)));
    }
    nlohmann::ordered_json belts = nlohmann::ordered_json::array();
    for (int line = 0; line < static_cast<int>(lines.size()); ++line)
    {
        auto& cells = belts.emplace_back(nlohmann::ordered_json::array());
        for (int row = 0; row < lines[line]->Count(); ++row)
        {
            cells.push_back(LayerValue(field.Model().BeltConveyors(), line, row));
        }
    }
    // Moves is the number left now, so a game started from this text gets no spent moves back.
    nlohmann::ordered_json document{{"Mission", missions},
                                    {"Moves", field.UI().MovesCount()},
                                    {"CreatePieceType", createTypes},
                                    {"CreateLine", field.Model().CreateLineList()},
                                    {"Stage", stage},
                                    {"Gimmick", gimmicks},
                                    {"GimmickCount", counts},
                                    {"BlockLineRight", rights},
                                    {"BlockLineBottom", bottoms},
                                    {"BeltConveyor", belts}};
    return document.dump();
}

} // namespace Tessel
