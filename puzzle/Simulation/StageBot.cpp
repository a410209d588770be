/*
 * Picks the chain to play by collecting chains the search accepts, scoring them with fixed weights
 * and testing the best few further. A ChainValue is built once from the field; SetBoard must then
 * prepare the worth of each piece before Of can score a chain, and BestChains keeps that order for
 * every board it is given. ChooseChain runs this on a snapshot and settles the choice either
 * through RolloutValue, which plays whole games on a StageRunner, or by scoring forecast boards.
 * When the rollouts give no answer, it falls through to the forecasts. Within the search a chain
 * is a list of indexes into a snapshot's Pieces; callers get field cells.
 */
#include "puzzle/Simulation/StageBot.h"

#include "puzzle/Line/FieldLinePresenter.h"
#include "puzzle/Link/FieldLinkRule.h"
#include "puzzle/Simulation/StageRunner.h"
#include "puzzle/Simulation/StageStateText.h"
#include "puzzle/Suggest/FieldLegalChainSearch.h"
#include "puzzle/TesselInGameUtility.h"

#include "engine/Files/Random.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>

namespace Tessel
{

namespace
{
using U = TesselInGameUtility;

// What a chain is worth to the stage as it stands.
class ChainValue
{
public:
    // Copies what it needs of the field, so that it can value chains on another thread.
    ChainValue(const FieldPresenter& field)
        : _walls(field.Gimmick().BlockLine().Model()), _ice(field.Gimmick().Ice().Cells()),
          _bubbles(field.Gimmick().Bubble().Model().Cells())
    {
        _remaining.fill(-1);
        for (const auto& [condition, count] : field.Missions().Missions())
        {
            if (Slot(condition) >= 0)
            {
                _remaining[Slot(condition)] = field.Missions().Remaining(condition);
            }
        }
        // Has reads _remaining, so this must come after the loop that fills it. The cells are
        // gathered now because they need the field's lines, which a search on another thread must
        // not touch.
        if (Has(ClearConditionsType::Boss))
        {
            const auto& lines = field.Lines();
            for (int line = 0; line < static_cast<int>(lines.size()); ++line)
            {
                for (int row = 0; row < lines[line]->Count(); ++row)
                {
                    if (field.Gimmick().Boss().IsNearPiece(lines, {line, row}))
                    {
                        _nearBoss.insert({line, row});
                    }
                }
            }
        }
        const auto& table = field.Model().SpecialLinks();
        for (const auto& row : table)
        {
            auto type = U::GetSpecialBalloonLinkCountType(row.Count, table);
            // The bounds keep a negative count from being used as an index and cap the table at
            // 1024 entries. Lengths without a row stay at 0 after the resize.
            if (row.Count >= 0 && row.Count < 1024 && type != SpecialBalloonLinkCountType::None)
            {
                _specialByLength.resize(std::max<std::size_t>(_specialByLength.size(), row.Count + 1), 0);
                // The worth grows with the special's enum value: a type whose value is 2 gives 4 +
                // 3 * 2 = 10.
                _specialByLength[row.Count] = 4 + 3 * static_cast<int>(type);
            }
        }
    }

