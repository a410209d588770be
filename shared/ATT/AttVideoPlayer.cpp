/*
 * Copies the current picture of a video player to a raw image. Awake looks up both components once
 * on its own object; without a player, starting, stopping and updating do nothing.
 */
#include "shared/ATT/AttVideoPlayer.h"

#include "engine/Scenes/GameObject.h"

namespace ATT
{

void AttVideoPlayer::Awake()
{
    image = GameObject()->GetComponent<Engine::RawImage>();
    player = GameObject()->GetComponent<Engine::VideoPlayer>();
}

void AttVideoPlayer::PlayOnUi()
{
    if (player)
    {
        player->Play();
    }
}

void AttVideoPlayer::StopOnUi()
{
    if (player)
    {
        player->Stop();
    }
}

void AttVideoPlayer::Update()
{
    if (player && image && player->IsPrepared())
    {
        image->SetTexture(player->Texture());
    }
}

} // namespace ATT
