/*
 * Applies each chosen item in list order, so duplicates add up: two Move3 items give six moves.
 * Types without a case leave the board and the moves unchanged.
 */
#include "puzzle/BoostItem/FieldBoostItemPresenter.h"

#include "puzzle/Field/ForEachPiece.h"
#include "puzzle/Line/FieldLinePresenter.h"
#include "puzzle/TesselInGameUtility.h"

#include "engine/Files/Random.h"

namespace Tessel
{

namespace
{
void PlaceSpecial(const FieldLines& lines, FieldPieceType special)
{
    // Collected afresh on every call, so a piece replaced for an earlier item is judged by its new
    // type. With no normal piece left, the item has no effect.
    auto normals = CellsWhere(lines, [](FieldCell, const FieldPiecePtr& piece)
                              { return TesselInGameUtility::IsNormalPiece(piece->Type()); });
    if (!normals.empty())
    {
        // With 5 normal cells the index must stay within 0 to 4.
        auto [line, row] = normals[Engine::Random::Range(0, static_cast<int>(normals.size()))];
        lines[line]->ReplacePiece(row, special);
    }
}
} // namespace

void FieldBoostItemPresenter::SetBoostItems(const std::vector<BoostItemType>& items, const FieldLines& lines,
                                            UIModel& ui)
{
    for (auto item : items)
    {
        switch (item)
        {
        case BoostItemType::Move3:
            ui.AddMovesCount(3);
            break;
        case BoostItemType::Bomb:
            PlaceSpecial(lines, FieldPieceType::Bomb);
            break;
        case BoostItemType::Rainbow:
            PlaceSpecial(lines, FieldPieceType::Rainbow);
            break;
        default:
            break;
        }
    }
}

} // namespace Tessel
