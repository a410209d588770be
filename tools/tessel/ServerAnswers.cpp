#include "ServerAnswers.h"

#include "server_client/Infrastructure/LoggingDecorator.h"

namespace Tessel::Cli
{

namespace
{
using namespace ZQ::Vantor::Domain;

// A token is shown only as present or absent.
std::string Masked(const std::string& token)
{
    return token.empty() ? "" : "****";
}
} // namespace

nlohmann::ordered_json ServerAnswers::Describe(const RegisterUserResponse& answer)
{
    return {{"UserId", answer.UserId()}, {"LoginToken", Masked(answer.LoginToken())}};
}

nlohmann::ordered_json ServerAnswers::Describe(const LoginResponse& answer)
{
    return {{"UserId", answer.UserId()}, {"Token", Masked(answer.Token())}};
}

nlohmann::ordered_json ServerAnswers::Describe(const UserInformationResponse& answer)
{
    return {{"UserId", answer.UserId()},
            {"PaidCurrencyAmount", answer.PaidCurrencyAmount()},
            {"FreeCurrencyAmount", answer.FreeCurrencyAmount()},
            {"Token", Masked(answer.Token())},
            {"DisplayableUserId", answer.DisplayableUserId()},
            {"Nickname", answer.Nickname()},
            {"LastLoginAt", answer.LastLoginAt()},
            {"GameStartAt", answer.GameStartAt()}};
}

nlohmann::ordered_json ServerAnswers::Describe(const CurrencyBalanceResponse& answer)
{
    return {{"UserId", answer.UserId()},
            {"PaidCurrencyAmount", answer.PaidCurrencyAmount()},
            {"FreeCurrencyAmount", answer.FreeCurrencyAmount()},
            {"Token", Masked(answer.Token())}};
}

nlohmann::ordered_json ServerAnswers::Describe(const ValidatePaidCurrencyResponse& answer)
{
    auto document = Describe(static_cast<const CurrencyBalanceResponse&>(answer));
    document["PurchasedAt"] = answer.PurchasedAt();
    return document;
}

nlohmann::ordered_json ServerAnswers::Describe(const PutMigrateDataResponse& answer)
{
    return {{"UserId", answer.UserId()},
            {"Token", Masked(answer.Token())},
            {"MigrationId", answer.MigrationId()}};
}

nlohmann::ordered_json ServerAnswers::Describe(const FetchMigrateDataResponse& answer)
{
    return {{"UserId", answer.UserId()},
            {"Token", Masked(answer.Token())},
            {"MigrationId", answer.MigrationId()},
            {"MigrationUserSubId", answer.MigrationUserSubId()},
            {"MigrationPlatformId", answer.MigrationPlatformId()},
            {"MigrationCount", answer.MigrationCount()}};
}

nlohmann::ordered_json ServerAnswers::Describe(const DoDataMigrationResponse& answer)
{
    return {{"UserId", answer.UserId()}, {"Token", Masked(answer.Token())}};
}

nlohmann::ordered_json ServerAnswers::Describe(const TrackActionLogResponse& answer)
{
    return {{"UserId", answer.UserId()},
            {"PaidCurrencyAmount", answer.PaidCurrencyAmount()},
            {"FreeCurrencyAmount", answer.FreeCurrencyAmount()},
            {"Token", Masked(answer.Token())},
            {"DisplayableUserId", answer.DisplayableUserId()},
            {"Nickname", answer.Nickname()},
            {"LastLoginAt", answer.LastLoginAt()}};
}

std::string ServerAnswers::Text(const nlohmann::ordered_json& document)
{
    std::string text;
    for (const auto& [name, value] : document.items())
    {
        text += name + ": " + (value.is_string() ? value.get<std::string>() : value.dump()) + "\n";
    }
    return text;
}

} // namespace Tessel::Cli
