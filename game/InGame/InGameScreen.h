#pragma once

#include "game/InGame/StageRunRecorder.h"
#include "game/Scenes/InGameContext.h"

#include "puzzle/Field/FieldPresenter.h"
#include "puzzle/Stage/IInGameMasterData.h"

#include "shared/Audio/IAudioMixerOperator.h"
#include "shared/Resource/Provider/IResourceProvider.h"

#include "engine/Math/Rect.h"
#include "engine/Scenes/GameObject.h"

#include <functional>
#include <memory>
#include <string>

namespace Tessel
{

class BoardView;

// Builds the stage screen on a new canvas: the field presenter over the context's stage record
// (its stage file loaded through the provider bound to the scene), the board, the HUD, the
// sounds and the result panel. Without a stage, or when the stage file cannot be read or
// built, it shows an error message and the button "ErrorBackButton" to the map instead (the
// cause is logged), and when a move fails during the stage it shows the error popup
// (StageErrorNotice). Main thread only.
class InGameScreen
{
public:
    struct Services
    {
        std::shared_ptr<Shared::Utility::Resource::Provider::IResourceProvider> Provider;
        // May be empty: the stage is then silent.
        std::shared_ptr<Shared::Audio::IAudioMixerOperator> Mixer;
        std::shared_ptr<const IInGameMasterData> MasterData;
        StageRunRecorder Recorder;
        // Opens the map focused on the stage.
        std::function<void(int focusStageId)> BackToMap;
        std::string SceneName;
        FieldPresenter::Settings Field;
    };

    // The canvas of the screen; its board view, when the stage was built, is found under it
    // (and with FindFirstObjectByType<BoardView>).
    static std::shared_ptr<Engine::GameObject> Build(const InGameContext& context, Services services);

    // The board, the HUD (with the top bar) and the party's areas of the 1080 x 1920 base
    // screen, from its bottom left.
    static Engine::Rect BoardArea();
    static Engine::Rect HudArea();
    static Engine::Rect PartyArea();
};

} // namespace Tessel
