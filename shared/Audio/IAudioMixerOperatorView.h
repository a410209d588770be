#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Shared::Audio
{

// Where the audio mixer operator reports misuse: access before set-up, groups the mixer does
// not have, clips that cannot be found, and fades that overlap.
class IAudioMixerOperatorView
{
public:
    virtual ~IAudioMixerOperatorView() = default;
    virtual void ShowViewInvalidAccess(const std::shared_ptr<IAudioMixerOperatorView>& view) = 0;
    virtual void ShowViewInvalidGroup(const std::string& requestGroup) = 0;
    virtual void ShowViewInvalidGroups(const std::vector<std::string>& requestGroup) = 0;
    virtual void ShowViewInvalidPath(const std::string& requestPath) = 0;
    virtual void ShowViewOverlappedFade(const std::string& group) = 0;
    virtual void ShowViewOverlappedCrossFade(const std::string& outGroup, const std::string& inGroup) = 0;
};

} // namespace Shared::Audio
