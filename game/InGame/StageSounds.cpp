/*
 * Turns changes in the field into sounds by comparing it with what was kept from the frame before.
 * Awake prepares the tap source and its clip, notes the starting moves and starts the music.
 * Update then checks chain length, moves and result, storing each one for the next comparison.
 */
#include "game/InGame/StageSounds.h"

#include "game/InGame/BoardView.h"

#include "engine/Log/Log.h"
#include "engine/Scenes/FindObjects.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tessel
{

namespace
{
constexpr float PitchStep = 0.06f;
constexpr float MaxPitch = 2.0f;
// Headroom: the taps of a fast chain overlap each other and the music.
constexpr float TapVolume = 0.6f;

// The mixer group that the operator's own source for the group sends to, if it has one.
std::shared_ptr<Engine::AudioMixerGroup> FindMixerGroup(const std::string& name)
{
    for (const auto& source : Engine::FindObjectsByType<Engine::AudioSource>())
    {
        if (const auto& group = source->OutputAudioMixerGroup(); group && group->Name() == name)
        {
            return group;
        }
    }
    return nullptr;
}
} // namespace

StageSounds::StageSounds(const std::shared_ptr<BoardView>& board,
                         std::shared_ptr<Shared::Utility::Resource::Provider::IResourceProvider> provider,
                         std::shared_ptr<Shared::Audio::IAudioMixerOperator> mixer, std::string sceneName)
    : _board(board), _provider(std::move(provider)), _mixer(std::move(mixer)), _sceneName(std::move(sceneName))
{
}

float StageSounds::TapPitch(int chainLength)
{
    // One piece gives 1.0, five give 1.24, and from 18 pieces on the cap of 2.0 holds. Lengths
    // below one count as one.
    return std::min(MaxPitch, 1.0f + PitchStep * static_cast<float>(std::max(0, chainLength - 1)));
}

void StageSounds::Awake()
{
    _tap = GameObject()->AddComponent<Engine::AudioSource>();
    _tap->SetOutputAudioMixerGroup(FindMixerGroup(EffectGroup));
    _tap->SetVolume(TapVolume);
    _tapClip = _provider ? _provider->LoadOnScene<Engine::AudioClip>(TapPath, _sceneName) : nullptr;
    if (!_tapClip)
    {
        Engine::Log::Warning(fmt::format("stage sound missing, not played: {}", TapPath));
    }
    if (auto board = _board.Get())
    {
        // Without this the count would start at 0, and a move spent before the first Update would
        // make no sound.
        _movesLeft = board->Field().UI().MovesCount();
    }
    if (_mixer)
    {
        _mixer->Play(MusicGroup, MusicPath, true, true);
    }
}

void StageSounds::PlayEffect(const char* path)
{
    if (!_mixer)
    {
        return;
    }
    // The error handler owns a copy of the path, as it may run after this call has returned.
    std::string name = path;
    _mixer->PlayOneShot(EffectGroup, path, true)
        .Subscribe([](const Engine::Unit&) {},
                   [name](std::exception_ptr)
                   { Engine::Log::Warning(fmt::format("stage sound missing, not played: {}", name)); });
}

void StageSounds::Update()
{
    auto board = _board.Get();
    if (!board)
    {
        return;
    }
    const auto& field = board->Field();
    const auto length = field.PieceStack().size();
    // Several pieces added within one frame give a single tap at the final length. A shrinking
    // chain is silent but still stored, so growing it again taps again.
    if (length > _chainLength && _tapClip)
    {
        _tap->SetPitch(TapPitch(static_cast<int>(length)));
        _tap->PlayOneShot(_tapClip);
        ++_tapCount;
    }
    _chainLength = length;
    const int moves = field.UI().MovesCount();
    // A drop in the moves is taken as the sign of an accepted chain; a rise is only stored.
    if (moves < _movesLeft)
    {
        PlayEffect(LinkPath);
    }
    _movesLeft = moves;
    // Passes only on the change away from Playing, so the end sound plays once. Any result other
    // than Cleared gets the fail sound.
    if (_result == StageResult::Playing && field.Result() != StageResult::Playing)
    {
        PlayEffect(field.Result() == StageResult::Cleared ? ClearPath : FailPath);
        if (_mixer)
        {
            _mixer->Stop(MusicGroup);
        }
    }
    _result = field.Result();
}

} // namespace Tessel
