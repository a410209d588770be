/*
 * Builds a demo scene in code that shows the list, grid, dropdown, touch and popup widgets next to
 * an endless audio cross-fade. Register puts the tones, the mixer and the prefab builders under
 * resource paths and hands BuildScene to the scene manager, so it has to run before the scene is
 * loaded: BuildScene fetches its templates by those same paths. While building, BuildScene fills
 * the fields of UiSampleView. That view's Start then sets up the shared singletons (provider,
 * audio, popups) and starts the first fade; each finished fade starts the opposite one, and Update
 * copies the current volumes into the bars. Shutdown destroys these singletons and the locator
 * they are registered with.
 */
#include "shared/Sample/UiSample.h"

#include "shared/ATT/AttManager.h"
#include "shared/ATT/AttTemplates.h"
#include "shared/Audio/AudioMixerOperator.h"
#include "shared/Audio/DebugLogAudioMixerOperatorView.h"
#include "shared/Resource/Provider/Core/BuiltinContext.h"
#include "shared/Resource/Provider/DebugLogResourceProviderView.h"
#include "shared/Resource/Provider/ResourceProvider.h"
#include "shared/UI/Dropdown/DropDownModel.h"
#include "shared/UI/Dropdown/Dropdown.h"
#include "shared/UI/Dropdown/DropdownOptionView.h"
#include "shared/UI/Dropdown/IDropdownOptionData.h"
#include "shared/UI/GridList/GridList.h"
#include "shared/UI/GridList/GridModel.h"
#include "shared/UI/GridList/RowView.h"
#include "shared/UI/IPopupOperate.h"
#include "shared/UI/LightningTouch.h"
#include "shared/UI/PopupProvider.h"
#include "shared/UI/ScrollList/CellView.h"
#include "shared/UI/ScrollList/ListModel.h"
#include "shared/UI/ScrollList/ScrollList.h"
#include "shared/Utility/Locator.h"

#include "engine/Animation/SimpleAnimation.h"
#include "engine/Assets/Resources.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioMixer.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/LineRenderer.h"
#include "engine/Scenes/LayerMask.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/RecyclingScrollView.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/UiFactory.h"
#include "engine/UI/VerticalLayoutGroup.h"

#include <cmath>
#include <numbers>

