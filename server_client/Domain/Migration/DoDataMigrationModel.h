#pragma once

#include "server_client/Domain/DomainModel.h"
#include "server_client/Domain/UpdatablePolicy.h"

#include <string>

namespace ZQ::Vantor::Domain
{

class DoDataMigrationRequest
{
public:
    DoDataMigrationRequest(std::string migrationId, std::string migrationUserSubId)
        : _migrationId(std::move(migrationId)), _migrationUserSubId(std::move(migrationUserSubId))
    {
    }
    const std::string& MigrationId() const { return _migrationId; }
    const std::string& MigrationUserSubId() const { return _migrationUserSubId; }

private:
    std::string _migrationId;
    std::string _migrationUserSubId;
};

class DoDataMigrationResponse
{
public:
    DoDataMigrationResponse(std::string userId, std::string token)
        : _userId(std::move(userId)), _token(std::move(token))
    {
    }
    const std::string& UserId() const { return _userId; }
    const std::string& Token() const { return _token; }

private:
    std::string _userId;
    std::string _token;
};

// "/api/mmg": performs a migration; the answer's user id and token are the migrated
// account's. Its chain logs outside the domain decorator.
class DoDataMigrationModel : public DomainModel
{
public:
    using DomainModel::DomainModel;
    Engine::Task<DoDataMigrationResponse> DoDataMigration(UpdatablePolicy policy,
                                                          DoDataMigrationRequest request,
                                                          std::string requestId,
                                                          Engine::CancellationToken cancellationToken) const;
};

} // namespace ZQ::Vantor::Domain
