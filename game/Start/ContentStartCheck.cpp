/*
 * Compares the local content with the delivered one and downloads the difference, keeping one
 * process-wide flag that says whether this has been settled. Run sets the flag only on success and
 * does not read it, so a caller that wants to skip a repeated check asks IsDone first.
 */
#include "game/Start/ContentStartCheck.h"

#include "services/Resource/RemoteBundleDownload.h"
#include "services/Resource/TesselResourceProvider.h"
#include "shared/Utility/Locator.h"

#include "engine/Log/Log.h"
#include "engine/Tasks/Waits.h"

#include <stdexcept>

namespace Tessel
{

namespace
{
// The single flag behind IsDone, MarkDone and Reset, created as false on first use.
bool& Done()
{
    static bool done = false;
    return done;
}
} // namespace

bool ContentStartCheck::IsDone()
{
    return Done();
}

void ContentStartCheck::MarkDone()
{
    Done() = true;
}

void ContentStartCheck::Reset()
{
    Done() = false;
}

Engine::Task<void> ContentStartCheck::Run()
{
    auto provider = Shared::Utility::Locator::Instance()->Resolve<TesselResourceProvider>();
    if (!provider)
    {
        throw std::runtime_error("the content cannot be checked: the game's resource provider is not set up");
    }
    const auto difference = co_await provider->Agent().FetchAssetBundleUpdateDifference();
    if (difference.HasDifference())
    {
        Engine::Log::Info("ContentStartCheck: downloading the content this scene needs");
        // The download lives in the coroutine's frame, so the reference the wait below captures
        // stays valid while Run is suspended.
        RemoteBundleDownload download(provider->Agent(), provider->Version());
        download.Start(difference);
        // A named wait: this compiler destroys a temporary awaited in place twice.
        auto done = Engine::WaitUntil([&download] { return download.IsDone(); });
        co_await done;
        // Read only after IsDone. Rethrowing leaves the flag unset, so the next Run checks again.
        if (download.Error())
        {
            std::rethrow_exception(download.Error());
        }
    }
    // Also reached directly when there was no difference to download.
    MarkDone();
}

} // namespace Tessel
