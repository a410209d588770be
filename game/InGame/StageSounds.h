#pragma once

#include "puzzle/Field/StageResult.h"

#include "shared/Audio/IAudioMixerOperator.h"
#include "shared/Resource/Provider/IResourceProvider.h"

#include "engine/Audio/AudioSource.h"
#include "engine/Scenes/Component.h"
#include "engine/Scenes/Ref.h"

#include <memory>
#include <string>

namespace Tessel
{

class BoardView;

// The stage's sounds, following the field each frame: the tap sound each time the chain being
// drawn grows, its pitch rising with the chain's length (its own audio source, sent to the
// mixer's SE group when the mixer has one); the link sound when a drawn chain is accepted; the
// clear or fail sound when the stage ends; and the in-game music from the start. Clips come
// through the resource provider bound to the scene; a missing one is logged and skipped. Main
// thread only.
class StageSounds : public Engine::Component
{
public:
    static constexpr const char* TapPath = "Audio/SE/se_tap";
    static constexpr const char* LinkPath = "Audio/SE/se_link";
    static constexpr const char* ClearPath = "Audio/SE/se_clear";
    static constexpr const char* FailPath = "Audio/SE/se_fail";
    static constexpr const char* MusicPath = "Audio/BGM/bgm_ingame";
    static constexpr const char* EffectGroup = "SE";
    static constexpr const char* MusicGroup = "BGM";

    StageSounds(const std::shared_ptr<BoardView>& board,
                std::shared_ptr<Shared::Utility::Resource::Provider::IResourceProvider> provider,
                std::shared_ptr<Shared::Audio::IAudioMixerOperator> mixer, std::string sceneName);

    // The tap's pitch for a chain of this many pieces: 1 for one, rising by a step per piece
    // up to a cap.
    static float TapPitch(int chainLength);

    const std::shared_ptr<Engine::AudioSource>& TapSource() const { return _tap; }
    int TapCount() const { return _tapCount; }

protected:
    void Awake() override;
    void Update() override;

private:
    void PlayEffect(const char* path);

    Engine::Ref<BoardView> _board;
    std::shared_ptr<Shared::Utility::Resource::Provider::IResourceProvider> _provider;
    std::shared_ptr<Shared::Audio::IAudioMixerOperator> _mixer;
    std::string _sceneName;
    std::shared_ptr<Engine::AudioSource> _tap;
    std::shared_ptr<Engine::AudioClip> _tapClip;
    std::size_t _chainLength = 0;
    int _movesLeft = 0;
    StageResult _result = StageResult::Playing;
    int _tapCount = 0;
};

} // namespace Tessel