namespace Shared::Sample
{

namespace
{
using Engine::Color;
using Engine::UiFactory;
using Engine::Vector2;
namespace Provider = Utility::Resource::Provider;

constexpr const char* MixerPath = "Sample/Audio/Mixer";
constexpr const char* ToneAPath = "Sample/Audio/ToneA";
constexpr const char* ToneBPath = "Sample/Audio/ToneB";
constexpr const char* CellPath = "Sample/UI/Cell";
constexpr const char* RowPath = "Sample/UI/Row";
constexpr const char* OptionPath = "Sample/UI/Option";
constexpr const char* FirstPopupPath = "Sample/Popup/First";
constexpr const char* SecondPopupPath = "Sample/Popup/Second";
constexpr float CrossFadeSeconds = 3;
// Anchors count from the lower left, y upwards, so offsets from this corner go right with positive
// x and down with negative y.
constexpr Vector2 TopLeft{0, 1};
constexpr Color Panel = Color::FromBytes(245, 245, 250);
constexpr Color CellColor = Color::FromBytes(255, 214, 102);
constexpr Color GridColor = Color::FromBytes(129, 199, 132);
constexpr Color OptionOn = Color::FromBytes(100, 181, 246);
constexpr Color OptionOff = Color::FromBytes(224, 224, 224);
constexpr Color PadColor = Color::FromBytes(186, 104, 200);
constexpr Color BarA = Color::FromBytes(239, 83, 80);
constexpr Color BarB = Color::FromBytes(66, 165, 245);
constexpr float BarWidth = 900;
constexpr std::size_t MaxTrailPoints = 256;

// A one-second looping sine tone, quiet.
std::shared_ptr<Engine::AudioClip> Tone(const std::string& name, float frequency)
{
    // One sample per frame at this rate makes the buffer exactly one second of mono sound;
    // changing the rate keeps both length and pitch.
    constexpr int Rate = 48000;
    std::vector<float> samples(Rate);
    for (int i = 0; i < Rate; ++i)
    {
        // A whole number of hertz ends the buffer on a full cycle, so the last sample runs on into
        // the first when the clip loops. 440 and 660 do; 440.5 would stop half a cycle in and
        // click once a second. The factor 0.2 keeps the peaks at a fifth of full scale.
        samples[static_cast<std::size_t>(i)] =
            0.2f * std::sin(2 * std::numbers::pi_v<float> * frequency * static_cast<float>(i) / Rate);
    }
    return std::make_shared<Engine::AudioClip>(name, Rate, 1, std::move(samples));
}

// One text cell, used both alone in the list and three to a row in the grid. The button and the
// click callback are left to the base class; this class adds only the label.
class SampleCell : public UI::ScrollList::CellView<std::string>
{
public:
    SampleCell(std::shared_ptr<Engine::Button> button, std::shared_ptr<Engine::Text> label)
        : CellView(std::move(button)), _label(std::move(label))
    {
    }
    void SetData(const std::string& data, std::function<void(const std::string&)> onClick) override
    {
        // The base gets the data and the callback, which is moved from and must not be used after
        // this call.
        CellView::SetData(data, std::move(onClick));
        _label->SetText(data);
    }

private:
    std::shared_ptr<Engine::Text> _label;
};

using SampleRow = UI::GridList::RowView<SampleCell, std::string>;

class SampleListModel : public UI::ScrollList::ListModel<std::string>
{
protected:
    std::vector<std::string> CreateList() override
    {
        std::vector<std::string> cells;
        for (int i = 1; i <= 20; ++i)
        {
            cells.push_back("リスト " + std::to_string(i));
        }
        return cells;
    }
};

class SampleGridModel : public UI::GridList::GridModel<std::string>
{
protected:
    std::vector<std::string> CreateList() override
    {
        std::vector<std::string> cells;
        // Seven entries do not divide by the three cells of a row: two rows are full and the third
        // has a single entry, so the grid also shows a partly filled row.
        for (int i = 1; i <= 7; ++i)
        {
            cells.push_back(std::to_string(i));
        }
        return cells;
    }
};

struct SampleOption : UI::Dropdown::IDropdownOptionData
{
    // A default option has id 0 and no title; the options built in BuildScene count from 1, so
    // none of them shares its id.
    SampleOption() = default;
    SampleOption(int id, std::string title) : _id(id), _title(std::move(title)) {}
    int Id() const override { return _id; }
    void SetId(int id) override { _id = id; }
    const std::string& Title() const override { return _title; }
    void SetTitle(std::string title) override { _title = std::move(title); }

private:
    int _id = 0;
    std::string _title;
};

using SampleDropdownModel = UI::Dropdown::DropDownModel<SampleOption>;
using SampleOptionView = UI::Dropdown::DropdownOptionView<SampleOption>;
using SampleDropdown = UI::Dropdown::Dropdown<SampleDropdownModel, SampleOption, SampleOptionView>;
using SampleList = UI::ScrollList::ScrollList<SampleListModel, std::string, SampleCell>;
using SampleGrid = UI::GridList::GridList<SampleGridModel, std::string, SampleCell, SampleRow>;

// A small popup with a title and a close button; closing is its only operation.
class SamplePopup : public Engine::Component, public UI::IPopupOperate
{
public:
    explicit SamplePopup(std::shared_ptr<Engine::Button> close) : _close(std::move(close)) {}
    // Hands out the button's click stream as it is. The popup does not remove itself; whoever
    // subscribes has to do the closing.
    Engine::Observable<Engine::Unit> OnClose() override { return _close->OnClick(); }

private:
    std::shared_ptr<Engine::Button> _close;
};

// Turns the given root into a cell: background, button, label and the SampleCell joining them. The
// root needs its RectTransform beforehand, because the background and the label are stretched over
// it. SampleCell is added last, as its constructor takes the finished button and label.
std::shared_ptr<SampleCell> BuildCell(const std::shared_ptr<Engine::GameObject>& root, Color color)
{
    // The background leaves a margin, so neighbouring cells stand apart.
    auto background = UiFactory::CreateStretched("Background", root);
    // On a stretched rectangle the size delta is relative to the parent, so -10 makes it smaller:
    // a 140 wide grid cell gets a 130 wide background.
    background->GetComponent<Engine::RectTransform>()->SetSizeDelta({-10, -10});
    UiFactory::AddImage(background, color);
    auto button = root->AddComponent<Engine::Button>();
    auto label = UiFactory::AddText(UiFactory::CreateStretched("Label", root), "", 40);
    return root->AddComponent<SampleCell>(button, label);
}

// Registers a builder for each template path. A builder receives a root object and gives it a
// RectTransform before any stretched child, since those children take their size from it.
void RegisterTemplates()
{
    Engine::Resources::RegisterPrefab(CellPath,
                                      [](const std::shared_ptr<Engine::GameObject>& root)
                                      {
                                          root->AddComponent<Engine::RectTransform>();
                                          BuildCell(root, CellColor);
                                      });
    Engine::Resources::RegisterPrefab(RowPath,
                                      [](const std::shared_ptr<Engine::GameObject>& root)
                                      {
                                          root->AddComponent<Engine::RectTransform>();
                                          std::vector<std::shared_ptr<SampleCell>> cells;
                                          // The cells start at x = 10, 170 and 330, each 140 wide
                                          // with 20 between them. The last one ends at 470, inside
                                          // the 480 wide grid section; a fourth cell or a wider
                                          // one would not fit.
                                          for (int i = 0; i < 3; ++i)
                                          {
                                              auto cell = UiFactory::Create(
                                                  "Cell" + std::to_string(i), root, {0, 0.5f},
                                                  {10 + 160.0f * static_cast<float>(i), 0}, {140, 140});
                                              cells.push_back(BuildCell(cell, GridColor));
                                          }
                                          // The row takes over the list of cells, so they must all
                                          // exist before it is added.
                                          root->AddComponent<SampleRow>(std::move(cells));
                                      });
    Engine::Resources::RegisterPrefab(
        OptionPath,
        [](const std::shared_ptr<Engine::GameObject>& root)
        {
            auto layout = root->AddComponent<Engine::RectTransform>();
            // The height of 90 is tied to the options panel in BuildScene, which has room for
            // exactly three such options.
            layout->SetSizeDelta({480, 90});
            SampleOptionView::Parts parts;
            parts.offBg = UiFactory::AddImage(UiFactory::CreateStretched("Off", root), OptionOff);
            parts.onBg = UiFactory::AddImage(UiFactory::CreateStretched("On", root), OptionOn);
            parts.button = root->AddComponent<Engine::Button>();
            parts.image = UiFactory::AddImage(root, Color::Clear());
            parts.title = UiFactory::AddText(UiFactory::CreateStretched("Title", root), "", 36);
            root->AddComponent<SampleOptionView>(parts);
        });
    // Makes a builder for one popup, so that both popups share a layout and differ only in offset,
    // colour and title.
    auto popup = [](Vector2 offset, Color color, std::string title)
    {
        // The values are captured by copy because the builder is kept by the resource registry and
        // runs after this call has returned; references would dangle.
        return [offset, color, title](const std::shared_ptr<Engine::GameObject>& root)
        {
            root->SetLayer(Engine::LayerMask::NameToLayer("Popup"));
            auto layout = root->AddComponent<Engine::RectTransform>();
            // With both anchors and the pivot at the lower left, the offset is the position of the
            // popup's own lower left corner. The second popup, at {140, 120} and 480 by 220 in
            // size, spans 140 to 620 across and 120 to 340 upwards, and so overlaps the first,
            // which starts at {40, 40}.
            layout->SetAnchorMin({0, 0});
            layout->SetAnchorMax({0, 0});
            layout->SetPivot({0, 0});
            layout->SetAnchoredPosition(offset);
            layout->SetSizeDelta({480, 220});
            UiFactory::AddImage(root, color);
            UiFactory::AddText(UiFactory::Create("Title", root, TopLeft, {20, -20}, {440, 80}), title, 40,
                               Engine::TextAnchor::MiddleLeft);
            auto close = UiFactory::CreateButton("Close", root, {1, 0}, {-20, 20}, {200, 90}, "閉じる",
                                                 Color::White());
            root->AddComponent<SamplePopup>(close);
        };
    };
    Engine::Resources::RegisterPrefab(FirstPopupPath,
                                      popup({40, 40}, Color::FromBytes(255, 167, 38), "ポップアップ 1"));
    Engine::Resources::RegisterPrefab(SecondPopupPath,
                                      popup({140, 120}, Color::FromBytes(38, 198, 218), "ポップアップ 2"));
}

void RegisterAssets()
{
    // UiSampleView addresses the two music groups by these names when it plays, fades and reads
    // volumes, so a renamed group has to be renamed there too. The exposed parameters carry the
    // same names as their groups.
    Engine::Resources::RegisterAsset(
        MixerPath, std::make_shared<Engine::AudioMixer>(
                       "SampleMixer",
                       std::vector<Engine::AudioMixer::GroupDescription>{
                           {"Master", ""}, {"BGM_A", "Master"}, {"BGM_B", "Master"}},
                       std::vector<Engine::AudioMixer::ExposedParameter>{
                           {"Master", "Master", Engine::AudioMixer::ParameterTarget::Volume},
                           {"BGM_A", "BGM_A", Engine::AudioMixer::ParameterTarget::Volume},
                           {"BGM_B", "BGM_B", Engine::AudioMixer::ParameterTarget::Volume}}));
    // The two pitches differ, so the ear can tell which source is the louder one during a fade.
    Engine::Resources::RegisterAsset(ToneAPath, Tone("ToneA", 440));
    Engine::Resources::RegisterAsset(ToneBPath, Tone("ToneB", 660));
}

// Creates a titled panel placed from the canvas's top left corner. The caption stands outside the
// panel, from 60 down to 4 units above its top edge, so a section needs about 60 free units above
// it.
std::shared_ptr<Engine::GameObject> Section(const std::string& name,
                                            const std::shared_ptr<Engine::GameObject>& canvas, Vector2 offset,
                                            Vector2 size, const std::string& caption)
{
    auto section = UiFactory::Create(name, canvas, TopLeft, offset, size);
    UiFactory::AddImage(section, Panel);
    UiFactory::AddText(UiFactory::Create("Caption", section, TopLeft, {0, 60}, {size.x, 56}), caption, 36,
                       Engine::TextAnchor::LowerLeft, Color::White());
    return section;
}

// Covers the section with a clipped scrolling area: the mask cuts off the cells that reach beyond
// it. The list and the grid each get a viewport of their own.
std::shared_ptr<Engine::RecyclingScrollView> Viewport(const std::shared_ptr<Engine::GameObject>& section)
{
    auto viewport = UiFactory::CreateStretched("Viewport", section);
    UiFactory::AddImage(viewport, Color{0, 0, 0, 0});
    viewport->AddComponent<Engine::RectMask2D>();
    return viewport->AddComponent<Engine::RecyclingScrollView>();
}

// Creates the whole scene below one root object. The view component is added first and its fields
// are filled as the matching parts come into being; Update reads the two bars from it.
void BuildScene(Engine::Scene)
{
    auto root = Engine::GameObject::Create("UiSample");
    auto view = root->AddComponent<UiSampleView>();

    auto cameraObject = Engine::GameObject::Create("MainCamera", root);
    auto camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color::FromBytes(38, 50, 56));

