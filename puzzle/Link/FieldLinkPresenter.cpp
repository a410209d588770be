/*
 * Works out what each piece of an accepted chain earns, stores it on the pieces that can hold a
 * link score and shows it for all of them.
 */
#include "puzzle/Link/FieldLinkPresenter.h"

#include "puzzle/InGameParameter.h"
#include "puzzle/Piece/ILinkablePiecePresenter.h"

#include <algorithm>

namespace Tessel
{

int FieldLinkPresenter::GetLinkScore(int index, const InGameData& data)
{
    int chainMax = static_cast<int>(data.Parameter(InGameParameter::LinkScoreChainMax));
    float rate = data.Parameter(InGameParameter::LinkScoreRate);
    // With power 100, chain max 10 and rate 2.5, index 3 earns 107, and index 10 and beyond earn
    // 125.
    return data.GetTotalPower() + static_cast<int>(static_cast<float>(std::min(index, chainMax)) * rate);
}

void FieldLinkPresenter::SetLinkScore(const std::vector<FieldPiecePtr>& chain, const InGameData& data)
{
    for (int i = 0; i < static_cast<int>(chain.size()); ++i)
    {
        int score = GetLinkScore(i, data);
        if (auto linkable = GetPieceFacet<ILinkablePiecePresenter>(chain[i]))
        {
            linkable->SetLinkScore(score);
        }
        _view.ShowScore(*chain[i], score);
    }
}

} // namespace Tessel
