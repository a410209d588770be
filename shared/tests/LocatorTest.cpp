/*
 * Checks a registry that finds shared objects by the type argument they were registered under.
 * Each test takes the process-wide instance, registers greeters and resolves them, while a scoped
 * log collects the warnings that misses produce. The instance outlives a test, so the fixture
 * destroys it afterwards.
 */
#include "shared/Utility/Locator.h"

#include "engine/Log/TestLogSink.h"

#include <gtest/gtest.h>

using Shared::Utility::Locator;

namespace
{
class IGreeter
{
public:
    virtual ~IGreeter() = default;
};
class Greeter : public IGreeter
{
};

class LocatorTest : public ::testing::Test
{
protected:
    // Without this, a greeter registered by one test could still resolve in the next and break its
    // expected miss.
    void TearDown() override { Locator::Instance()->Destroy(); }
    Engine::ScopedTestLog log;
};
} // namespace

TEST_F(LocatorTest, AMissResolvesEmptyWithAWarningNamingTheTypeArgument)
{
    auto greeter = std::make_shared<Greeter>();
    auto locator = Locator::Instance();

    EXPECT_FALSE(locator->Resolve<IGreeter>());
    locator->Register<IGreeter>(greeter);
    // The object is a Greeter but was registered as IGreeter, so asking for the concrete type
    // still misses.
    EXPECT_FALSE(locator->Resolve<Greeter>());

    EXPECT_EQ(log->Messages(Engine::LogType::Warning),
              (std::vector<std::string>{"Locator : IGreeter not found.", "Locator : Greeter not found."}));
}

TEST_F(LocatorTest, TheObjectRegisteredUnderATypeIsFoundUnderItUntilReplaced)
{
    auto first = std::make_shared<Greeter>();
    auto second = std::make_shared<Greeter>();
    auto locator = Locator::Instance();

    locator->Register<IGreeter>(first);
    locator->Register<Greeter>(second);
    EXPECT_EQ(locator->Resolve<IGreeter>(), first);
    EXPECT_EQ(locator->Resolve<Greeter>(), second);

    locator->Register<IGreeter>(second);
    EXPECT_EQ(locator->Resolve<IGreeter>(), second);
    EXPECT_TRUE(log->Entries().empty());
}
