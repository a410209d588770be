#pragma once

#include "server_client/Domain/DomainModel.h"
#include "server_client/Domain/UpdatablePolicy.h"

#include <cstdint>
#include <string>

namespace ZQ::Vantor::Domain
{

class FetchMigrateDataRequest
{
public:
    explicit FetchMigrateDataRequest(std::string migrationId) : _migrationId(std::move(migrationId)) {}
    const std::string& MigrationId() const { return _migrationId; }

private:
    std::string _migrationId;
};

class FetchMigrateDataResponse
{
public:
    FetchMigrateDataResponse(std::string userId, std::string token, std::string migrationId,
                             std::string migrationUserSubId, std::string migrationPlatformId,
                             std::int32_t migrationCount)
        : _userId(std::move(userId)), _token(std::move(token)), _migrationId(std::move(migrationId)),
          _migrationUserSubId(std::move(migrationUserSubId)),
          _migrationPlatformId(std::move(migrationPlatformId)), _migrationCount(migrationCount)
    {
    }
    const std::string& UserId() const { return _userId; }
    const std::string& Token() const { return _token; }
    const std::string& MigrationId() const { return _migrationId; }
    const std::string& MigrationUserSubId() const { return _migrationUserSubId; }
    const std::string& MigrationPlatformId() const { return _migrationPlatformId; }
    std::int32_t MigrationCount() const { return _migrationCount; }

private:
    std::string _userId;
    std::string _token;
    std::string _migrationId;
    std::string _migrationUserSubId;
    std::string _migrationPlatformId;
    std::int32_t _migrationCount;
};

// "/api/mad": looks a migration up by its id.
class FetchMigrateDataModel : public DomainModel
{
public:
    using DomainModel::DomainModel;
    Engine::Task<FetchMigrateDataResponse>
    FetchMigrateData(UpdatablePolicy policy, FetchMigrateDataRequest request,
                     Engine::CancellationToken cancellationToken) const;
};

} // namespace ZQ::Vantor::Domain
