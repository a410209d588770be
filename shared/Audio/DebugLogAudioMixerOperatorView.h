#pragma once

#include "shared/Audio/IAudioMixerOperatorView.h"

namespace Shared::Audio
{

// Reports the audio mixer operator's problems to the engine log: errors, and a warning for an
// overlapping fade.
class DebugLogAudioMixerOperatorView final : public IAudioMixerOperatorView
{
public:
    void ShowViewInvalidAccess(const std::shared_ptr<IAudioMixerOperatorView>& view) override;
    void ShowViewInvalidGroup(const std::string& requestGroup) override;
    void ShowViewInvalidGroups(const std::vector<std::string>& requestGroup) override;
    void ShowViewInvalidPath(const std::string& requestPath) override;
    void ShowViewOverlappedFade(const std::string& group) override;
    void ShowViewOverlappedCrossFade(const std::string& outGroup, const std::string& inGroup) override;
};

} // namespace Shared::Audio
