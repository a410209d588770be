/*
 * Checks that a type's id gives readable full and short names, works as an unordered_map key, and
 * is what an object reports for its own class even through a base reference.
 */
#include "engine/Core/TypeId.h"

#include "engine/Scenes/Object.h"

#include <gtest/gtest.h>

#include <unordered_map>

using namespace Engine;

namespace Tessel::Sample
{
struct Context
{
};
template <typename T> struct Holder
{
};
} // namespace Tessel::Sample

namespace
{
struct Hidden
{
};

class Asset : public Object
{
};
class Texture : public Asset
{
};
} // namespace

TEST(TypeIdTest, NamesAreReadableAndSimpleNamesDropTheNamespaces)
{
    struct Case
    {
        TypeId type;
        std::string name;
        std::string simpleName;
    };
    // Only the qualifiers before the outer name are dropped: Holder<Tessel::Sample::Context> keeps
    // the namespaces inside its angle brackets.
    const Case cases[] = {
        {TypeId::Of<Tessel::Sample::Context>(), "Tessel::Sample::Context", "Context"},
        {TypeId::Of<Tessel::Sample::Holder<Tessel::Sample::Context>>(),
         "Tessel::Sample::Holder<Tessel::Sample::Context>", "Holder<Tessel::Sample::Context>"},
        {TypeId::Of<Hidden>(), "(anonymous namespace)::Hidden", "Hidden"},
        {TypeId::Of<int>(), "int", "int"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.type.Name(), c.name);
        EXPECT_EQ(c.type.SimpleName(), c.simpleName);
    }
}

TEST(TypeIdTest, KeysTablesAndNamesAnObjectByItsOwnType)
{
    std::unordered_map<TypeId, int> table{{TypeId::Of<Hidden>(), 1}, {TypeId::Of<Texture>(), 2}};
    EXPECT_EQ(table.at(TypeId::Of<Hidden>()), 1);
    EXPECT_FALSE(TypeId::Of<Asset>() == TypeId::Of<Texture>());

    auto texture = std::make_shared<Texture>();
    // The id is asked for through const Object&, so it has to come from the object's dynamic type;
    // a static one would not equal Texture's.
    const Object& asObject = *texture;
    EXPECT_EQ(asObject.GetTypeId(), TypeId::Of<Texture>());
    EXPECT_EQ(table.at(asObject.GetTypeId()), 2);
}
