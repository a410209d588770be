/*
 * Runs the two halves of a data migration from one popup: issuing an id and password, and
 * redeeming them. A press starts a task and keeps it in _issue or _redeem; Update polls these
 * every frame and passes a finished one to OnIssued or OnRedeemed. A held task is also what makes
 * the popup busy, which blocks the other operation and closing until the result has been handled.
 * Failures of both tasks end in ShowFailure, with the instructions put back.
 */
#include "game/Popups/MigrationPopup.h"

#include "game/OutGame/OpenScene.h"
#include "game/Popups/MessagePopup.h"
#include "game/Popups/PopupFrame.h"
#include "game/Scenes/SceneNames.h"
#include "game/Scenes/TitleContext.h"

#include "services/Migration/DataMigrationClient.h"
#include "services/Shop/CoinBalance.h"

#include "engine/Log/Log.h"
#include "engine/UI/Button.h"
#include "engine/UI/UiFactory.h"

#include <functional>

namespace Tessel
{

namespace
{
using Engine::UiFactory;

const std::string Instructions =
    "機種変更の前に「IDを発行」を押して、表示されるユーザーIDとパスワードを控えてください。\n"
    "新しい端末ではそれを入力して「引き継ぐ」を押します。";
const Engine::Color FieldColor = Engine::Color::White();

// Takes the request by value so that the coroutine owns it; the local in PressRedeem is gone
// before the task ends. When the validation throws, MigrateData is not reached and the exception
// ends up in the task, where OnRedeemed finds it.
Engine::Task<void> Redeem(DataMigrationRequest request)
{
    co_await DataMigrationClient::ValidateMigrateData(request);
    co_await DataMigrationClient::MigrateData(request);
}

// Subscribes the button's click to the popup's member for the popup's lifetime.
void OnClick(const std::shared_ptr<Engine::Button>& button, const std::shared_ptr<MigrationPopup>& popup,
             void (MigrationPopup::*press)())
{
    // A strong pointer captured in the handler would let the button's subscription keep the popup
    // alive.
    std::weak_ptr<MigrationPopup> weak = popup;
    Engine::AddTo(button->OnClick().Subscribe(
                      [weak, press](const Engine::Unit&)
                      {
                          if (auto self = weak.lock())
                          {
                              ((*self).*press)();
                          }
                      }),
                  *popup);
}
} // namespace

std::shared_ptr<MigrationPopup> MigrationPopup::Show()
{
    return Open<MigrationPopup>(TemplatePath);
}

void MigrationPopup::BuildTemplate(const std::shared_ptr<Engine::GameObject>& root)
{
    auto popup = root->AddComponent<MigrationPopup>();
    auto panel = PopupFrame::Build(root, {960, 1500});
    UiFactory::AddText(UiFactory::Create("Title", panel, {0.5f, 1}, {0, -60}, {860, 100}), "データ引き継ぎ",
                       60);
    popup->_infoText =
        UiFactory::AddText(UiFactory::Create("MigrationInfo", panel, {0.5f, 1}, {0, -180}, {860, 340}),
                           Instructions, 34, Engine::TextAnchor::UpperLeft);
    // Keeps InfoText() equal to what the text object shows before the first ShowInfo.
    popup->_info = Instructions;
    OnClick(UiFactory::CreateButton("MigrationIssueButton", panel, {0.5f, 1}, {0, -560}, {520, 120},
                                    "IDを発行", PopupFrame::AgreeColor),
            popup, &MigrationPopup::PressIssue);

    auto userId = UiFactory::CreateInputField("MigrationIdInput", panel, {0.5f, 1}, {0, -760}, {760, 110},
                                              "ユーザーID", FieldColor);
    userId->SetCharacterLimit(UserIdLimit);
    popup->_userId = userId;
    auto password = UiFactory::CreateInputField("MigrationPasswordInput", panel, {0.5f, 1}, {0, -900},
                                                {760, 110}, "パスワード", FieldColor);
    password->SetCharacterLimit(PasswordLimit);
    popup->_password = password;
    OnClick(UiFactory::CreateButton("MigrationRedeemButton", panel, {0.5f, 1}, {0, -1060}, {520, 120},
                                    "引き継ぐ", PopupFrame::AgreeColor),
            popup, &MigrationPopup::PressRedeem);
    OnClick(UiFactory::CreateButton("MigrationCloseButton", panel, {0.5f, 0}, {0, 60}, {380, 120}, "閉じる",
                                    PopupFrame::DeclineColor),
            popup, &MigrationPopup::PressClose);
}

// Ignored while either task is held, so a second press cannot replace a running issue. A new press
// after a finished one issues again.
void MigrationPopup::PressIssue()
{
    if (IsBusy() || IsClosed())
    {
        return;
    }
    ShowInfo("IDを発行しています…");
    _issue = std::make_unique<Engine::RunningTask<DataMigrationInformation>>(
        Engine::StartTask(DataMigrationClient::PutMigrationData()));
}

void MigrationPopup::PressRedeem()
{
    if (IsBusy() || IsClosed())
    {
        return;
    }
    // An unbound field counts as empty text and so ends in the notice below instead of a request.
    DataMigrationRequest request{_userId ? _userId->Text() : "", _password ? _password->Text() : ""};
    // Only emptiness is checked here; a text of spaces goes on to the validation in Redeem.
    if (request.UserId.empty() || request.Password.empty())
    {
        MessagePopup::Show(MessagePopup::Kind::Notice, "データ引き継ぎ",
                           "ユーザーIDとパスワードを入力してください。", "OK", {});
        return;
    }
    ShowInfo("データを引き継いでいます…");
    _redeem = std::make_unique<Engine::RunningTask<void>>(Engine::StartTask(Redeem(std::move(request))));
}

// Closing is refused while a task runs, because Update of this popup is what picks up the result.
void MigrationPopup::PressClose()
{
    if (!IsBusy())
    {
        Close();
    }
}

void MigrationPopup::Update()
{
    if (_issue && _issue->IsDone())
    {
        OnIssued();
    }
    if (_redeem && _redeem->IsDone())
    {
        OnRedeemed();
    }
}

// Taking the task out of the member first ends the busy state and keeps Update from handling the
// same result again in the next frame. On failure _issued is left alone, so Issued() still answers
// an earlier success.
void MigrationPopup::OnIssued()
{
    auto issue = std::move(_issue);
    if (issue->IsFaulted())
    {
        ShowInfo(Instructions);
        ShowFailure(issue->Error());
        return;
    }
    _issued = issue->Result();
    ShowInfo("ユーザーID: " + _issued.UserId + "\nパスワード: " + _issued.Password +
             "\n\n新しい端末でこのユーザーIDとパスワードを入力してください。");
}

// Handles the finished redeem once, as OnIssued does. On failure the popup stays open with the
// typed id and password untouched, so the player can correct them and press again.
void MigrationPopup::OnRedeemed()
{
    auto redeem = std::move(_redeem);
    if (redeem->IsFaulted())
    {
        ShowInfo(Instructions);
        ShowFailure(redeem->Error());
        return;
    }
    // The coins shown are the old account's until the server is asked again.
    CoinBalance::Reset();
    // This popup closes before the notice opens. The notice's action captures nothing, so it can
    // run after this popup is gone.
    Close();
    MessagePopup::Show(
        MessagePopup::Kind::Notice, "データ引き継ぎ",
        "データの引き継ぎが完了しました。\nタイトルに戻ります。", "OK",
        []
        { OpenScene(SceneNames::Title, std::make_shared<TitleContext>(TitleContext{SceneNames::Title})); });
}

void MigrationPopup::ShowInfo(std::string text)
{
    _info = std::move(text);
    if (auto shown = _infoText.Get())
    {
        shown->SetText(_info);
    }
}

// Needs a non-null exception, which both callers ensure by checking IsFaulted first. Rethrowing it
// lets the catch clauses sort it by type: a migration failure gets its own texts, other standard
// exceptions the general network texts.
void MigrationPopup::ShowFailure(std::exception_ptr error)
{
    try
    {
        std::rethrow_exception(error);
    }
    catch (const DataMigrationException& failure)
    {
        Engine::Log::Error("Data migration failed: " + std::to_string(failure.ErrorCode()) + " " +
                           failure.what());
        const auto texts = DataMigrationClient::GetErrorInformation(failure);
        // A subtitle "A" with the description "B" gives "A", a line break and "B"; without a
        // subtitle the description stands alone, with no empty first line.
        const auto message =
            texts.SubTitle.empty() ? texts.Description : texts.SubTitle + "\n" + texts.Description;
        MessagePopup::Show(MessagePopup::Kind::Error, texts.Title, message, "OK", {});
    }
    catch (const std::exception& failure)
    {
        Engine::Log::Error(std::string("Data migration failed: ") + failure.what());
        MessagePopup::Show(MessagePopup::Kind::Error, ErrorMessage::NetworkTitle,
                           ErrorMessage::NetworkDescription, "OK", {});
    }
}

} // namespace Tessel
