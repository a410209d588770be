#pragma once

#include "engine/Log/Log.h"
#include "engine/Files/Random.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <numeric>
#include <ranges>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Shared::Extension
{

template <typename T> inline constexpr bool IsVector = false;
template <typename T, typename A> inline constexpr bool IsVector<std::vector<T, A>> = true;

// List helpers used by the board and the screens. Random picks come from the engine's
// global generator (Engine::Random::Range(min, max) draws from [min, max)).
struct ListExtension
{
    template <typename T> static void AddToNotDuplicate(std::vector<T>& list, const T& item)
    {
        if (std::find(list.begin(), list.end(), item) == list.end())
        {
            list.push_back(item);
        }
    }

    template <typename Range, typename Action> static void ForEach(Range&& items, Action&& action)
    {
        for (auto&& item : items)
        {
            action(item);
        }
    }

    // Takes the element at targetNo and removes the first element equal to it.
    template <typename T> static T GetAndRemove(std::vector<T>& list, int targetNo)
    {
        const auto count = static_cast<int>(list.size());
        if (targetNo < 0 || targetNo >= count)
        {
            Engine::Log::Error(
                fmt::format("リストの範囲を超えています！(ListCount : {0}, No : {1})", count, targetNo));
            throw std::out_of_range(fmt::format("list index {} is outside 0..{}", targetNo, count - 1));
        }
        T item = list[targetNo];
        list.erase(std::find(list.begin(), list.end(), item));
        return item;
    }

    template <typename T> static T Dequeue(std::vector<T>& list) { return GetAndRemove(list, 0); }

    template <typename T> static T Pop(std::vector<T>& list)
    {
        return GetAndRemove(list, static_cast<int>(list.size()) - 1);
    }

    template <typename T> static const T& GetAtRandom(const std::vector<T>& list)
    {
        if (list.empty())
        {
            Engine::Log::Error("リストが空です！");
            throw std::out_of_range("cannot pick from an empty list");
        }
        return list[Engine::Random::Range(0, static_cast<int>(list.size()))];
    }

    // A random element of any other sequence; an empty sequence is an out-of-range error.
    template <std::ranges::input_range Range>
    requires(!IsVector<std::remove_cvref_t<Range>>) static auto GetAtRandom(Range&& sequence)
    {
        const auto count = static_cast<int>(std::ranges::distance(sequence));
        if (count == 0)
        {
            throw std::out_of_range("cannot pick from an empty sequence");
        }
        auto it = std::ranges::begin(sequence);
        std::ranges::advance(it, Engine::Random::Range(0, count));
        return *it;
    }

    template <typename T> static T GetAndRemoveAtRandom(std::vector<T>& list)
    {
        T item = GetAtRandom(list);
        list.erase(std::find(list.begin(), list.end(), item));
        return item;
    }

    // count distinct indices of list in random order.
    template <typename T> static std::vector<int> GetRandomIndexList(const std::vector<T>& list, int count)
    {
        if (count < 0 || count > static_cast<int>(list.size()))
        {
            throw std::out_of_range(fmt::format("cannot pick {} distinct indices of {}", count, list.size()));
        }
        std::vector<int> remaining(list.size());
        std::iota(remaining.begin(), remaining.end(), 0);
        std::vector<int> result;
        result.reserve(count);
        for (int i = 0; i < count; ++i)
        {
            auto position = Engine::Random::Range(0, static_cast<int>(remaining.size()));
            result.push_back(remaining[position]);
            remaining.erase(remaining.begin() + position);
        }
        return result;
    }

    // Lazily yields count distinct elements in random order, drawn as GetRandomIndexList
    // draws them; each pass over the range draws anew. Asking for more elements than the
    // list holds fails when the excess element is reached.
    template <typename T> class RandomUniques
    {
    public:
        RandomUniques(const std::vector<T>& list, int count) : _list(&list), _count(count) {}

        class iterator
        {
        public:
            using value_type = T;
            using difference_type = std::ptrdiff_t;

            iterator() = default;
            iterator(const std::vector<T>* list, int count) : _list(list), _left(count)
            {
                _remaining.resize(list->size());
                std::iota(_remaining.begin(), _remaining.end(), 0);
                Draw();
            }
            const T& operator*() const { return (*_list)[_current]; }
            iterator& operator++()
            {
                Draw();
                return *this;
            }
            void operator++(int) { ++*this; }
            bool operator==(std::default_sentinel_t) const { return _done; }

        private:
            void Draw()
            {
                if (_left == 0)
                {
                    _done = true;
                    return;
                }
                if (_remaining.empty())
                {
                    throw std::out_of_range("more unique elements requested than the list holds");
                }
                --_left;
                auto position = Engine::Random::Range(0, static_cast<int>(_remaining.size()));
                _current = _remaining[position];
                _remaining.erase(_remaining.begin() + position);
            }
            const std::vector<T>* _list = nullptr;
            std::vector<int> _remaining;
            int _left = 0;
            int _current = 0;
            bool _done = false;
        };

        iterator begin() const { return iterator(_list, _count); }
        std::default_sentinel_t end() const { return {}; }

    private:
        const std::vector<T>* _list;
        int _count;
    };

    template <typename T> static RandomUniques<T> GetRandomUniques(const std::vector<T>& list, int count)
    {
        return RandomUniques<T>(list, count);
    }

    // The client's shuffle: every index in turn swaps with a random index of the whole list
    // (visited positions included), so it is not a uniform permutation; kept as the game
    // relies on its draws.
    template <typename T> static std::vector<T>& Shuffle(std::vector<T>& list)
    {
        const auto count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i)
        {
            std::swap(list[i], list[Engine::Random::Range(0, count)]);
        }
        return list;
    }

    // A copy without repeated elements (first occurrences, in order); the list is unchanged.
    template <typename T> static std::vector<T> RemoveDuplicate(const std::vector<T>& list)
    {
        std::vector<T> result;
        for (const auto& item : list)
        {
            AddToNotDuplicate(result, item);
        }
        return result;
    }
};

} // namespace Shared::Extension
