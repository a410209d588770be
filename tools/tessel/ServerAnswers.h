#pragma once

#include "server_client/VantorClient.h"

#include <nlohmann/json.hpp>

namespace Tessel::Cli
{

// The members of a game-server answer by their property names, for `tessel server`; access
// and login tokens are shown masked.
class ServerAnswers
{
public:
    static nlohmann::ordered_json Describe(const ZQ::Vantor::Domain::RegisterUserResponse& answer);
    static nlohmann::ordered_json Describe(const ZQ::Vantor::Domain::LoginResponse& answer);
    static nlohmann::ordered_json Describe(const ZQ::Vantor::Domain::UserInformationResponse& answer);
    static nlohmann::ordered_json Describe(const ZQ::Vantor::Domain::CurrencyBalanceResponse& answer);
    static nlohmann::ordered_json Describe(const ZQ::Vantor::Domain::ValidatePaidCurrencyResponse& answer);
    static nlohmann::ordered_json Describe(const ZQ::Vantor::Domain::PutMigrateDataResponse& answer);
    static nlohmann::ordered_json Describe(const ZQ::Vantor::Domain::FetchMigrateDataResponse& answer);
    static nlohmann::ordered_json Describe(const ZQ::Vantor::Domain::DoDataMigrationResponse& answer);
    static nlohmann::ordered_json Describe(const ZQ::Vantor::Domain::TrackActionLogResponse& answer);

    // "Name: value" lines of a document.
    static std::string Text(const nlohmann::ordered_json& document);
};

} // namespace Tessel::Cli