    auto canvas = Engine::GameObject::Create("Canvas", root);
    canvas->SetLayer(Engine::LayerMask::NameToLayer("UI"));
    auto canvasComponent = canvas->AddComponent<Engine::Canvas>();
    canvasComponent->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    canvasComponent->SetWorldCamera(camera);
    auto scaler = canvas->AddComponent<Engine::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // The positions below are laid out for this width: the sections at x = 40 and x = 560 are 480
    // wide, which leaves 40 units at both edges and between them. The popup provider is given the
    // same size in Start.
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetScreenMatchMode(Engine::CanvasScaler::ScreenMatchMode::Expand);
    canvas->AddComponent<Engine::GraphicRaycaster>();

    UiFactory::AddText(UiFactory::Create("Title", canvas, TopLeft, {40, -30}, {1000, 80}),
                       "Tessel UI サンプル", 56, Engine::TextAnchor::MiddleLeft, Color::White());

    view->list = Section("List", canvas, {40, -200}, {480, 600}, "リスト");
    auto listModel = std::make_shared<SampleListModel>();
    // The template comes straight from Engine::Resources, not through the resource provider,
    // because the provider is set up only in UiSampleView::Start and answers empty before that.
    auto list = view->list->AddComponent<SampleList>(Viewport(view->list),
                                                     Engine::Resources::Load<Engine::Prefab>(CellPath), 120);
    list->Init(listModel);

