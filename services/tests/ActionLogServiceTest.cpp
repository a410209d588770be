/*
 * Checks that action log reports run as tasks on the fixture's loop, and that a sender that throws
 * is counted and logged instead of raising to the caller.
 */
#include "services/ActionLog/ActionLogService.h"

#include "engine/Tasks/Waits.h"
#include "services/tests/support/ServiceFixture.h"

using namespace Tessel;

namespace
{
class ActionLogServiceTest : public Testing::ServiceFixture
{
};
} // namespace

TEST_F(ActionLogServiceTest, ReportsRunOnTheLoopAndAFailedOneIsLoggedNotRaised)
{
    ActionLogService::SetSender(
        [](ActionLogType type, std::vector<std::string>) -> Engine::Task<void>
        {
            // Suspending for a frame keeps both reports pending after Send returns; without it the
            // count of 2 could not be seen.
            co_await Engine::NextFrame();
            if (type == ActionLogType::UseItem)
            {
                throw std::runtime_error("connection refused");
            }
        });
    // Compared as a difference, because the count may already hold earlier failures.
    const int failedBefore = ActionLogService::FailedCount();
    ActionLogService::Send(ActionLogType::GrantItem, {"1"});
    ActionLogService::Send(ActionLogType::UseItem, {"2"});
    EXPECT_EQ(ActionLogService::PendingCount(), 2);
    EXPECT_TRUE(loop.RunUntil([] { return ActionLogService::PendingCount() == 0; }, 10));
    EXPECT_EQ(ActionLogService::FailedCount() - failedBefore, 1);
    EXPECT_TRUE(
        log->Contains(Engine::LogType::Error, "action log use_item was not delivered: connection refused"));
}
