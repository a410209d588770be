#pragma once

#include "puzzle/Field/FieldPresenter.h"

#include <vector>

namespace Tessel
{

// Chooses a bot's next chain: the suggestion's longest chain when the player's rules accept
// it, else a random legal chain (random start, random steps, engine generator). Empty when
// the board offers no chain the rules accept.
class StageBot
{
public:
    static std::vector<FieldCell> ChooseChain(const FieldPresenter& field);
    static std::vector<FieldCell> SuggestedChain(const FieldPresenter& field);
    static std::vector<FieldCell> RandomLegalChain(const FieldPresenter& field);
    // Whether the player's rules link these cells in this order and accept the chain.
    static bool IsLegalChain(const FieldPresenter& field, const std::vector<FieldCell>& cells);
};

} // namespace Tessel