    view->grid = Section("Grid", canvas, {560, -200}, {480, 600}, "グリッド (7)");
    auto gridModel = std::make_shared<SampleGridModel>();
    auto grid = view->grid->AddComponent<SampleGrid>(Viewport(view->grid),
                                                     Engine::Resources::Load<Engine::Prefab>(RowPath), 160);
    grid->Init(gridModel);

    // The dropdown: the title button over its open list; both parts sit at the dropdown root.
    auto dropdownArea = UiFactory::Create("DropdownArea", canvas, TopLeft, {40, -860}, {480, 420});
    // Collects the pieces of the dropdown while they are created. Every field has to be filled
    // before the parts are passed to SampleDropdown further down.
    SampleDropdown::Parts parts;
    parts.dropdownRoot =
        UiFactory::CreateStretched("DropdownRoot", dropdownArea)->GetComponent<Engine::RectTransform>();
    view->dropdown = UiFactory::CreateStretched("Dropdown", dropdownArea);
    parts.anim = view->dropdown->AddComponent<Engine::SimpleAnimation>(
        std::vector<Engine::AnimationClip>{{"Show", 0.2f, false}, {"Hide", 0.2f, false}});
    auto head = UiFactory::CreateStretched("Head", view->dropdown);
    parts.buttonRt = head->GetComponent<Engine::RectTransform>();
    parts.button = UiFactory::CreateButton("Button", head, TopLeft, {}, {480, 100}, "", OptionOn);
    // Relies on CreateButton placing the label as the button's first child, even when the caption
    // is empty. If another child came first, the lookup would not find the label's Text.
    parts.buttonText = parts.button->GameObject()->Children().front()->GetComponent<Engine::Text>();
    auto body = UiFactory::CreateStretched("Body", view->dropdown);
    parts.optionListRt = body->GetComponent<Engine::RectTransform>();
    auto optionList = UiFactory::Create("Options", body, TopLeft, {0, -110}, {480, 280});
    UiFactory::AddImage(optionList, Panel);
    auto optionRoot = UiFactory::CreateStretched("OptionRoot", optionList);
    // Three options of 90 and two gaps of 5 add up to 280, the height given to the options panel
    // above. Another option, or a taller template, needs a taller panel and a lower close button.
    optionRoot->AddComponent<Engine::VerticalLayoutGroup>()->SetSpacing(5);
    parts.optionRoot = optionRoot->GetComponent<Engine::RectTransform>();
    parts.optionTemplate = Engine::Resources::Load<Engine::Prefab>(OptionPath);
    parts.closeButton =
        UiFactory::CreateButton("Close", body, TopLeft, {0, -400}, {480, 60}, "閉じる", OptionOff, 30);
    // The last argument repeats option 2 as a separate object instead of referring to the list, so
    // a change to that option's id or title has to be made in both places.
    auto dropdownModel = std::make_shared<SampleDropdownModel>(
        std::vector<SampleOption>{{1, "あか"}, {2, "みどり"}, {3, "あお"}}, SampleOption{2, "みどり"});
    auto dropdown = view->dropdown->AddComponent<SampleDropdown>(parts);
    dropdown->Init(dropdownModel);

