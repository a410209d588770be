#pragma once

#include "engine/UI/Font.h"
#include "engine/UI/Graphic.h"

#include <memory>
#include <string>

namespace Engine
{

// Where a text sits in its rectangle.
enum class TextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A UTF-8 text drawn in its rectangle with a font, a size in canvas units and an alignment;
// lines break at "\n". It does not catch pointer events unless told to.
class Text : public Graphic
{
public:
    Text() { SetRaycastTarget(false); }

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size; }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
    const std::shared_ptr<Engine::Font>& Font() const { return _font; }
    void SetFont(std::shared_ptr<Engine::Font> font) { _font = std::move(font); }

private:
    std::string _text;
    int _fontSize = 14;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    std::shared_ptr<Engine::Font> _font = Engine::Font::Default();
};

} // namespace Engine
