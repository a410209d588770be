#pragma once

#include "engine/Scenes/Component.h"
#include "engine/UI/RawImage.h"
#include "engine/Video/VideoPlayer.h"

#include <memory>

namespace ATT
{

// Shows a video in a raw image on its own object: each frame, once the video is prepared,
// its current picture.
class AttVideoPlayer : public Engine::Component
{
public:
    std::shared_ptr<Engine::RawImage> image;
    std::shared_ptr<Engine::VideoPlayer> player;

    void PlayOnUi();
    void StopOnUi();

protected:
    void Awake() override;
    void Update() override;
};

} // namespace ATT
