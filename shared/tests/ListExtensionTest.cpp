/*
 * Checks the list helpers for removal, random picks, shuffling and duplicates. Tests that depend
 * on particular draws seed the engine's random generator, and failing picks are checked through
 * both their exception and their log text.
 */
#include "shared/Extension/ListExtension.h"

#include "engine/Log/TestLogSink.h"

#include <gtest/gtest.h>

#include <list>
#include <set>
#include <string>

using Engine::LogType;
using Shared::Extension::ListExtension;

TEST(ListExtensionTest, GetAndRemoveTakesTheElementAtTheIndexButRemovesTheFirstEqualOne)
{
    std::vector<std::string> list{"a", "b", "a"};
    // Index 2 holds "a", but removal looks for the first equal element and erases index 0, leaving
    // b, a. Pop() then takes from the end and Dequeue() from the front.
    EXPECT_EQ(ListExtension::GetAndRemove(list, 2), "a");
    EXPECT_EQ(list, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(ListExtension::Pop(list), "a");
    EXPECT_EQ(ListExtension::Dequeue(list), "b");
    EXPECT_TRUE(list.empty());
}

TEST(ListExtensionTest, OutOfRangeAndEmptyPicksLogTheirTextAndThrow)
{
    Engine::ScopedTestLog log;
    std::vector<int> list{1, 2};
    EXPECT_THROW(ListExtension::GetAndRemove(list, 2), std::out_of_range);
    EXPECT_THROW(ListExtension::GetAndRemove(list, -1), std::out_of_range);
    std::vector<int> empty;
    // On an empty list Pop() asks for index -1, hence the "No : -1" in the third message;
    // GetAtRandom() has a text of its own.
    EXPECT_THROW(ListExtension::Pop(empty), std::out_of_range);
    EXPECT_THROW(ListExtension::GetAtRandom(empty), std::out_of_range);
    EXPECT_EQ(log->Messages(LogType::Error),
              (std::vector<std::string>{"リストの範囲を超えています！(ListCount : 2, No : 2)",
                                        "リストの範囲を超えています！(ListCount : 2, No : -1)",
                                        "リストの範囲を超えています！(ListCount : 0, No : -1)",
                                        "リストが空です！"}));
    // The failed removals must leave the list as it was.
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
}

TEST(ListExtensionTest, RandomIndicesAndUniquesAreDistinctAndFailPastTheListSize)
{
    Engine::Random::InitState(3);
    std::vector<char> list{'a', 'b', 'c', 'd', 'e'};
    // Five distinct indices out of five must be all of them, in whatever order; a sixth can't
    // exist, so asking for it throws.
    auto indices = ListExtension::GetRandomIndexList(list, 5);
    EXPECT_EQ(std::set<int>(indices.begin(), indices.end()), (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_THROW(ListExtension::GetRandomIndexList(list, 6), std::out_of_range);

    std::set<char> picked;
    // The letters differ from each other, so three different letters mean three different
    // positions.
    for (char c : ListExtension::GetRandomUniques(list, 3))
    {
        picked.insert(c);
    }
    EXPECT_EQ(picked.size(), 3u);

    // Lazy: the first five come out, the sixth request fails.
    auto uniques = ListExtension::GetRandomUniques(list, 6);
    // begin() already produces the first element and four increments reach the fifth, so the throw
    // belongs to the sixth.
    auto it = uniques.begin();
    for (int i = 0; i < 4; ++i)
    {
        ++it;
    }
    EXPECT_THROW(++it, std::out_of_range);
}

TEST(ListExtensionTest, ShuffleKeepsTheElementsAndDrawsFromTheWholeRangeEachStep)
{
    std::vector<int> empty;
    EXPECT_TRUE(ListExtension::Shuffle(empty).empty());
    std::vector<int> one{9};
    EXPECT_EQ(ListExtension::Shuffle(one), std::vector<int>{9});

    // Replaying the draws by hand: index i swaps with Range(0, count) every time.
    Engine::Random::InitState(11);
    std::vector<int> expected{0, 1, 2, 3, 4, 5};
    for (int i = 0; i < 6; ++i)
    {
        std::swap(expected[i], expected[Engine::Random::Range(0, 6)]);
    }
    Engine::Random::InitState(11);
    std::vector<int> list{0, 1, 2, 3, 4, 5};
    EXPECT_EQ(ListExtension::Shuffle(list), expected);
}

TEST(ListExtensionTest, SmallHelpers)
{
    std::vector<int> list{1, 2};
    // 2 is already in the list and is skipped, while 3 is appended.
    ListExtension::AddToNotDuplicate(list, 2);
    ListExtension::AddToNotDuplicate(list, 3);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));

    std::vector<int> repeated{3, 1, 3, 2, 1};
    // The first occurrence of each value stays, in the original order. The result is a new list,
    // so the source keeps its five elements.
    EXPECT_EQ(ListExtension::RemoveDuplicate(repeated), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(repeated.size(), 5u);

    // std::list has no index access, so this shows the pick works without it; equal elements make
    // the result predictable.
    std::list<int> sequence{7, 7, 7};
    EXPECT_EQ(ListExtension::GetAtRandom(sequence), 7);
    EXPECT_THROW(ListExtension::GetAtRandom(std::list<int>{}), std::out_of_range);
}
