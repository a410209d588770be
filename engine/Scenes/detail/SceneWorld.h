#pragma once

#include "engine/Scenes/AsyncOperation.h"
#include "engine/Streams/Disposable.h"
#include "engine/Core/HookList.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/Scenes/detail/ComponentRunner.h"
#include "engine/Scenes/detail/SceneData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Component;
class FrameLoop;
class Object;
} // namespace Engine

namespace Engine::detail
{

// The scenes, objects and components of one frame loop: the state behind SceneManager,
// GameObject and Application. Made by FrameLoop::Service on first use; hooks itself into the
// loop's Update, LateUpdate and SceneChange phases. When the loop ends it unloads every scene
// without unloaded events, first of all, so that OnDestroy handlers can still use the loop.
class SceneWorld
{
public:
    explicit SceneWorld(FrameLoop& loop);
    ~SceneWorld();
    SceneWorld(const SceneWorld&) = delete;
    SceneWorld& operator=(const SceneWorld&) = delete;

    static SceneWorld& Current();

    void RegisterScene(std::string path, SceneBuilder builder);
    int BuildCount() const { return static_cast<int>(_buildList.size()); }
    std::string BuildPath(int index) const;

    // Loaded scenes in load order, the one kept across loads included.
    const std::vector<std::shared_ptr<SceneData>>& Scenes() const { return _scenes; }
    std::shared_ptr<SceneData> FindLoaded(std::string_view name) const;
    const std::shared_ptr<SceneData>& Active() const { return _active; }
    bool SetActive(const std::shared_ptr<SceneData>& scene);
    // Where GameObject::Create puts a new root: the scene being loaded, else the active one.
    std::shared_ptr<SceneData> CreationScene(std::string_view objectName) const;
    std::shared_ptr<SceneData> CreateScene(std::string name);
    // The scene kept across loads, made on first use; KeptScene() is empty until then.
    const std::shared_ptr<SceneData>& EnsureKeptScene();
    const std::shared_ptr<SceneData>& KeptScene() const { return _kept; }

    std::shared_ptr<AsyncOperation> RequestLoad(std::string_view name, LoadSceneMode mode);
    // The name is for the error when the scene is not loaded.
    std::shared_ptr<AsyncOperation> RequestUnload(std::shared_ptr<SceneData> scene, std::string_view name);
    Disposable AddSceneUnloaded(std::function<void(Scene)> handler);

    std::uint64_t NextObjectSerial() { return ++_lastObjectSerial; }
    void ScheduleDestroy(std::shared_ptr<Object> object);
    ComponentRunner& Runner() { return _runner; }

    bool IsPaused() const { return _paused; }
    void SetPaused(bool paused);
    Disposable AddPauseListener(std::function<void(bool)> listener);
    Disposable AddQuitListener(std::function<void()> listener);

private:
    struct BuildEntry
    {
        std::string name;
        std::string path;
        SceneBuilder builder;
    };
    struct PendingOperation
    {
        std::shared_ptr<AsyncOperation> operation;
        int buildIndex = -1; // a load of this build entry, or
        LoadSceneMode mode = LoadSceneMode::Single;
        std::shared_ptr<SceneData> unload; // an unload of this scene
        // A load belongs to the scene active when it was asked for: a held-back load is let go
        // once a later change replaces that scene.
        std::shared_ptr<SceneData> requester;
    };

    void RunSceneChange();
    void DrainDestroys();
    // False when the operation is a load held back; later are the operations queued behind it.
    bool Run(const PendingOperation& pending, std::span<const PendingOperation> later);
    // Whether the held-back load's scene has gone, or one of the later operations replaces it.
    bool IsRequesterLeaving(const PendingOperation& held, std::span<const PendingOperation> later) const;
    void Load(int buildIndex, LoadSceneMode mode);
    void Unload(std::shared_ptr<SceneData> scene, bool notify);
    void NotifyQuitOnce();
    void Shutdown();

    FrameLoop& _loop;
    std::vector<BuildEntry> _buildList;
    std::vector<std::shared_ptr<SceneData>> _scenes;
    std::shared_ptr<SceneData> _active;
    std::shared_ptr<SceneData> _kept;
    std::shared_ptr<SceneData> _building;
    std::vector<PendingOperation> _operations;
    std::vector<std::shared_ptr<Object>> _destroyQueue;
    std::uint64_t _lastObjectSerial = 0;
    ComponentRunner _runner;

    HookList _unloadedHandlers;
    Scene _unloadedScene;
    HookList _pauseListeners;
    HookList _quitListeners;
    bool _paused = false;
    bool _quitNotified = false;

    Disposable _updateHook;
    Disposable _lateUpdateHook;
    Disposable _sceneChangeHook;
    Disposable _endingHook;
};

} // namespace Engine::detail
