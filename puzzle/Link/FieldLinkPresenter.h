#pragma once

#include "puzzle/InGameData.h"
#include "puzzle/Link/FieldLinkView.h"

namespace Tessel
{

// Scores an accepted chain: in drawing order, piece i earns
// GetTotalPower + truncate(min(i, truncate(chain max)) × rate), with chain max and rate the
// tuning values "ingame_link_score_chain_max" and "ingame_link_score_rate".
class FieldLinkPresenter
{
public:
    FieldLinkView& View() { return _view; }
    const FieldLinkView& View() const { return _view; }

    static int GetLinkScore(int index, const InGameData& data);
    // Sets each piece's link score, shows it and reports it.
    void SetLinkScore(const std::vector<FieldPiecePtr>& chain, const InGameData& data);

private:
    FieldLinkView _view;
};

} // namespace Tessel
