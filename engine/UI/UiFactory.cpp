/*
 * Builds UI objects from code in small steps: Create makes the object and its layout rectangle,
 * CreateStretched turns that into a rectangle filling the parent, and AddImage and AddText each
 * put one graphic on an object. The button and input field builders combine these, with the
 * background on the object itself and each text on a stretched child.
 */
#include "engine/UI/UiFactory.h"

namespace Engine
{

namespace
{
constexpr float FieldMargin = 20;
} // namespace

std::shared_ptr<GameObject> UiFactory::Create(std::string name, const std::shared_ptr<GameObject>& parent,
                                              Vector2 anchor, Vector2 offset, Vector2 size)
{
    // A null parent gives an object without a parent, and there is then no layer to take over.
    auto object = parent ? GameObject::Create(std::move(name), parent) : GameObject::Create(std::move(name));
    if (parent)
    {
        object->SetLayer(parent->Layer());
    }
    auto layout = object->AddComponent<RectTransform>();
    // Equal anchors make the size delta the plain size, and the pivot at the same point makes the
    // offset the distance between matching points: anchor {1, 1} with offset {-10, -10} leaves 10
    // units to the parent's top and right edges.
    layout->SetAnchorMin(anchor);
    layout->SetAnchorMax(anchor);
    layout->SetPivot(anchor);
    layout->SetAnchoredPosition(offset);
    layout->SetSizeDelta(size);
    return object;
}

std::shared_ptr<GameObject> UiFactory::CreateStretched(std::string name,
                                                       const std::shared_ptr<GameObject>& parent)
{
    auto object = Create(std::move(name), parent, {0.5f, 0.5f}, {}, {});
    object->GetComponent<RectTransform>()->Stretch();
    return object;
}

std::shared_ptr<Image> UiFactory::AddImage(const std::shared_ptr<GameObject>& object, Color color)
{
    auto image = object->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

std::shared_ptr<Text> UiFactory::AddText(const std::shared_ptr<GameObject>& object, std::string text,
                                         int fontSize, TextAnchor alignment, Color color)
{
    auto label = object->AddComponent<Text>();
    label->SetText(std::move(text));
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    label->SetColor(color);
    return label;
}

std::shared_ptr<Button> UiFactory::CreateButton(std::string name, const std::shared_ptr<GameObject>& parent,
                                                Vector2 anchor, Vector2 offset, Vector2 size,
                                                std::string label, Color background, int fontSize)
{
    auto object = Create(std::move(name), parent, anchor, offset, size);
    AddImage(object, background);
    auto button = object->AddComponent<Button>();
    // Text switches its own raycast target off, so the label does not catch pointer events meant
    // for the button.
    AddText(CreateStretched("Label", object), std::move(label), fontSize);
    return button;
}

std::shared_ptr<InputField> UiFactory::CreateInputField(std::string name,
                                                        const std::shared_ptr<GameObject>& parent,
                                                        Vector2 anchor, Vector2 offset, Vector2 size,
                                                        std::string placeholder, Color background,
                                                        int fontSize)
{
    auto object = Create(std::move(name), parent, anchor, offset, size);
    AddImage(object, background);
    auto field = object->AddComponent<InputField>();
    // The texts sit inside a margin of the field.
    const auto inset = [&object](const char* childName)
    {
        auto child = CreateStretched(childName, object);
        // On a stretched rectangle the size delta adds to the parent's size: a field 400 wide
        // leaves 400 - 40 = 360 for the text, 20 on each side.
        child->GetComponent<RectTransform>()->SetSizeDelta({-2 * FieldMargin, 0});
        return child;
    };
    field->SetPlaceholder(AddText(inset("Placeholder"), std::move(placeholder), fontSize,
                                  TextAnchor::MiddleLeft, Color::FromBytes(150, 150, 150)));
    field->SetTextComponent(AddText(inset("Text"), "", fontSize, TextAnchor::MiddleLeft));
    return field;
}

} // namespace Engine
