/*
 * Decides whether the debug menu is available and sets up logging and the menu's button at launch.
 */
#include "game/Debug/DebugTools.h"

#include "game/Debug/DebugMenuOverlay.h"
#include "services/Report/RecentLog.h"

#include "engine/Files/Settings.h"

namespace Tessel
{

bool DebugTools::IsDevelopmentBuild()
{
#ifdef TESSEL_DEVELOPMENT_BUILD
    return true;
#else
    return false;
#endif
}

bool DebugTools::IsEnabled()
{
    // Without a stored setting the menu counts as enabled.
    return IsDevelopmentBuild() && Engine::Settings::Instance().GetBool("debug.menu", true);
}

void DebugTools::Launch()
{
    RecentLog::Install();
    if (IsEnabled())
    {
        DebugMenuOverlay::Ensure();
    }
}

} // namespace Tessel
