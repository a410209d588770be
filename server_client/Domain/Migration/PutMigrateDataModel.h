#pragma once

#include "server_client/Domain/DomainModel.h"
#include "server_client/Domain/Migration/MigratePlatformId.h"
#include "server_client/Domain/UpdatablePolicy.h"

#include <string>

namespace ZQ::Vantor::Domain
{

class PutMigrateDataRequest
{
public:
    static const PutMigrateDataRequest& Default();
};

class PutMigrateDataResponse
{
public:
    PutMigrateDataResponse(std::string userId, std::string token, std::string migrationId)
        : _userId(std::move(userId)), _token(std::move(token)), _migrationId(std::move(migrationId))
    {
    }
    const std::string& UserId() const { return _userId; }
    const std::string& Token() const { return _token; }
    const std::string& MigrationId() const { return _migrationId; }

private:
    std::string _userId;
    std::string _token;
    std::string _migrationId;
};

// "/api/mrg": asks the server to issue a migration id for this account, from this device's
// platform.
class PutMigrateDataModel : public DomainModel
{
public:
    using DomainModel::DomainModel;
    Engine::Task<PutMigrateDataResponse> PutMigrateData(UpdatablePolicy policy, PutMigrateDataRequest request,
                                                        MigratePlatformId platform, std::string requestId,
                                                        Engine::CancellationToken cancellationToken) const;
};

} // namespace ZQ::Vantor::Domain
