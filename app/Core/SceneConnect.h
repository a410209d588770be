#pragma once

#include "app/ContextHolder.h"
#include "app/Core/detail/SceneLoading.h"
#include "app/ISceneConnect.h"
#include "app/LoadSceneFunction.h"

#include "engine/Streams/Disposable.h"
#include "engine/Log/Log.h"
#include "engine/Streams/Observable.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/Core/Unit.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace ZQ::SceneLoom::Core
{

// What a connection waits for before it changes scenes (a closing animation, a fade);
// nothing means it changes at once.
using WaitStream = std::optional<Engine::Observable<Engine::Unit>>;

// A change of screen: waits for the wait stream to complete, mounts the context for the
// target scene's starter, then loads the target as the function says (Move and Change then
// make it active on the first frame on which it is loaded; Change also unloads the scene
// that was active then). An error of the wait stream goes to the exception log and ends the
// connection: nothing is mounted or loaded.
//
// Made with std::make_shared. Connect subscribes with the connection itself, so the caller
// may drop it at once: it lives until its wait and its per-frame check have ended, and its
// destructor ends whatever is left. Main thread only; the check runs in the Update phase.
template <typename TContext>
class SceneConnect : public virtual ISceneConnect, public std::enable_shared_from_this<SceneConnect<TContext>>
{
public:
    SceneConnect(std::string sceneName, LoadSceneFunction function, std::shared_ptr<TContext> context,
                 WaitStream wait = std::nullopt)
        : _targetScene(std::move(sceneName)), _context(std::move(context)), _function(function),
          _wait(wait ? std::move(*wait) : Engine::Observable<Engine::Unit>::Empty())
    {
    }
    ~SceneConnect() override
    {
        _waitDisposable.Dispose();
        _sceneChangeWait.Dispose();
    }

    const std::string& TargetScene() const override { return _targetScene; }

    void Connect() override
    {
        Engine::Log::Info("Connect -> " + TargetScene());
        AfterWait([](SceneConnect& self) { self.DoConnect(); });
    }

protected:
    LoadSceneFunction Function() const { return _function; }

    void MountContext() const
    {
        if (_context)
        {
            ContextHolder<TContext>::Instance()->Mount(_context);
        }
    }

    void DoConnect()
    {
        MountContext();
        const auto& name = TargetScene();
        const bool loaded = Engine::SceneManager::GetSceneByName(name).IsLoaded();
        switch (_function)
        {
        case LoadSceneFunction::Single:
            Engine::Log::Info("DoConnect Single-> " + name);
            detail::TryLoadScene(name, Engine::LoadSceneMode::Single);
            break;
        case LoadSceneFunction::Additive:
            Engine::Log::Info("DoConnect Additive-> " + name);
            detail::TryLoadScene(name, Engine::LoadSceneMode::Additive);
            break;
        case LoadSceneFunction::Move:
        case LoadSceneFunction::Change:
            Engine::Log::Info((_function == LoadSceneFunction::Move ? "DoConnect Move Additive-> "
                                                                    : "DoConnect Change Additive-> ") +
                              name);
            if (!loaded)
            {
                detail::TryLoadScene(name, Engine::LoadSceneMode::Additive);
            }
            ActivateWhenLoaded();
            break;
        }
    }

    // Disposes an earlier wait, then subscribes to the wait stream: its items are ignored, an
    // error is logged, completion runs the step. The stream is handed over to the
    // subscription (a later Connect does not wait again): the connection holding the stream
    // that holds the connection would keep both alive for good when the stream never ends.
    void AfterWait(void (*step)(SceneConnect&))
    {
        _waitDisposable.Dispose();
        auto self = this->shared_from_this();
        auto wait = std::exchange(_wait, Engine::Observable<Engine::Unit>::Empty());
        _waitDisposable = wait.Subscribe([](const Engine::Unit&) {},
                                         [self](std::exception_ptr error)
                                         {
                                             Engine::Log::Exception(error);
                                             self->OnWaitFailed();
                                         },
                                         [self, step] { step(*self); });
    }

    // Runs after a failed wait has been logged: the connection ends there.
    virtual void OnWaitFailed() {}

    // For Move and Change: on the first frame on which the target is loaded, makes it the
    // active scene; Change then unloads `previous`, or the scene active at that moment when
    // none is given (never the target itself).
    void ActivateWhenLoaded(std::optional<Engine::Scene> previous = std::nullopt)
    {
        if (_function != LoadSceneFunction::Move && _function != LoadSceneFunction::Change)
        {
            return;
        }
        _sceneChangeWait.Dispose();
        auto self = this->shared_from_this();
        _sceneChangeWait = detail::WhenSceneLoaded(
            TargetScene(),
            [self, previous](Engine::Scene target)
            {
                const bool change = self->_function == LoadSceneFunction::Change;
                Engine::Log::Info(
                    (change ? "DoConnect Change SetActiveScene-> " : "DoConnect Move SetActiveScene-> ") +
                    self->TargetScene());
                auto leaving = previous ? *previous : Engine::SceneManager::GetActiveScene();
                Engine::SceneManager::SetActiveScene(target);
                if (change && !(leaving == target))
                {
                    detail::TryUnloadScene(leaving);
                }
                self->_sceneChangeWait.Dispose();
            });
    }

    Engine::Disposable _waitDisposable;

private:
    std::string _targetScene;
    std::shared_ptr<TContext> _context;
    LoadSceneFunction _function;
    Engine::Observable<Engine::Unit> _wait;
    Engine::Disposable _sceneChangeWait;
};

} // namespace ZQ::SceneLoom::Core
