/*
 * Places children in one pass, carrying the running distance from the top; inactive children and
 * those without a RectTransform take no room.
 */
#include "engine/UI/VerticalLayoutGroup.h"

#include "engine/Scenes/GameObject.h"
#include "engine/UI/RectTransform.h"

namespace Engine
{

void VerticalLayoutGroup::Arrange()
{
    auto object = GameObject();
    if (!object)
    {
        return;
    }
    float top = 0;
    for (const auto& child : object->Children())
    {
        auto layout = child->GetComponent<RectTransform>();
        if (!child->ActiveSelf() || !layout)
        {
            continue;
        }
        const float height = layout->SizeDelta().y;
        layout->SetAnchorMin({0, 1});
        layout->SetAnchorMax({1, 1});
        layout->SetPivot({0.5f, 1});
        layout->SetSizeDelta({0, height});
        // Upwards is positive, so heights 30 and 50 with spacing 10 give offsets 0 and -40.
        layout->SetAnchoredPosition({0, -top});
        top += height + _spacing;
    }
}

} // namespace Engine
