#pragma once

namespace Tessel
{

// The common screen transition (the cover shown while scenes change) and the common loading
// view, as far as the start-up uses them: shown or hidden. Main thread only.
class ScreenTransition
{
public:
    static void ShowTransition() { State().isTransitionShown = true; }
    static void HideTransition() { State().isTransitionShown = false; }
    static bool IsTransitionShown() { return State().isTransitionShown; }

    static void ShowLoading() { State().isLoadingShown = true; }
    static void HideLoading() { State().isLoadingShown = false; }
    static bool IsLoadingShown() { return State().isLoadingShown; }

private:
    struct Flags
    {
        bool isTransitionShown = false;
        bool isLoadingShown = false;
    };
    static Flags& State()
    {
        static Flags flags;
        return flags;
    }
};

} // namespace Tessel