    // The touch pad names the last gesture it recognised.
    view->touchPad = Section("TouchPad", canvas, {560, -900}, {480, 380}, "タッチ");
    // Section has already given the panel an image, so this recolours that one and adds no second.
    view->touchPad->GetComponent<Engine::Image>()->SetColor(PadColor);
    view->gestureText = UiFactory::AddText(UiFactory::CreateStretched("Gesture", view->touchPad), "---", 44,
                                           Engine::TextAnchor::MiddleCenter, Color::White());
    auto touch = view->touchPad->AddComponent<UI::LightningTouch>();
    touch->EnableOnDown();
    touch->EnableTouchUp();
    touch->EnableClick();
    touch->EnableFlick();
    touch->EnableDrag();
    touch->EnablePositionObservation();
    // Holds the text by shared pointer and is copied into each handler below, so the handlers stay
    // usable after BuildScene has returned.
    auto show = [text = view->gestureText](std::string gesture) { text->SetText(std::move(gesture)); };
    // Indexed by the numeric value of the direction, so the order has to follow the Direction
    // enum: 0 gives "Left", 3 gives "Down". A new direction needs its name here, or the lookup
    // reads past the array.
    constexpr const char* Directions[] = {"Left", "Right", "Up", "Down"};
    // AddTo ties the subscription to the touch component, so it ends together with the pad. The
    // other gesture handlers are bound the same way.
    Engine::AddTo(touch->OnClick().Subscribe([show](const Engine::Unit&) { show("Click"); }), *touch);
    Engine::AddTo(touch->OnPress().Subscribe([show](const Engine::Unit&) { show("Press"); }), *touch);
    Engine::AddTo(touch->OnFlick().Subscribe(
                      [show, Directions](UI::LightningTouch::Direction direction)
                      { show(std::string("Flick ") + Directions[static_cast<int>(direction)]); }),
                  *touch);
    Engine::AddTo(touch->OnBeginDrag().Subscribe(
                      [show, Directions](UI::LightningTouch::Direction direction)
                      { show(std::string("Drag ") + Directions[static_cast<int>(direction)]); }),
                  *touch);

