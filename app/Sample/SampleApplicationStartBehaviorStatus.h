#pragma once

#include "app/IApplicationStartBehaviorStatus.h"

namespace ZQ::SceneLoom::Sample
{

class SampleApplicationStartBehaviorStatus final : public IApplicationStartBehaviorStatus
{
public:
    explicit SampleApplicationStartBehaviorStatus(float progress) : _progress(progress) {}
    float Progress() const override { return _progress; }

private:
    float _progress;
};

} // namespace ZQ::SceneLoom::Sample
