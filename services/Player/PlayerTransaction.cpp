/*
 * Wraps the store's transaction so that a failed write also brings the cached player data back in
 * line with the database.
 */
#include "services/Player/PlayerTransaction.h"

#include "data/DataModel.h"

namespace Tessel
{

void RunPlayerTransaction(const std::function<void()>& write)
{
    auto& model = DataModel::Instance();
    try
    {
        model.Store().InTransaction(write);
    }
    catch (...)
    {
        // After a nested call fails, the outer transaction is still open, so reading the cache
        // back is left to the outermost call.
        if (!model.Store().IsInTransaction())
        {
            DataModel::PlayerCacheInstance().LoadAll();
        }
        throw;
    }
}

} // namespace Tessel
