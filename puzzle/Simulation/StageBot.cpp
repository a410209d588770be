#include "puzzle/Simulation/StageBot.h"

#include "puzzle/Line/FieldLinePresenter.h"
#include "puzzle/Link/FieldLinkRule.h"
#include "puzzle/Suggest/FieldLinkCountUtility.h"

#include "engine/Files/Random.h"

namespace Tessel
{

namespace
{
constexpr std::size_t MaxRandomLength = 12;

std::vector<std::pair<FieldCell, FieldPiecePtr>> BoardPieces(const FieldPresenter& field)
{
    std::vector<std::pair<FieldCell, FieldPiecePtr>> pieces;
    const auto& lines = field.Lines();
    for (int line = 0; line < static_cast<int>(lines.size()); ++line)
    {
        for (int row = 0; row < lines[line]->Count(); ++row)
        {
            if (auto piece = lines[line]->PieceAt(row))
            {
                pieces.emplace_back(FieldCell{line, row}, piece);
            }
        }
    }
    return pieces;
}
} // namespace

bool StageBot::IsLegalChain(const FieldPresenter& field, const std::vector<FieldCell>& cells)
{
    std::vector<FieldPiecePtr> stack;
    for (auto [line, row] : cells)
    {
        auto piece = PieceAt(field.Lines(), line, row);
        if (!piece)
        {
            return false;
        }
        if (stack.empty())
        {
            if (!FieldLinkRule::CanStartLink(*piece))
            {
                return false;
            }
        }
        else if (FieldLinkRule::GetLinkStep(stack, piece, field.PieceDistanceThreshold(),
                                            field.Gimmick().BlockLine()) != LinkStep::Add)
        {
            return false;
        }
        stack.push_back(piece);
    }
    return FieldLinkRule::IsAccepted(stack);
}

std::vector<FieldCell> StageBot::SuggestedChain(const FieldPresenter& field)
{
    auto pieces = BoardPieces(field);
    std::vector<LinkSearchPiece> search;
    for (const auto& [cell, piece] : pieces)
    {
        search.push_back({piece->Type(), cell, piece->Position()});
    }
    auto chain = FieldLinkCountUtility::GetMaxLinkPieceStack(search, field.PieceDistanceThreshold(),
                                                             field.Gimmick().BlockLine().Model());
    std::vector<FieldCell> cells;
    for (int index : chain)
    {
        cells.push_back(pieces[index].first);
    }
    return cells;
}

std::vector<FieldCell> StageBot::RandomLegalChain(const FieldPresenter& field)
{
    auto pieces = BoardPieces(field);
    const auto& walls = field.Gimmick().BlockLine();
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < pieces.size(); ++i)
    {
        if (FieldLinkRule::CanStartLink(*pieces[i].second))
        {
            starts.push_back(i);
        }
    }
    for (std::size_t i = starts.size(); i > 1; --i)
    {
        std::swap(starts[i - 1], starts[Engine::Random::Range(0, static_cast<int>(i))]);
    }
    for (auto start : starts)
    {
        std::vector<FieldPiecePtr> stack{pieces[start].second};
        std::vector<FieldCell> cells{pieces[start].first};
        while (stack.size() < MaxRandomLength)
        {
            std::vector<std::size_t> next;
            for (std::size_t i = 0; i < pieces.size(); ++i)
            {
                if (FieldLinkRule::GetLinkStep(stack, pieces[i].second, field.PieceDistanceThreshold(),
                                               walls) == LinkStep::Add)
                {
                    next.push_back(i);
                }
            }
            if (next.empty())
            {
                break;
            }
            auto chosen = next[Engine::Random::Range(0, static_cast<int>(next.size()))];
            stack.push_back(pieces[chosen].second);
            cells.push_back(pieces[chosen].first);
        }
        if (FieldLinkRule::IsAccepted(stack))
        {
            return cells;
        }
    }
    return {};
}

std::vector<FieldCell> StageBot::ChooseChain(const FieldPresenter& field)
{
    auto suggested = SuggestedChain(field);
    if (IsLegalChain(field, suggested))
    {
        return suggested;
    }
    return RandomLegalChain(field);
}

} // namespace Tessel
