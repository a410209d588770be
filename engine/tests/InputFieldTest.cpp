/*
 * Drives input fields through the static EventSystem with clicks, typed text and deletes, and
 * checks their text, their focus and what they display. Focus is held by EventSystem and decides
 * which field receives text, so a test clicks a field or calls SetFocus before typing. The fixture
 * builds the canvas and both fields anew for each test and notes the left field's changes.
 */
#include "support/LoopFixture.h"

#include "engine/Device/Screen.h"
#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/InputField.h"
#include "engine/UI/UiFactory.h"

#include <string>
#include <vector>

namespace
{
using Engine::EventSystem;
using Engine::UiFactory;

// Two fields side by side on a canvas of screen size 1000 x 1000, over a background that takes
// pointer events.
class InputFieldTest : public LoopFixture
{
protected:
    InputFieldTest()
    {
        Engine::SceneManager::CreateScene("UI");
        Engine::Screen::SetResolution(1000, 1000);
        canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        canvas->AddComponent<Engine::GraphicRaycaster>();
        UiFactory::AddImage(UiFactory::CreateStretched("Background", canvas), Engine::Color::White());
        // The anchor times the screen size gives the point that tests click: 0.25 * 1000 and 0.5 *
        // 1000 make (250, 500), and (750, 500) for the right field.
        left = UiFactory::CreateInputField("Left", canvas, {0.25f, 0.5f}, {}, {400, 100}, "id",
                                           Engine::Color::White());
        right = UiFactory::CreateInputField("Right", canvas, {0.75f, 0.5f}, {}, {400, 100}, "password",
                                            Engine::Color::White());
        left->OnValueChanged().Subscribe([this](const std::string& value) { changes.push_back(value); });
    }

    static void Click(Engine::Vector2 at)
    {
        EventSystem::PointerDown(0, at);
        EventSystem::PointerUp(0, at);
    }
    static std::string Shown(const std::shared_ptr<Engine::InputField>& field)
    {
        // Relies on the displayed text being the field's last child. It includes the caret, which
        // InputField::Text leaves out.
        return field->GameObject()->Children().back()->GetComponent<Engine::Text>()->GetText();
    }

    std::shared_ptr<Engine::GameObject> canvas;
    std::shared_ptr<Engine::InputField> left;
    std::shared_ptr<Engine::InputField> right;
    std::vector<std::string> changes;
};
} // namespace

TEST_F(InputFieldTest, TypedTextGoesToTheClickedFieldUntilTheFocusMoves)
{
    // Nothing has the focus yet, so this text is dropped, not kept for the field that is clicked
    // next.
    EventSystem::TextInput("lost");
    EXPECT_EQ(left->Text(), "");

    Click({250, 500});
    EXPECT_TRUE(left->IsFocused());
    EventSystem::TextInput("ab");
    EventSystem::TextInput("c");
    EXPECT_EQ(left->Text(), "abc");
    EXPECT_EQ(Shown(left), std::string("abc") + Engine::InputField::Caret);

    Click({750, 500});
    EXPECT_FALSE(left->IsFocused());
    EXPECT_EQ(Shown(left), "abc");
    EventSystem::TextInput("x");
    EXPECT_EQ(right->Text(), "x");

    // This point is outside both fields and hits the background, which takes the focus away.
    Click({500, 900});
    EXPECT_EQ(EventSystem::Focused(), nullptr);
    EventSystem::TextInput("y");
    EXPECT_EQ(right->Text(), "x");
    // One change is noted for each TextInput call, not for each character, and moving the focus
    // adds none.
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "abc"}));
}

TEST_F(InputFieldTest, TextIsKeptAsWholeValidCharactersWithinTheLimit)
{
    left->SetCharacterLimit(4);
    EventSystem::SetFocus(left);
    // Invalid bytes, a cut sequence and control characters are dropped; "あ" counts as one.
    EventSystem::TextInput("a\xff\n\xe3\x81");
    // The cut sequence of the previous call is not joined to this text. After the "a", the limit
    // of 4 leaves room for "あ", "b" and "c"; the tab takes no place and "def" is over the limit.
    EventSystem::TextInput("\xe3\x81\x82"
                           "b\tcdef");
    EXPECT_EQ(left->Text(), "a\xe3\x81\x82"
                            "bc");
    EventSystem::DeleteBackward();
    EventSystem::DeleteBackward();
    EXPECT_EQ(left->Text(), "a\xe3\x81\x82");
    // The first of these deletes removes all three bytes of "あ", the second the "a", and the third
    // finds the field empty and changes nothing.
    EventSystem::DeleteBackward();
    EventSystem::DeleteBackward();
    EventSystem::DeleteBackward();
    EXPECT_EQ(left->Text(), "");

    left->SetText("123456");
    EXPECT_EQ(left->Text(), "1234");
    // Lowering the limit cuts the text already held at once, without waiting for the next input.
    left->SetCharacterLimit(2);
    EXPECT_EQ(left->Text(), "12");
}

TEST_F(InputFieldTest, APlaceholderShowsWhileTheFieldIsEmptyAndUnfocused)
{
    // The placeholder is the field's first child, while Shown reads the last one.
    auto placeholder = left->GameObject()->Children().front()->GetComponent<Engine::Text>();
    EXPECT_TRUE(placeholder->Enabled());
    EventSystem::SetFocus(left);
    EXPECT_FALSE(placeholder->Enabled());
    EventSystem::SetFocus(nullptr);
    EXPECT_TRUE(placeholder->Enabled());
    left->SetText("abc");
    EXPECT_FALSE(placeholder->Enabled());
}

TEST_F(InputFieldTest, AFocusedFieldThatIsInactiveOrDestroyedTakesNothing)
{
    EventSystem::SetFocus(left);
    left->GameObject()->SetActive(false);
    EventSystem::TextInput("a");
    EXPECT_EQ(left->Text(), "");
    left->GameObject()->SetActive(true);
    // Being active again is not enough, as a field that is not interactable refuses typed text
    // too.
    left->SetInteractable(false);
    EventSystem::TextInput("a");
    EventSystem::DeleteBackward();
    EXPECT_EQ(left->Text(), "");

    EventSystem::SetFocus(right);
    Engine::Destroy(*right->GameObject());
    // The frame lets the destruction take effect. The fixture's pointer still keeps the field
    // object alive, so the focus must be cleared for a reason other than that pointer expiring.
    loop.RunFrame();
    EventSystem::TextInput("a");
    EventSystem::DeleteBackward();
    EXPECT_EQ(EventSystem::Focused(), nullptr);
}
