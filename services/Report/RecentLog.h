#pragma once

#include "engine/Log/Log.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Tessel
{

// Keeps the last lines of the engine log for the debug menu and problem reports, and passes
// every entry on to the logger that was installed before it. Each line is "[Type] message", cut
// to MaxLineBytes. Install() is idempotent. Same thread and order as Engine::Log.
class RecentLog final : public Engine::ILogger
{
public:
    static constexpr std::size_t Kept = 200;
    static constexpr std::size_t MaxLineBytes = 2000;

    // Installs the process's recent log in the engine log when it is not installed yet.
    static void Install();
    // The kept lines, oldest first (empty before Install), at most count of the newest.
    static std::vector<std::string> Lines(std::size_t count = Kept);

    void Write(Engine::LogType type, std::string_view message) override;

private:
    static std::shared_ptr<RecentLog>& Current();
    std::shared_ptr<Engine::ILogger> _next;
    std::deque<std::string> _lines;
};

} // namespace Tessel
