/*
 * Turns the safe area into anchors, as fractions of the screen size, once Start has found the
 * rectangle; without one Apply does nothing.
 */
#include "shared/UI/Resolution/SafeAreaPadding.h"

#include "engine/Scenes/GameObject.h"

namespace Shared::UI::Resolution
{

void SafeAreaPadding::Start()
{
    _rectTransform = GameObject()->GetComponent<Engine::RectTransform>();
}

void SafeAreaPadding::Update()
{
    const auto orientation = Engine::Screen::Orientation();
    if (orientation == Engine::DeviceOrientation::Unknown || orientation != _postOrientation)
    {
        _postOrientation = orientation;
        Apply();
    }
}

void SafeAreaPadding::Apply()
{
    if (!_rectTransform)
    {
        return;
    }
    const auto area = Engine::Screen::SafeArea();
    const auto width = static_cast<float>(Engine::Screen::Width());
    const auto height = static_cast<float>(Engine::Screen::Height());
    _rectTransform->SetSizeDelta({});
    _rectTransform->SetAnchoredPosition({});
    // With size and position zeroed, the anchors alone set the edges: y from 100 to 1900 on a
    // height of 2000 gives 0.05 and 0.95.
    _rectTransform->SetAnchorMin({area.XMin() / width, area.YMin() / height});
    _rectTransform->SetAnchorMax({area.XMax() / width, area.YMax() / height});
}

} // namespace Shared::UI::Resolution
