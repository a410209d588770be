#pragma once

#include <functional>

namespace Tessel
{

// Runs the writes of one player action (changes to the player cache, each saved) in one database
// transaction. When a write throws, the transaction is rolled back, the player cache is read
// back from the database so that it shows what is stored, and the failure is rethrown.
void RunPlayerTransaction(const std::function<void()>& write);

} // namespace Tessel
