#pragma once

#include "game/Popups/GamePopup.h"

#include "services/Migration/DataMigrationRequest.h"

#include "engine/Scenes/GameObject.h"
#include "engine/Scenes/Ref.h"
#include "engine/Tasks/RunningTask.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Text.h"

#include <exception>
#include <memory>
#include <string>

namespace Tessel
{

// The data-migration popup ("Prefab/UI/Popup/MigrationPopup"), through DataMigrationClient
// (set up by the initialise phase).
//
// On the old device "MigrationIssueButton" issues a migration (uploading the data) and shows
// the user id and the password the player writes down. On the new device the player types them
// into "MigrationIdInput" and "MigrationPasswordInput" and presses "MigrationRedeemButton": the
// migration is checked and redeemed; the client then resets the game's data (the starter's
// DataReset reboots the initialise phase) and a notice takes the player back to the title.
// A failure shows the migration's error texts in a popup; nothing else changes.
// "MigrationCloseButton" closes. One operation at a time. Main thread only.
class MigrationPopup final : public GamePopup
{
public:
    static constexpr const char* TemplatePath = "Prefab/UI/Popup/MigrationPopup";
    static constexpr int UserIdLimit = 32;
    static constexpr int PasswordLimit = 32;

    static std::shared_ptr<MigrationPopup> Show();
    static void BuildTemplate(const std::shared_ptr<Engine::GameObject>& root);

    void PressIssue();
    void PressRedeem();
    void PressClose();

    bool IsBusy() const { return _issue || _redeem; }
    // The issued migration, once issued.
    const DataMigrationInformation& Issued() const { return _issued; }
    const std::string& InfoText() const { return _info; }
    std::shared_ptr<Engine::InputField> UserIdInput() const { return _userId.Get(); }
    std::shared_ptr<Engine::InputField> PasswordInput() const { return _password.Get(); }

protected:
    void Update() override;

private:
    void OnIssued();
    void OnRedeemed();
    void ShowInfo(std::string text);
    static void ShowFailure(std::exception_ptr error);

    std::unique_ptr<Engine::RunningTask<DataMigrationInformation>> _issue;
    std::unique_ptr<Engine::RunningTask<void>> _redeem;
    DataMigrationInformation _issued;
    std::string _info;
    Engine::Ref<Engine::Text> _infoText;
    Engine::Ref<Engine::InputField> _userId;
    Engine::Ref<Engine::InputField> _password;
};

} // namespace Tessel
