#include "shared/Utility/Singleton.h"

#include <gtest/gtest.h>

using Shared::Utility::Singleton;

namespace
{
class Counter : public Singleton<Counter>
{
public:
    int value = 0;

private:
    friend class Singleton<Counter>;
    Counter() = default;
};
} // namespace

TEST(SingletonTest, DestroyLetsGoOfTheInstanceAndTheNextOneIsNew)
{
    auto first = Counter::Instance();
    first->value = 5;
    EXPECT_TRUE(Counter::IsInit());
    EXPECT_EQ(Counter::Instance(), first);

    first->Destroy();
    EXPECT_FALSE(Counter::IsInit());
    auto second = Counter::Instance();

    EXPECT_NE(second, first);
    EXPECT_EQ(second->value, 0);
    EXPECT_EQ(first->value, 5);

    // The old object no longer is the instance: destroying it leaves the new one alone.
    first->Destroy();
    EXPECT_EQ(Counter::Instance(), second);
    second->Destroy();
}
