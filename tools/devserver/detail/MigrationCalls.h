#pragma once

#include "tools/devserver/detail/ApiCall.h"

namespace Tessel::DevServer::detail
{

// Moving an account to another device. The old device issues a migration id; the new
// device looks it up and redeems it with the account's displayable id as the sub id. On
// redemption the new device's login token becomes the account's, so the old device can no
// longer log in, and the new device's own fresh account is left without a login.
class MigrationCalls
{
public:
    // Issues a new migration id; an earlier open one of the same account stops working.
    static void PutMigrateData(ApiCall& call);
    // 5031 when the id is unknown or already redeemed.
    static void FetchMigrateData(ApiCall& call);
    // 5031 as above, 5032 when the sub id does not match, 5033 when the caller is the
    // migrated account itself or has no login to hand over.
    static void DoDataMigration(ApiCall& call);
};

} // namespace Tessel::DevServer::detail
