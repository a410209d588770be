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
// The caller's current access token, the prefix of its migration fields (Authenticate
// has checked it).
std::string CallerToken(const ApiCall& call)
{
    return call.Plain(RequestParamKey::Tn);
}

// The migration named by the call, redeemed or not.
MigrationRecord IssuedMigration(ApiCall& call)
{
    auto migrationId = call.DecryptedAfterPrefix(RequestParamKey::Rd, CallerToken(call));
    auto migration = call.Store().FindMigration(migrationId);
    if (!migration)
    {
        throw ServerError(ErrorType::MigrationNotFoundError, "no open migration with this id");
    }
    return *migration;
}

MigrationRecord OpenMigration(ApiCall& call)
{
    auto migration = IssuedMigration(call);
    if (!migration.redeemedBy.empty())
    {
        throw ServerError(ErrorType::MigrationNotFoundError, "no open migration with this id");
    }
    return migration;
}
} // namespace

void MigrationCalls::PutMigrateData(ApiCall& call)
{
    auto user = call.Authenticate();
    auto platform = call.DecryptedAfterPrefix(RequestParamKey::Mpt, CallerToken(call));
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
    call.AnswerLastItem(ResponseParamKey::Rd, migrationId);
}

void MigrationCalls::FetchMigrateData(ApiCall& call)
{
    auto user = call.Authenticate();
    // A redeemed migration is still answered, with the count of its redemptions, so the
    // client can tell a used id from an unknown one.
    auto migration = IssuedMigration(call);
    auto source = call.Store().FindUser(migration.userId);
    call.RenewToken(user);
    call.Store().UpdateUser(user);
    call.AnswerIdentity(user);
    call.AnswerLastItem(ResponseParamKey::Rd, migration.migrationId);
    call.AnswerLastItem(ResponseParamKey::Mtd, migration.subId);
    call.AnswerLastItem(ResponseParamKey::Mpt, migration.platform);
    call.AnswerLastItem(ResponseParamKey::Mgc, std::to_string(source ? source->migrationCount : 0));
}

void MigrationCalls::DoDataMigration(ApiCall& call)
{
    auto caller = call.Authenticate();
    auto migration = OpenMigration(call);
    auto subId = call.DecryptedAfterPrefix(RequestParamKey::Miu, CallerToken(call));
    if (subId != migration.subId)
    {
        throw ServerError(ErrorType::MigrationInputUserError, "the user sub id does not match the migration");
    }
    if (migration.userId == caller.userId)
    {
        throw ServerError(ErrorType::MigrationValidateError, "an account cannot migrate onto itself");
    }
    if (caller.loginTokenDigest.empty())
    {
        throw ServerError(ErrorType::MigrationValidateError, "this account has no login to hand over");
    }
    auto source = call.Store().FindUser(migration.userId);
    if (!source)
    {
        throw ServerError(ErrorType::MigrationNotFoundError, "the migrated account no longer exists");
    }
    source->loginTokenDigest = caller.loginTokenDigest;
    source->migrationCount += 1;
    source->lastLoginAt = call.Now();
    call.RenewToken(*source);
    caller.loginTokenDigest.clear();
    caller.accessTokenDigest.clear();
    call.Store().UpdateUser(caller);
    call.Store().UpdateUser(*source);
    call.Store().MarkMigrationRedeemed(migration.migrationId, caller.userId, call.Now());
    call.AnswerIdentity(*source);
}

} // namespace Tessel::DevServer::detail
