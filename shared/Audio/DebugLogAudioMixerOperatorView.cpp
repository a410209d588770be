#include "shared/Audio/DebugLogAudioMixerOperatorView.h"

#include "engine/Log/Log.h"

namespace Shared::Audio
{

void DebugLogAudioMixerOperatorView::ShowViewInvalidAccess(
    const std::shared_ptr<IAudioMixerOperatorView>& view)
{
    Engine::Log::Error(std::string("invalid access, not initialized. view is null?-> ") +
                       (view ? "False" : "True"));
}

void DebugLogAudioMixerOperatorView::ShowViewInvalidGroup(const std::string& requestGroup)
{
    Engine::Log::Error("invalid access, unregister group. requestGroup-> " + requestGroup);
}

void DebugLogAudioMixerOperatorView::ShowViewInvalidGroups(const std::vector<std::string>& requestGroup)
{
    std::string names;
    for (const auto& group : requestGroup)
    {
        names += group + ",";
    }
    Engine::Log::Error("invalid access, unregister group. requestGroups-> " + names);
}

void DebugLogAudioMixerOperatorView::ShowViewInvalidPath(const std::string& requestPath)
{
    Engine::Log::Error("invalid path -> " + requestPath);
}

void DebugLogAudioMixerOperatorView::ShowViewOverlappedFade(const std::string& group)
{
    Engine::Log::Warning("fade request overlap group -> " + group);
}

void DebugLogAudioMixerOperatorView::ShowViewOverlappedCrossFade(const std::string& outGroup,
                                                                 const std::string& inGroup)
{
    Engine::Log::Error("invalid access, overlap group. outGroup-> " + outGroup + " , inGroup-> " + inGroup);
}

} // namespace Shared::Audio
