#pragma once

#include "app/Core/SceneConnect.h"
#include "app/IPreparableSceneConnect.h"

#include "engine/Scenes/AsyncOperation.h"

#include <memory>
#include <utility>

namespace ZQ::SceneLoom::Core
{

// A connection that starts loading its target ahead (PrecedeLoad, or Connect when that was
// not called) and holds the loaded scene back until its wait stream completes. Then it
// mounts the context (so the target's starter receives it when the scene wakes), lets the
// scene activate, and for Move and Change makes it active on the first frame on which it is
// loaded; Change then unloads the scene that was active when the wait completed. A second
// PrecedeLoad is ignored. When the wait fails, or the connection goes away before it lets
// the scene activate, the held-back load is let go and the engine cancels it, so it never
// holds later scene changes. Made with std::make_shared; main thread only.
template <typename TContext>
class PreparableSceneConnect : public SceneConnect<TContext>, public virtual IPreparableSceneConnect
{
public:
    using SceneConnect<TContext>::SceneConnect;
    ~PreparableSceneConnect() override { this->_waitDisposable.Dispose(); }

    void Connect() override
    {
        if (!_loadOperation)
        {
            PrecedeLoad();
        }
        this->AfterWait([](SceneConnect<TContext>& self)
                        { static_cast<PreparableSceneConnect&>(self).Activate(); });
    }

    void PrecedeLoad() override
    {
        if (std::exchange(_isPreceded, true))
        {
            return;
        }
        Engine::Log::Info("PrecedeLoad -> " + this->TargetScene());
        const auto mode = this->Function() == LoadSceneFunction::Single ? Engine::LoadSceneMode::Single
                                                                        : Engine::LoadSceneMode::Additive;
        _loadOperation = detail::TryLoadScene(this->TargetScene(), mode);
        if (_loadOperation)
        {
            _loadOperation->SetAllowSceneActivation(false);
        }
    }

protected:
    bool IsPreceded() const { return _isPreceded; }

    void OnWaitFailed() override { _loadOperation.reset(); }

private:
    void Activate()
    {
        Engine::Log::Info("Connect  -> " + this->TargetScene());
        this->MountContext();
        if (_loadOperation)
        {
            _loadOperation->SetAllowSceneActivation(true);
        }
        this->ActivateWhenLoaded(Engine::SceneManager::GetActiveScene());
    }

    std::shared_ptr<Engine::AsyncOperation> _loadOperation;
    bool _isPreceded = false;
};

} // namespace ZQ::SceneLoom::Core
