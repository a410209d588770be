#pragma once

#include <memory>

namespace ZQ::SceneLoom
{

// A progress report of a start-up phase; the behaviours report 1 when a phase is done.
class IApplicationStartBehaviorStatus
{
public:
    virtual ~IApplicationStartBehaviorStatus() = default;
    virtual float Progress() const = 0;
};

using StartStatus = std::shared_ptr<const IApplicationStartBehaviorStatus>;

} // namespace ZQ::SceneLoom
