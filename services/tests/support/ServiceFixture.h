#pragma once

#include "data/DataModel.h"
#include "data/tests/support/TempFolder.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Log/TestLogSink.h"
#include "services/ActionLog/ActionLogService.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Tessel::Testing
{

// One action log as the services reported it.
struct SentActionLog
{
    ActionLogType Type;
    std::vector<std::string> Params;
    bool operator==(const SentActionLog&) const = default;
};

// The process-wide data model on a fresh database with the sample master data of content/master
// imported, the player cache loaded, the service clock fixed at Now, and the action logs recorded
// instead of sent. Restart() stands for a new start of the program on the same data folder.
class ServiceFixture : public ::testing::Test
{
protected:
    // 2026-01-01 00:00:00 UTC.
    static constexpr std::int64_t Now = 1767225600;

    ServiceFixture();
    ~ServiceFixture() override;

    // Closes the database, forgets every cache and connects and loads again.
    void Restart();

    // Makes the master table hold exactly the rows and reloads the master caches.
    template <class TEntity> void Put(std::vector<TEntity> rows)
    {
        Write(std::move(rows));
        LoadMasterCaches();
    }

    // Makes the master table hold exactly the rows, leaving the caches as they are.
    template <class TEntity> void Write(std::vector<TEntity> rows)
    {
        for (std::size_t i = 0; i < rows.size(); ++i)
        {
            rows[i].PrimaryIndex = static_cast<std::int32_t>(i + 1);
        }
        auto& model = DataModel::Instance();
        model.Store().ReplaceAll(model.Metas().For<TEntity>(), std::span<const TEntity>(rows),
                                 ReplaceMode::SafeBatch);
    }

    // Sets the master parameter (adding its row when missing).
    void SetParameter(const std::string& keyword, float number);

    void LoadMasterCaches();

    TempFolder folder;
    Engine::FrameLoop loop;
    Engine::ScopedTestLog log;
    std::vector<SentActionLog> sent;
};

} // namespace Tessel::Testing
