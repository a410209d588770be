/*
 * Sorts a start-up error by its type: a forced update ends quietly, and anything else brings up
 * the error popup with its retry.
 */
#include "game/Scenes/SceneStartFailure.h"

#include "game/OutGame/OpenScene.h"
#include "game/Popups/MessagePopup.h"
#include "game/Scenes/SceneNames.h"
#include "game/Scenes/TitleContext.h"
#include "game/Start/ForceUpdateRequired.h"
#include "game/Start/TesselApplicationStarter.h"

namespace Tessel
{

void SceneStartFailure::Show(std::exception_ptr error)
{
    try
    {
        // An exception_ptr can't be examined directly, so it is thrown again for the catch clauses
        // to sort. It must not be null.
        std::rethrow_exception(error);
    }
    catch (const ForceUpdateRequired&)
    {
        return;
    }
    catch (...)
    {
    }
    MessagePopup::Show(
        MessagePopup::Kind::Error, "通信エラー",
        "ゲームを始められませんでした。\n通信環境の良いところで再度お試しください。", "リトライ",
        []
        {
            TesselApplicationStarter::Reboot();
            OpenScene(SceneNames::Title, std::make_shared<TitleContext>(TitleContext{SceneNames::Title}));
        });
}

} // namespace Tessel
