/*
 * Compares the shapes of the screen and the reference resolution once, on waking.
 */
#include "shared/UI/Resolution/WideScreenResize.h"

#include "engine/Device/Screen.h"
#include "engine/Log/Log.h"
#include "engine/Scenes/GameObject.h"
#include "engine/UI/CanvasScaler.h"

namespace Shared::UI::Resolution
{

void WideScreenResize::Awake()
{
    auto scaler = GameObject()->GetComponent<Engine::CanvasScaler>();
    if (!scaler)
    {
        Engine::Log::Warning(Name() + "にCanvasScalerがアタッチされてません");
        return;
    }
    const auto reference = scaler->ReferenceResolution();
    const float referenceRatio = reference.x > 0 ? reference.y / reference.x : 1;
    const float screenRatio =
        static_cast<float>(Engine::Screen::Height()) / static_cast<float>(Engine::Screen::Width());
    // Both ratios are height over width, so the smaller is wider: 1080 x 1920 gives 1.78 against
    // 0.5 for a 2000 x 1000 screen.
    if (referenceRatio > screenRatio)
    {
        scaler->SetMatchWidthOrHeight(1);
    }
}

} // namespace Shared::UI::Resolution
