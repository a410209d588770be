/*
 * Advances a clock through the clip each frame while playing. Being prepared or playing implies
 * that a clip is set, because SetClip passes through Stop, so Texture and Update use it without a
 * null check.
 */
#include "engine/Video/VideoPlayer.h"

#include "engine/Core/Time.h"

#include <cmath>

namespace Engine
{

void VideoPlayer::SetClip(std::shared_ptr<VideoClip> clip)
{
    _clip = std::move(clip);
    Stop();
}

void VideoPlayer::Prepare()
{
    _isPrepared = _clip != nullptr;
}

void VideoPlayer::Play()
{
    Prepare();
    _isPlaying = _isPrepared;
}

void VideoPlayer::Stop()
{
    _isPlaying = false;
    _isPrepared = false;
    _time = 0;
}

std::shared_ptr<Texture2D> VideoPlayer::Texture() const
{
    return _isPrepared ? _clip->FrameAt(_time) : nullptr;
}

void VideoPlayer::Update()
{
    if (!_isPlaying)
    {
        return;
    }
    _time += Time::UnscaledDeltaTime();
    const double length = _clip->Length();
    if (_time < length)
    {
        return;
    }
    if (_isLooping && length > 0)
    {
        // Keeps the overshoot: 2.5 s into a 2 s clip goes on at 0.5 s.
        _time = std::fmod(_time, length);
    }
    else
    {
        _time = length;
        _isPlaying = false;
    }
    // Emitted last, so subscribers see the new time and playing state.
    _loopPointReached.OnNext(Unit{});
}

} // namespace Engine
