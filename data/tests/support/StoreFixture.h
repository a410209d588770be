#pragma once

#include "data/EntityStore.h"
#include "data/TableMetas.h"
#include "data/tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace Tessel::Testing
{

// A keyed database file in a fresh folder, with the metadata of every table bound.
class StoreFixture : public ::testing::Test
{
protected:
    static constexpr const char* TestKey = "unit-test-key";

    StoreFixture() { metas.BindAll({true}); }

    std::filesystem::path DatabasePath() const { return folder.Path() / "Master.db"; }

    void Open(std::string_view key = TestKey, bool useActionLogging = false)
    {
        store.Open(DatabasePath(), DBConfigProvider(true, useActionLogging, true), key);
    }

    template <class TEntity> const MetaOf<TEntity>& Meta() const { return metas.For<TEntity>(); }

    TempFolder folder;
    TableMetas metas;
    EntityStore store;
};

} // namespace Tessel::Testing
