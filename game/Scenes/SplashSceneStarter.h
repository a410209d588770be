#pragma once

#include "game/Scenes/ISceneStartReport.h"
#include "game/Scenes/TesselSceneStarter.h"
#include "game/Scenes/TitleContext.h"

namespace Tessel
{

// The splash scene's starter: asks for the launch phase when its object starts and, once it
// has completed, opens the title scene. It has no content of its own; a failed launch is
// kept as its failure.
class SplashSceneStarter final : public TesselSceneStarter<TitleContext>, public ISceneStartReport
{
public:
    bool IsContentBuilt() const override { return false; }
    std::exception_ptr Failure() const override { return _failure; }

protected:
    void Start() override;

private:
    std::exception_ptr _failure;
};

} // namespace Tessel