    // A drag on the pad leaves a trail (the latest points) drawn by the main camera over the UI.
    auto trail = Engine::GameObject::Create("Trail", root)->AddComponent<Engine::LineRenderer>();
    trail->SetWidth(8);
    // A new touch empties the trail, so strokes are not joined to each other.
    Engine::AddTo(touch->OnDown().Subscribe([trail](const Engine::Unit&) { trail->SetPositions({}); }),
                  *touch);
    Engine::AddTo(touch->OnDrag().Subscribe(
                      [trail](const Engine::PointerEventData& data)
                      {
                          auto points = trail->Positions();
                          points.push_back(data.position);
                          // Each drag event adds one point, so removing one is enough to keep the
                          // limit: the 257th point pushes out the oldest and 256 remain.
                          if (points.size() > MaxTrailPoints)
                          {
                              points.erase(points.begin());
                          }
                          trail->SetPositions(std::move(points));
                      }),
                  *touch);

    // The mixer: one bar per group, as long as its source's volume.
    auto mixer = Section("Mixer", canvas, {40, -1360}, {1000, 200}, "ミキサー (クロスフェード)");
    // Placed from the left, so a change of width in Update moves only the right end. At full
    // length the bar has 50 units on either side in the 1000 wide panel.
    view->mixerBarA = UiFactory::Create("BGM_A", mixer, TopLeft, {50, -30}, {BarWidth, 60});
    UiFactory::AddImage(view->mixerBarA, BarA);
    view->mixerBarB = UiFactory::Create("BGM_B", mixer, TopLeft, {50, -110}, {BarWidth, 60});
    UiFactory::AddImage(view->mixerBarB, BarB);

    auto consent = UiFactory::CreateButton("Consent", canvas, {1, 0}, {-40, 40}, {420, 120},
                                           "同意ポップアップ", Color::White());
    view->consentButton = consent->GameObject();
    // The manager is looked up at the click, not while the scene is built; Start passes it its
    // master data.
    Engine::AddTo(consent->OnClick().Subscribe([](const Engine::Unit&)
                                               { ATT::AttManager::I()->ShowAttPopupPrePermission(); }),
                  *consent);

    // The models load only after Init has given each of them to its view; keep this order when
    // adding another list.
    listModel->Load();
    gridModel->Load();
    dropdown->Show();
}
} // namespace

