/*
 * Gives every piece the size of its connected group by labelling groups with a flood fill and then
 * mapping labels to sizes. If 0 and 2 link and 1 is alone, the labels are 0, 1, 0, the sizes 2, 1
 * and the result 2, 1, 2.
 */
#include "puzzle/Suggest/detail/LinkGraph.h"

namespace Tessel::detail
{

std::vector<int> LinkGraph::ComponentSizes() const
{
    // A linear flood fill; the rules are symmetric, so reachable means connected.
    std::vector<int> component(Size(), -1);
    std::vector<int> sizes;
    std::vector<int> pending;
    for (int start = 0; start < Size(); ++start)
    {
        if (component[start] >= 0)
        {
            continue;
        }
        int id = static_cast<int>(sizes.size());
        int count = 0;
        component[start] = id;
        pending.assign(1, start);
        while (!pending.empty())
        {
            int at = pending.back();
            pending.pop_back();
            ++count;
            for (auto it = Begin(at); it != End(at); ++it)
            {
                if (component[*it] < 0)
                {
                    // Labelled when pushed, not when popped, so a piece reached from several
                    // neighbours is queued and counted once.
                    component[*it] = id;
                    pending.push_back(*it);
                }
            }
        }
        sizes.push_back(count);
    }
    std::vector<int> result(Size());
    for (int i = 0; i < Size(); ++i)
    {
        result[i] = sizes[component[i]];
    }
    return result;
}

} // namespace Tessel::detail
