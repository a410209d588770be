/*
 * Holds compile-time constants that the field code shares: the cell size, which slot positions and
 * block falls are computed from, and the keys under which tuning values are looked up.
 */
#pragma once

#include <string_view>

namespace Tessel
{

// Fixed sizes of the field and the names of the tuning values read from master data.
struct InGameParameter
{
    // Centres of straight neighbours are 6084 apart squared and those of diagonal ones 12168;
    // FieldLinkRule's threshold of 12800 depends on that.
    static constexpr float CellWidth = 78.0f;
    static constexpr float CellHeight = 78.0f;

    static constexpr std::string_view LinkScoreRate = "ingame_link_score_rate";
    static constexpr std::string_view LinkScoreChainMax = "ingame_link_score_chain_max";
    static constexpr std::string_view SpecialScoreBase = "ingame_special_score_base";
    static constexpr std::string_view SkillScoreBase = "ingame_skill_score_base";
    static constexpr std::string_view HelperItemScoreBase = "ingame_helper_item_score_base";
    static constexpr std::string_view MovesScoreRate = "ingame_moves_score_rate";
    static constexpr std::string_view MovesScoreIntercept = "ingame_moves_score_intercept";
    static constexpr std::string_view CautionMoves = "ingame_caution_moves";
    static constexpr std::string_view RewardMoney = "ingame_reward_money";
};

} // namespace Tessel