// Assets and templates come before the scene, so that every path BuildScene loads is known by the
// time the scene can be opened.
void UiSample::Register()
{
    RegisterAssets();
    RegisterTemplates();
    ATT::RegisterAttTemplates();
    Engine::SceneManager::RegisterScene(SceneName, &BuildScene);
}

void UiSample::Shutdown()
{
    // The audio operator and the popup provider, which work with resource paths, go before the
    // resource provider. Its Destroy makes loads that still wait answer empty. The locator, where
    // all three were registered, goes last.
    Audio::AudioMixerOperator::Instance()->Destroy();
    UI::PopupProvider::Instance()->Destroy();
    Provider::ResourceProvider::Instance()->Destroy();
    Utility::Locator::Instance()->Destroy();
}

void UiSampleView::Start()
{
    auto locator = Utility::Locator::Instance();
    auto provider = Provider::ResourceProvider::Instance();
    // Has to come before anything that loads through the provider: until Setup, a load is reported
    // as an invalid access and answers empty.
    provider->Setup(std::make_shared<Provider::DebugLogResourceProviderView>(),
                    std::make_shared<Provider::Core::BuiltinContext>("", ""));
    // Registered under the interface, so users look up IResourceProvider and need not know the
    // concrete class. Audio and popups are registered likewise.
    locator->Register<Provider::IResourceProvider>(provider);

    auto audio = Audio::AudioMixerOperator::Instance();
    audio->Setup(MixerPath, std::make_shared<Audio::DebugLogAudioMixerOperatorView>());
    locator->Register<Audio::IAudioMixerOperator>(audio);
    audio->Play("BGM_A", ToneAPath, true, false);
    audio->Play("BGM_B", ToneBPath, true, false);
    // Both tones play from the start and only their volumes change. B is silenced first, which
    // matches the first fade, where it rises from 0.
    audio->ChangeVolume("BGM_B", 0);
    CrossFade(true);

    auto popups = UI::PopupProvider::Instance();
    // The size repeats the reference resolution of the canvas in BuildScene; change the two
    // together.
    popups->Setup({1080, 1920}, 1, 1, 10);
    locator->Register<UI::IPopupProvider>(popups);
    popups->ProvidePopup(FirstPopupPath);
    popups->ProvidePopup(SecondPopupPath);

    ATT::AttManager::I()->SetMasterData(ATT::AttMasterData());
}

// Fades one group from 1 to 0 while the other goes from 0 to 1, then calls itself with the
// direction reversed when the fade signals its end. With 3 seconds a fade, A is back at full
// volume after 6 seconds.
void UiSampleView::CrossFade(bool towardsB)
{
    auto audio = Audio::AudioMixerOperator::Instance();
    auto fade = towardsB ? audio->CrossFade("BGM_A", "BGM_B", CrossFadeSeconds, 1, 0, 0, 1)
                         : audio->CrossFade("BGM_B", "BGM_A", CrossFadeSeconds, 1, 0, 0, 1);
    _fade.Dispose();
    // The callback keeps a plain this, so the subscription must not outlive the view; _fade is the
    // handle that ends it. The signal has to arrive later, not from within Subscribe, or the calls
    // would recurse without end.
    _fade = fade.Subscribe([this, towardsB](const Engine::Unit&) { CrossFade(!towardsB); });
}

// Asks for the volumes on every update instead of following the fade, so the bars show any volume
// change, whatever caused it.
void UiSampleView::Update()
{
    auto audio = Audio::AudioMixerOperator::Instance();
    for (auto [bar, group] : {std::pair{mixerBarA, "BGM_A"}, std::pair{mixerBarB, "BGM_B"}})
    {
        auto layout = bar->GetComponent<Engine::RectTransform>();
        // Volume 0.5 gives a bar of 450 and volume 1 the full 900. The minimum of 4 keeps a silent
        // group visible as a thin mark. The height is read back and set again unchanged, as only
        // the width carries the volume.
        layout->SetSizeDelta({std::max(4.0f, BarWidth * audio->FetchVolume(group)), layout->SizeDelta().y});
    }
}

} // namespace Shared::Sample
