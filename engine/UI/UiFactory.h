#pragma once

#include "engine/Math/Color.h"
#include "engine/Math/Vector2.h"
#include "engine/Scenes/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/InputField.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

#include <memory>
#include <string>

namespace Engine
{

// Helpers for building UI in code: objects with a layout rectangle, images, texts and
// buttons with a label. Sizes and positions are canvas units. Main thread only.
struct UiFactory
{
    // A child with a RectTransform anchored at the parent's point (anchor), its pivot there too,
    // at the offset and of the size.
    static std::shared_ptr<GameObject> Create(std::string name, const std::shared_ptr<GameObject>& parent,
                                              Vector2 anchor, Vector2 offset, Vector2 size);
    // A child filling its parent.
    static std::shared_ptr<GameObject> CreateStretched(std::string name,
                                                       const std::shared_ptr<GameObject>& parent);

    static std::shared_ptr<Image> AddImage(const std::shared_ptr<GameObject>& object, Color color);
    static std::shared_ptr<Text> AddText(const std::shared_ptr<GameObject>& object, std::string text,
                                         int fontSize, TextAnchor alignment = TextAnchor::MiddleCenter,
                                         Color color = Color::Black());
    // A button object with a background image and a centred label child named "Label".
    static std::shared_ptr<Button> CreateButton(std::string name, const std::shared_ptr<GameObject>& parent,
                                                Vector2 anchor, Vector2 offset, Vector2 size,
                                                std::string label, Color background, int fontSize = 40);
    // An input field object with a background image, its value text child "Text" and a grey
    // placeholder child "Placeholder".
    static std::shared_ptr<InputField> CreateInputField(std::string name,
                                                        const std::shared_ptr<GameObject>& parent,
                                                        Vector2 anchor, Vector2 offset, Vector2 size,
                                                        std::string placeholder, Color background,
                                                        int fontSize = 40);
};

} // namespace Engine
