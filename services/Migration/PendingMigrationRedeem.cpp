/*
 * Keeps a single redeem as one JSON object under one key of the encrypted preferences, so a second
 * Save replaces the first. Load turns the text back into the struct, and Clear removes it. Save
 * and Clear each write the preferences out before they return.
 */
#include "services/Migration/PendingMigrationRedeem.h"

#include "services/Migration/CryptPlayerPrefs.h"

#include <nlohmann/json.hpp>

namespace Tessel
{

namespace
{
constexpr const char* Key = "mrdk";
} // namespace

std::optional<PendingMigrationRedeem> PendingMigrationRedeem::Load()
{
    const auto text = CryptPlayerPrefs::GetString(Key);
    // With exceptions turned off, text that is not JSON gives a discarded value, which the object
    // test below rejects like any other non-object.
    const auto record = nlohmann::json::parse(text, nullptr, false);
    if (!record.is_object())
    {
        return std::nullopt;
    }
    // A field that is missing or not a string reads as empty text, so the check further down can
    // treat both alike.
    const auto field = [&record](const char* name)
    {
        const auto found = record.find(name);
        return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    PendingMigrationRedeem redeem{field("requestId"), field("userId"),        field("password"),
                                  field("ownUserId"), field("ownLoginToken"), field("accessToken")};
    // Only these three must be present; an empty user id, login token or access token still loads.
    if (redeem.RequestId.empty() || redeem.Password.empty() || redeem.OwnUserId.empty())
    {
        return std::nullopt;
    }
    return redeem;
}

void PendingMigrationRedeem::Save() const
{
    CryptPlayerPrefs::SetString(Key, nlohmann::json{{"requestId", RequestId},
                                                    {"userId", UserId},
                                                    {"password", Password},
                                                    {"ownUserId", OwnUserId},
                                                    {"ownLoginToken", OwnLoginToken},
                                                    {"accessToken", AccessToken}}
                                         .dump());
    CryptPlayerPrefs::Save();
}

void PendingMigrationRedeem::Clear()
{
    CryptPlayerPrefs::DeleteKey(Key);
    CryptPlayerPrefs::Save();
}

} // namespace Tessel