    // Works out what each piece of the board is worth on its own, so valuing a chain is a
    // walk over its pieces.
    void SetBoard(const StageBoardSnapshot& board)
    {
        // Only the address is kept, so the board must outlive every call of Of that follows.
        // BestChains sets it anew each time, which is why a forecast local to a loop can be passed
        // in.
        _board = &board;
        const auto& pieces = board.Pieces;
        // Holds, for each line, the row of the first cat or yarrel met in Pieces. A line without
        // one keeps -1, which is greater than no row, so the test further down fails there by
        // itself.
        std::vector<int> lowestCat(board.Cells.size(), -1);
        for (const auto& piece : pieces)
        {
            if ((piece.Type == FieldPieceType::Cat || piece.Type == FieldPieceType::Yarrel) &&
                lowestCat[piece.Cell.first] < 0)
            {
                lowestCat[piece.Cell.first] = piece.Cell.second;
            }
        }
        const auto& walls = _walls;
        const bool freesCats = Has(ClearConditionsType::Cat) || Has(ClearConditionsType::Yarrel);
        _worth.assign(pieces.size(), {});
        _hit.assign(pieces.size(), 0);
        for (std::size_t i = 0; i < pieces.size(); ++i)
        {
            const auto& piece = pieces[i];
            auto [line, row] = piece.Cell;
            auto& worth = _worth[i];
            // The bonuses add up: a special piece on ice while gold is wanted, at a lower row than
            // its line's cat while cats are wanted, has a base of 1 + 12 + 5 + 5 = 23.
            worth.Base = 1 + (U::IsSpecialPiece(piece.Type) ? 12 : 0);
            if (LayersAt(_ice, piece.Cell) > 0 && Has(ClearConditionsType::Gold))
            {
                worth.Base += 5;
            }
            if (freesCats && lowestCat[line] > row)
            {
                worth.Base += 5;
            }
            worth.Goal = Slot(U::ChangePieceTypeToConditionsType(piece.LinkType()));
            // A box can count twice, once for the kind it links as and once for its own kind.
            // Other pieces get -1 here, which toward ignores.
            worth.BoxGoal = piece.IsBox() ? Slot(U::ChangePieceTypeToConditionsType(piece.Type)) : -1;
            worth.BossGoal = _nearBoss.count(piece.Cell) > 0 ? Slot(ClearConditionsType::Boss) : -1;
            worth.BubbleGoal = LayersAt(_bubbles, piece.Cell) > 0
                                   ? Slot(ClearConditionsType::Bubble)
                                   : -1;
            const FieldCell around[] = {{line - 1, row}, {line + 1, row}, {line, row - 1}, {line, row + 1}};
            for (auto next : around)
            {
                // Lines may differ in length, so the row is checked against the neighbour's own
                // line rather than this one.
                if (next.first < 0 || next.first >= static_cast<int>(board.Cells.size()) || next.second < 0 ||
                    next.second >= static_cast<int>(board.Cells[next.first].size()))
                {
                    continue;
                }
                int other = board.Cells[next.first][next.second];
                // An obstacle counts only if no wall stops a link between the two cells. Holes are
                // -1 and must be ruled out before pieces is indexed.
                if (other >= 0 && U::IsBreakablePiece(pieces[other].Type) && walls.CanLink(piece.Cell, next))
                {
                    worth.Breakables.push_back(other);
                }
            }
        }
    }

    // Adds up the prepared worths of the chain's pieces, crediting each goal only up to the count
    // it still wants. With 2 left of a goal, three plain pieces of that kind with nothing else
    // around score 3 for their bases and 2 * 10 for the goal, 23 in all. SetBoard must have run
    // for the board that the indexes refer to.
    double Of(const std::vector<int>& chain)
    {
        const auto& pieces = _board->Pieces;
        double value = 0;
        std::array<int, ConditionCount> used{};
        auto toward = [&](int slot, double weight)
        {
            // A goal that is met (0) or absent (-1) fails this test at once, since used starts at
            // 0, so neither needs a case of its own.
            if (slot >= 0 && used[slot] < _remaining[slot])
            {
                ++used[slot];
                value += weight;
                return true;
            }
            return false;
        };
        _hits.clear();
        for (int index : chain)
        {
            const auto& worth = _worth[index];
            value += worth.Base;
            toward(worth.Goal, 10);
            toward(worth.BoxGoal, 12);
            toward(worth.BubbleGoal, 6);
            toward(worth.BossGoal, 10);
            for (int other : worth.Breakables)
            {
                // An obstacle next to several pieces of the chain is credited once, by the first
                // of them.
                if (_hit[other])
                {
                    continue;
                }
                _hit[other] = 1;
                _hits.push_back(other);
                // An obstacle that no goal wants any more is still worth 1, so that breaking it
                // beats leaving it.
                if (!toward(Slot(U::ChangePieceTypeToConditionsType(pieces[other].Type)), 8))
                {
                    value += 1;
                }
            }
        }
        // Clears only the flags this chain set, which spares a pass over the whole board for each
        // chain. A flag left at 1 would hide that obstacle from the next chain valued.
        for (int other : _hits)
        {
            _hit[other] = 0;
        }
        // Lengths past the end of the table have no entry, so they add nothing and must not be
        // looked up.
        if (chain.size() < _specialByLength.size())
        {
            value += _specialByLength[chain.size()];
        }
        // Long chains score; against a boss they also leave the specials that keep hitting it
        // (measured: goal pieces first loses to the longest chain there).
        if (Has(ClearConditionsType::Boss))
        {
            value += 12 * static_cast<double>(chain.size());
        }
        else if (Has(ClearConditionsType::Score))
        {
            // Reached only when no boss goal is open, so the two length bonuses never add up: a
            // chain of 10 gets 20 here and 120 against a boss.
            value += 2 * static_cast<double>(chain.size());
        }
        return value;
    }

private:
    static constexpr int ConditionCount = 16;
    static int Slot(ClearConditionsType condition)
    {
        // Conditions whose value does not fit the arrays become -1, which the callers that store
        // or count treat as no goal.
        int slot = static_cast<int>(condition);
        return slot >= 0 && slot < ConditionCount ? slot : -1;
    }
    // True only for a goal the stage has and has not yet met; both 0 and -1 give false.
    bool Has(ClearConditionsType condition) const { return _remaining[Slot(condition)] > 0; }
    static int LayersAt(const std::map<FieldCell, int>& cells, FieldCell cell)
    {
        auto it = cells.find(cell);
        return it == cells.end() ? 0 : it->second;
    }

