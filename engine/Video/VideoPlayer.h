#pragma once

#include "engine/Assets/Texture2D.h"
#include "engine/Core/Unit.h"
#include "engine/Scenes/Component.h"
#include "engine/Streams/Subject.h"
#include "engine/Video/VideoClip.h"

#include <memory>

namespace Engine
{

// Plays a VideoClip for its length on unscaled frame time (it keeps playing while the game is
// paused) and shows the clip's picture for the current time as Texture(). Prepare (or Play)
// makes it ready with the first picture; at the end it stops on the last picture and emits on
// LoopPointReached, or starts over when it loops. Main thread only.
class VideoPlayer : public Component
{
public:
    const std::shared_ptr<VideoClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<VideoClip> clip);
    bool IsLooping() const { return _isLooping; }
    void SetLooping(bool looping) { _isLooping = looping; }

    void Prepare();
    bool IsPrepared() const { return _isPrepared; }
    void Play();
    void Pause() { _isPlaying = false; }
    // Stops and goes back to the start; the picture is dropped until the next Prepare or Play.
    void Stop();
    bool IsPlaying() const { return _isPlaying; }
    double Time() const { return _time; }
    // The current picture; empty before it is prepared.
    std::shared_ptr<Texture2D> Texture() const;

    Observable<Unit> LoopPointReached() const { return _loopPointReached; }

protected:
    void Update() override;

private:
    std::shared_ptr<VideoClip> _clip;
    Subject<Unit> _loopPointReached;
    double _time = 0;
    bool _isLooping = false;
    bool _isPrepared = false;
    bool _isPlaying = false;
};

} // namespace Engine
