#pragma once

#include "delivery/Utility/Singleton.h"

#include "engine/Log/Log.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace Courier
{

// The one logger slot of the library: every message of Courier goes to the logger set here,
// and nothing is logged while it is empty. Main thread only.
class LoggerInstance final : public Utility::Singleton<LoggerInstance>
{
public:
    const std::shared_ptr<Engine::ILogger>& Logger() const { return _logger; }
    void Setup(std::shared_ptr<Engine::ILogger> logger) { _logger = std::move(logger); }

    static void Info(std::string_view message) { Write(Engine::LogType::Log, message); }
    // Builds the message only when a logger is set: for the lines of frequent operations.
    template <typename Build>
    requires std::is_invocable_r_v<std::string, Build&>
    static void Info(Build&& build)
    {
        if (Instance()._logger)
        {
            Write(Engine::LogType::Log, build());
        }
    }
    static void Warning(std::string_view message) { Write(Engine::LogType::Warning, message); }
    static void Error(std::string_view message) { Write(Engine::LogType::Error, message); }

private:
    friend class Utility::Singleton<LoggerInstance>;
    LoggerInstance() = default;
    static void Write(Engine::LogType type, std::string_view message)
    {
        if (const auto& logger = Instance()._logger)
        {
            logger->Write(type, message);
        }
    }

    std::shared_ptr<Engine::ILogger> _logger;
};

} // namespace Courier