    FieldGimmickBlockLineModel _walls;
    std::map<FieldCell, int> _ice;
    std::map<FieldCell, int> _bubbles;
    // The cells whose linked pieces damage the boss, where the boss is a goal.
    std::set<FieldCell> _nearBoss;
    // Borrowed from the last SetBoard call, not owned.
    const StageBoardSnapshot* _board = nullptr;
    // The count each goal still wants, -1 for goals the stage does not have.
    std::array<int, ConditionCount> _remaining{};
    // The obstacles flagged in _hit by the chain being valued, kept so that exactly those can be
    // reset.
    std::vector<int> _hits;
    // What the special a chain of each length announces is worth.
    std::vector<int> _specialByLength;
    // What a piece adds on its own, the goals it counts toward, and the obstacles next to it.
    struct PieceWorth
    {
        double Base = 0;
        int Goal = -1;
        int BoxGoal = -1;
        int BubbleGoal = -1;
        int BossGoal = -1;
        std::vector<int> Breakables;
    };
    std::vector<PieceWorth> _worth;
    // One flag for each piece of the board, all 0 between calls of Of.
    std::vector<char> _hit;
};

struct Candidate
{
    std::vector<int> chain;
    double value = 0;
};

// The best chains of the board by value, at most `keep` of them, best first.
std::vector<Candidate> BestChains(const StageBoardSnapshot& board, float pieceDistanceThreshold,
                                  const FieldGimmickBlockLineModel& walls, ChainValue& value, int stepsPerStart,
                                  std::size_t keep)
{
    value.SetBoard(board);
    std::vector<Candidate> best;
    FieldLegalChainSearch::ForEachAcceptedChain(
        board.Pieces, pieceDistanceThreshold, walls, stepsPerStart,
        [&](const std::vector<int>& chain)
        {
            double worth = value.Of(chain);
            // Needs keep to be at least 1, since with 0 the list would be empty when back() is
            // read. Once the list is full, a chain that only equals the last one is dropped.
            if (best.size() < keep || worth > best.back().value)
            {
                // The list falls in value, so the comparison is reversed. Equal values go after
                // those already there, and the chain found first stays ahead.
                auto at = std::upper_bound(best.begin(), best.end(), worth,
                                           [](double v, const Candidate& c) { return v > c.value; });
                best.insert(at, Candidate{chain, worth});
                if (best.size() > keep)
                {
                    best.pop_back();
                }
            }
            return true;
        });
    return best;
}

std::vector<Candidate> BestChains(const StageBoardSnapshot& board, const FieldPresenter& field,
                                  ChainValue& value, int stepsPerStart, std::size_t keep)
{
    return BestChains(board, field.PieceDistanceThreshold(), field.Gimmick().BlockLine().Model(), value,
                      stepsPerStart, keep);
}
} // namespace

// Rebuilds the link piece by piece, judging each one against the stack so far, so the same cells
// in another order can give another answer. A hole or any step other than Add refuses the chain,
// and IsAccepted has the last word on the whole stack.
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

std::vector<FieldCell> StageBot::LongestChain(const FieldPresenter& field, int stepsPerStart)
{
    auto board = StageBoardSnapshot::Of(field);
    std::vector<int> longest;
    FieldLegalChainSearch::ForEachAcceptedChain(board.Pieces, field.PieceDistanceThreshold(),
                                                field.Gimmick().BlockLine().Model(), stepsPerStart,
                                                [&longest](const std::vector<int>& chain)
                                                {
                                                    if (chain.size() > longest.size())
                                                    {
                                                        longest = chain;
                                                    }
                                                    return true;
                                                });
    // The indexes mean something only for the local snapshot, so they are turned into cells before
    // it goes away.
    std::vector<FieldCell> cells;
    for (int index : longest)
    {
        cells.push_back(board.Pieces[index].Cell);
    }
    return cells;
}

StageBot::Settings StageBot::MonteCarlo(int rolloutsPerMove)
{
    Settings settings;
    settings.MonteCarloRollouts = rolloutsPerMove;
    return settings;
}

std::function<std::vector<FieldCell>()> StageBot::HintSearch(const FieldPresenter& field, int stepsPerStart)
{
    // Everything is copied here, on the main thread; the search reads only its copies.
    auto board = std::make_shared<const StageBoardSnapshot>(StageBoardSnapshot::Of(field));
    auto value = std::make_shared<ChainValue>(field);
    auto walls = std::make_shared<const FieldGimmickBlockLineModel>(field.Gimmick().BlockLine().Model());
    const float threshold = field.PieceDistanceThreshold();
    // The captured pointers keep the copies alive for as long as the function exists. Copies of
    // the function share one ChainValue, which every run writes to, so runs must not overlap.
    return [board, value, walls, threshold, stepsPerStart]
    {
        std::vector<FieldCell> cells;
        auto best = BestChains(*board, threshold, *walls, *value, stepsPerStart, 1);
        if (!best.empty())
        {
            for (int index : best.front().chain)
            {
                cells.push_back(board->Pieces[index].Cell);
            }
        }
        return cells;
    };
}

namespace
{
// The master data of a rollout: the stage record's tuning, special links and party.
StageContext RolloutContext(const FieldPresenter& field)
{
    StageContext context;
    const auto& data = field.Model().Data();
    context.Parameters = data.GetParameterDictionary();
    context.SpecialLink = field.Model().SpecialLinks();
    for (const auto& member : data.FlufferPartyList())
    {
        context.Party.push_back(member.Power);
    }
    return context;
}

// A finished rollout: a clear is worth 1 and a little for every move left; a failure up to
// half for the share of the goals' counts it reached.
double Outcome(const FieldPresenter& field)
{
    // Any clear outranks any failure: one with 5 moves left gives 1.05. A failure that reached 15
    // of 30 wanted over all goals gives 0.5 * 15 / 30 = 0.25.
    if (field.Result() == StageResult::Cleared)
    {
        return 1.0 + 0.01 * field.UI().MovesCount();
    }
    double wanted = 0;
    double done = 0;
    for (const auto& [condition, count] : field.Missions().Missions())
    {
        wanted += count;
        done += count - field.Missions().Remaining(condition);
    }
    return wanted > 0 ? 0.5 * done / wanted : 0;
}
} // namespace

std::optional<double> StageBot::RolloutValue(const std::string& stageText, const FieldPresenter& field,
                                             const std::vector<FieldCell>& chain,
                                             const std::vector<std::uint32_t>& seeds)
{
    // Each game takes two neighbouring seeds, the first for the board and the second for the
    // player. ChooseChain passes at least one pair; with none, the mean at the end would have
    // nothing to divide by.
    const int games = static_cast<int>(seeds.size()) / 2;
    Settings inner = _settings;
    // With no rollouts and a single candidate, the inner bot plays its top-valued chain directly.
    // Leaving MonteCarloRollouts set would make every simulated move start rollouts of its own.
    inner.MonteCarloRollouts = 0;
    inner.Rollouts = 0;
    inner.Candidates = 1;
    inner.StepsPerStart = _settings.ForecastStepsPerStart;
    const auto context = RolloutContext(field);
    double total = 0;
    for (int game = 0; game < games; ++game)
    {
        // The rollout's new pieces come from a generator of its own.
        Engine::Random::Scope random(seeds[2 * game]);
        try
        {
            StageRunner runner(stageText, context);
            StageBot player(seeds[2 * game + 1], inner);
            // Games alternate between two styles, the value-driven bot on even ones and the
            // longest chain on odd ones, so the mean does not rest on one way of playing.
            const bool isGreedy = game % 2 == 1;
            runner.Play(chain);
            // Every accepted chain spends a move; the cap only guards against a stage that adds them.
            constexpr int MaxRolloutMoves = 1000;
            for (int move = 0; move < MaxRolloutMoves && !runner.Field().Model().IsFinished(); ++move)
            {
                auto next = isGreedy ? LongestChain(runner.Field(), inner.StepsPerStart) : player.ChooseChain(runner.Field());
                // A board without chains, or a chain that cost no move, ends the game early; it is
                // then scored as it stands.
                if (next.empty() || !runner.Play(next))
                {
                    break;
                }
            }
            total += Outcome(runner.Field());
        }
        catch (const std::exception&)
        {
            // One failing game voids the mean for this chain, and ChooseChain then gives up the
            // rollouts for all chains.
            return std::nullopt;
        }
    }
    return total / games;
}

std::vector<FieldCell> StageBot::ChooseChain(const FieldPresenter& field)
{
    auto board = StageBoardSnapshot::Of(field);
    ChainValue value(field);
    const bool isMonteCarlo = _settings.MonteCarloRollouts > 0;
    const int keep = isMonteCarlo ? _settings.MonteCarloCandidates : _settings.Candidates;
    auto candidates =
        BestChains(board, field, value, _settings.StepsPerStart, static_cast<std::size_t>(std::max(1, keep)));
    if (candidates.empty())
    {
        return {};
    }
    auto cellsOf = [&board](const Candidate& candidate)
    {
        std::vector<FieldCell> cells;
        for (int index : candidate.chain)
        {
            cells.push_back(board.Pieces[index].Cell);
        }
        return cells;
    };
    if (isMonteCarlo)
    {
        // The longest chain is always among the candidates: the special it leaves can be
        // worth more than goal pieces now.
        auto longest = LongestChain(field, _settings.StepsPerStart);
        std::vector<std::vector<FieldCell>> chains;
        for (const auto& candidate : candidates)
        {
            chains.push_back(cellsOf(candidate));
        }
        // Chains are compared cell by cell in order, so the same cells linked another way count as
        // a different chain and get their own games.
        if (!longest.empty() && std::find(chains.begin(), chains.end(), longest) == chains.end())
        {
            chains.push_back(longest);
        }
        // With a single chain there is nothing to compare, so the stage text is not built and the
        // code below returns the first candidate.
        auto stageText = chains.size() > 1 ? StageStateText::Of(field) : std::nullopt;
        if (stageText)
        {
            // Every candidate plays the same games (the same new pieces and players), so their
            // outcomes differ by the chain more than by luck.
            const int games = std::max(1, _settings.MonteCarloRollouts / static_cast<int>(chains.size()));
            std::vector<std::uint32_t> seeds(2 * games);
            for (auto& seed : seeds)
            {
                seed = static_cast<std::uint32_t>(_random());
            }
            // Points into chains, which must not grow from here on. On equal outcomes the earlier
            // chain stays, so the bot's own valuation breaks ties.
            const std::vector<FieldCell>* chosen = nullptr;
            double best = 0;
            for (const auto& chain : chains)
            {
                auto outcome = RolloutValue(*stageText, field, chain, seeds);
                if (!outcome)
                {
                    chosen = nullptr;
                    break;
                }
                if (!chosen || *outcome > best)
                {
                    best = *outcome;
                    chosen = &chain;
                }
            }
            if (chosen)
            {
                return *chosen;
            }
        }
    }
    const Candidate* chosen = &candidates.front();
    if (candidates.size() > 1 && _settings.Rollouts > 0)
    {
        double bestTotal = 0;
        for (const auto& candidate : candidates)
        {
            double ahead = 0;
            for (int rollout = 0; rollout < _settings.Rollouts; ++rollout)
            {
                auto forecast = board.Forecast(candidate.chain, _random);
                // This moves the scorer on to the forecast, but its goals, ice, bubbles and boss
                // cells remain those of the field before the chain. The candidates keep the values
                // they were given earlier.
                auto next = BestChains(forecast, field, value, _settings.ForecastStepsPerStart, 1);
                ahead += next.empty() ? 0 : next.front().value;
            }
            // The mean of the forecasts is weighted against the sure value: 30 now, with forecasts
            // of 20 and 30 and a weight of 0.6, gives 30 + 0.6 * 50 / 2 = 45.
            double total = candidate.value + _settings.LookAheadWeight * ahead / _settings.Rollouts;
            // The first candidate always sets the mark; later ones must beat it strictly.
            if (&candidate == &candidates.front() || total > bestTotal)
            {
                bestTotal = total;
                chosen = &candidate;
            }
        }
    }
    return cellsOf(*chosen);
}

} // namespace Tessel
