#include "tools/devserver/detail/MigrationCalls.h"

#include "server_client/Domain/RequestParamKey.h"
#include "server_client/Domain/ResponseParamKey.h"
#include "tools/devserver/detail/RandomIds.h"

namespace Tessel::DevServer::detail
{

using ZQ::Vantor::Domain::RequestParamKey;
using ZQ::Vantor::Domain::ResponseParamKey;

namespace
{
MigrationRecord OpenMigration(ApiCall& call, const UserRecord& caller)
{
    auto migrationId = call.DecryptedAfterPrefix(RequestParamKey::Rd, caller.accessToken);
    auto migration = call.Store().FindMigration(migrationId);
    if (!migration || !migration->redeemedBy.empty())
    {
        throw ServerError(ErrorCode::MigrationNotFoundError, "no open migration with this id");
    }
    return *migration;
}
} // namespace

void MigrationCalls::PutMigrateData(ApiCall& call)
{
    auto user = call.Authenticate();
    auto platform = call.DecryptedAfterPrefix(RequestParamKey::Mpt, user.accessToken);
    auto migrationId = RandomIds::Code(12);
    while (call.Store().FindMigration(migrationId))
    {
        migrationId = RandomIds::Code(12);
    }
    call.Store().DeleteOpenMigrations(user.userId);
    MigrationRecord migration;
    migration.migrationId = migrationId;
    migration.userId = user.userId;
    migration.subId = user.displayableId;
    migration.platform = platform;
    migration.issuedAt = call.Now();
    call.Store().InsertMigration(migration);
    call.RenewToken(user);
    call.Store().UpdateUser(user);
    call.AnswerIdentity(user);
    call.AnswerLastItem(ResponseParamKey::Rd, user.accessToken, migrationId);
}

void MigrationCalls::FetchMigrateData(ApiCall& call)
{
    auto user = call.Authenticate();
    auto migration = OpenMigration(call, user);
    auto source = call.Store().FindUser(migration.userId);
    call.RenewToken(user);
    call.Store().UpdateUser(user);
    call.AnswerIdentity(user);
    call.AnswerLastItem(ResponseParamKey::Rd, user.accessToken, migration.migrationId);
    call.AnswerLastItem(ResponseParamKey::Mtd, user.accessToken, migration.subId);
    call.AnswerLastItem(ResponseParamKey::Mpt, user.accessToken, migration.platform);
    call.AnswerLastItem(ResponseParamKey::Mgc, user.accessToken, std::to_string(source ? source->migrationCount : 0));
}

void MigrationCalls::DoDataMigration(ApiCall& call)
{
    auto caller = call.Authenticate();
    auto migration = OpenMigration(call, caller);
    auto subId = call.DecryptedAfterPrefix(RequestParamKey::Miu, caller.accessToken);
    if (subId != migration.subId)
    {
        throw ServerError(ErrorCode::MigrationInputUserError, "the user sub id does not match the migration");
    }
    if (migration.userId == caller.userId)
    {
        throw ServerError(ErrorCode::MigrationValidateError, "an account cannot migrate onto itself");
    }
    if (caller.loginToken.empty())
    {
        throw ServerError(ErrorCode::MigrationValidateError, "this account has no login to hand over");
    }
    auto source = call.Store().FindUser(migration.userId);
    if (!source)
    {
        throw ServerError(ErrorCode::MigrationNotFoundError, "the migrated account no longer exists");
    }
    source->loginToken = caller.loginToken;
    source->migrationCount += 1;
    source->lastLoginAt = call.Now();
    call.RenewToken(*source);
    caller.loginToken.clear();
    caller.accessToken.clear();
    call.Store().UpdateUser(caller);
    call.Store().UpdateUser(*source);
    call.Store().MarkMigrationRedeemed(migration.migrationId, caller.userId, call.Now());
    call.AnswerIdentity(*source);
}

} // namespace Tessel::DevServer::detail
