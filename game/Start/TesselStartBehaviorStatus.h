#pragma once

#include "app/IApplicationStartBehaviorStatus.h"

namespace Tessel
{

// The one status each start-up phase reports, just before it completes.
class TesselStartBehaviorStatus final : public ZQ::SceneLoom::IApplicationStartBehaviorStatus
{
public:
    explicit TesselStartBehaviorStatus(float progress) : _progress(progress) {}
    float Progress() const override { return _progress; }

private:
    float _progress;
};

} // namespace Tessel
