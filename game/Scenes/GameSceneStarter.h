#pragma once

#include "game/Scenes/ISceneStartReport.h"
#include "game/Scenes/SceneStartFailure.h"
#include "game/Scenes/TesselSceneStarter.h"
#include "game/Start/ContentStartCheck.h"
#include "game/Start/TesselApplicationStarter.h"

#include "engine/Log/Log.h"
#include "engine/Scenes/GameObject.h"
#include "engine/Tasks/RunningTask.h"

#include <functional>
#include <memory>

namespace Tessel
{

// The starter of every scene but splash and title: when its object starts it asks for the
// initialise phase (launch first when needed) and, once that has completed, builds the scene's
// content, after bringing the downloaded content up to date when the game started in this scene
// (ContentStartCheck). A failure of either is written to the error log, shown in the error
// popup (whose retry reloads the title) and reported, and the content is not built. A starter
// opened without a context fills in a default one. Main thread only.
template <typename TContext>
class GameSceneStarter : public TesselSceneStarter<TContext>, public ISceneStartReport
{
public:
    using BuildContent =
        std::function<void(Engine::GameObject& root, const std::shared_ptr<TContext>& context)>;

    explicit GameSceneStarter(BuildContent buildContent) : _buildContent(std::move(buildContent)) {}

    bool IsContentBuilt() const override { return _isContentBuilt; }
    std::exception_ptr Failure() const override { return _failure; }

protected:
    void Awake() override
    {
        TesselSceneStarter<TContext>::Awake();
        if (!this->HasContext())
        {
            this->SetContext(std::make_shared<TContext>());
        }
    }

    void Start() override
    {
        Engine::AddTo(TesselApplicationStarter::Starter::Instance()->Initialize().Subscribe(
                          [](const ZQ::SceneLoom::StartStatus&) {},
                          [this](std::exception_ptr error) { Fail(error); },
                          [this]
                          {
                              if (ContentStartCheck::IsDone())
                              {
                                  Build();
                                  return;
                              }
                              _contentCheck = std::make_unique<Engine::RunningTask<void>>(
                                  Engine::StartTask(ContentStartCheck::Run()));
                          }),
                      *this->GameObject());
    }

    void Update() override
    {
        if (!_contentCheck || !_contentCheck->IsDone())
        {
            return;
        }
        auto check = std::move(_contentCheck);
        if (check->IsFaulted())
        {
            Fail(check->Error());
            return;
        }
        Build();
    }

private:
    void Build()
    {
        _isContentBuilt = true;
        _buildContent(*this->GameObject(), this->Context());
    }

    void Fail(std::exception_ptr error)
    {
        _failure = error;
        Engine::Log::Error(Engine::DescribeException(error));
        SceneStartFailure::Show(error);
    }

    BuildContent _buildContent;
    std::unique_ptr<Engine::RunningTask<void>> _contentCheck;
    bool _isContentBuilt = false;
    std::exception_ptr _failure;
};

} // namespace Tessel
