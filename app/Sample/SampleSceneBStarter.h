#pragma once

#include "app/Sample/SampleContextB.h"
#include "app/SceneStarter.h"

namespace ZQ::SceneLoom::Sample
{

// Starts scene B: asks for the initialise phase and logs the context's name for each of its
// statuses. Opened without a context, it greets nobody (an empty name). Its subscription
// ends with its object.
class SampleSceneBStarter final : public SceneStarter<SampleContextB>
{
protected:
    void Awake() override;
    void Start() override;
};

} // namespace ZQ::SceneLoom::Sample
