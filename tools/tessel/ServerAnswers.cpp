/*
 * Turns typed game-server answers into ordered JSON documents and those into plain text. The
 * answer's type selects the Describe overload, which starts from one of the shared templates and
 * appends its own members; Profile in turn builds on Balances. Insertion order is kept, so the
 * order of the statements is the order a user sees. Tokens pass through Masked before they enter a
 * document, so a new overload that adds a token has to do the same.
 */
#include "ServerAnswers.h"

#include "server_client/Infrastructure/LoggingDecorator.h"

namespace Tessel::Cli
{

namespace
{
using namespace ZQ::Vantor::Domain;

// A token is shown only as present or absent, masked as in the client log.
std::string Masked(const std::string& token)
{
    // The mask is the same for every token and gives away neither content nor length. An empty
    // token stays empty, which shows that it is absent.
    return token.empty() ? "" : std::string(ZQ::Vantor::Infrastructure::LoggingDecorator::MaskedValue);
}

// The user id and the renewed access token.
template <typename T> nlohmann::ordered_json Identity(const T& answer)
{
    return {{"UserId", answer.UserId()}, {"Token", Masked(answer.Token())}};
}

// The members of a balance answer, in their order.
template <typename T> nlohmann::ordered_json Balances(const T& answer)
{
    return {{"UserId", answer.UserId()},
            {"PaidCurrencyAmount", answer.PaidCurrencyAmount()},
            {"FreeCurrencyAmount", answer.FreeCurrencyAmount()},
            {"Token", Masked(answer.Token())}};
}

// The balances and the profile members that profile and action-log answers share.
template <typename T> nlohmann::ordered_json Profile(const T& answer)
{
    // Balances comes first, so Token stands before the profile members, not at the end.
    auto document = Balances(answer);
    document["DisplayableUserId"] = answer.DisplayableUserId();
    document["Nickname"] = answer.Nickname();
    document["LastLoginAt"] = answer.LastLoginAt();
    return document;
}
} // namespace

nlohmann::ordered_json ServerAnswers::Describe(const RegisterUserResponse& answer)
{
    // Built directly because this answer carries a LoginToken in place of the Token that Identity
    // reads.
    return {{"UserId", answer.UserId()}, {"LoginToken", Masked(answer.LoginToken())}};
}

nlohmann::ordered_json ServerAnswers::Describe(const LoginResponse& answer)
{
    return Identity(answer);
}

nlohmann::ordered_json ServerAnswers::Describe(const UserInformationResponse& answer)
{
    auto document = Profile(answer);
    document["GameStartAt"] = answer.GameStartAt();
    return document;
}

nlohmann::ordered_json ServerAnswers::Describe(const CurrencyBalanceResponse& answer)
{
    return Balances(answer);
}

nlohmann::ordered_json ServerAnswers::Describe(const ValidatePaidCurrencyResponse& answer)
{
    auto document = Balances(answer);
    document["PurchasedAt"] = answer.PurchasedAt();
    return document;
}

nlohmann::ordered_json ServerAnswers::Describe(const PutMigrateDataResponse& answer)
{
    auto document = Identity(answer);
    document["MigrationId"] = answer.MigrationId();
    return document;
}

nlohmann::ordered_json ServerAnswers::Describe(const FetchMigrateDataResponse& answer)
{
    auto document = Identity(answer);
    document["MigrationId"] = answer.MigrationId();
    document["MigrationUserSubId"] = answer.MigrationUserSubId();
    document["MigrationPlatformId"] = answer.MigrationPlatformId();
    document["MigrationCount"] = answer.MigrationCount();
    return document;
}

nlohmann::ordered_json ServerAnswers::Describe(const DoDataMigrationResponse& answer)
{
    return Identity(answer);
}

nlohmann::ordered_json ServerAnswers::Describe(const TrackActionLogResponse& answer)
{
    return Profile(answer);
}

std::string ServerAnswers::Text(const nlohmann::ordered_json& document)
{
    std::string text;
    for (const auto& [name, value] : document.items())
    {
        // dump() would put quotes around strings, so they are taken out raw. A UserId of u1 and a
        // PaidCurrencyAmount of 5 give "UserId: u1" and "PaidCurrencyAmount: 5".
        text += name + ": " + (value.is_string() ? value.get<std::string>() : value.dump()) + "\n";
    }
    return text;
}

} // namespace Tessel::Cli
