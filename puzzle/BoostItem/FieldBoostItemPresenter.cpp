#include "puzzle/BoostItem/FieldBoostItemPresenter.h"

#include "puzzle/Line/FieldLinePresenter.h"
#include "puzzle/TesselInGameUtility.h"

#include "engine/Files/Random.h"

namespace Tessel
{

namespace
{
void PlaceSpecial(const FieldLines& lines, FieldPieceType special)
{
    std::vector<std::pair<int, int>> normals;
    for (int line = 0; line < static_cast<int>(lines.size()); ++line)
    {
        for (int row = 0; row < lines[line]->Count(); ++row)
        {
            auto piece = lines[line]->PieceAt(row);
            if (piece && TesselInGameUtility::IsNormalPiece(piece->Type()))
            {
                normals.emplace_back(line, row);
            }
        }
    }
    if (!normals.empty())
    {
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
