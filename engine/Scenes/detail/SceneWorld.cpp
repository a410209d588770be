#include "engine/Scenes/detail/SceneWorld.h"

#include "engine/Scenes/Component.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Scenes/GameObject.h"
#include "engine/Log/Log.h"
#include "engine/Core/detail/GuardedCall.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

namespace Engine::detail
{

namespace
{
constexpr std::string_view KeptSceneName = "DontDestroyOnLoad";

// "Scenes/OutGame_Title.scene" -> "OutGame_Title".
std::string SceneNameOfPath(std::string_view path)
{
    auto slash = path.rfind('/');
    auto file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    auto dot = file.rfind('.');
    return std::string(dot == std::string_view::npos ? file : file.substr(0, dot));
}

[[noreturn]] void Fail(const std::string& message)
{
    Log::Error(message);
    throw std::invalid_argument(message);
}
} // namespace

SceneWorld::SceneWorld(FrameLoop& loop) : _loop(loop)
{
    _updateHook = loop.AddHook(FramePhase::Update, [this] { _runner.RunUpdate(); });
    _lateUpdateHook = loop.AddHook(FramePhase::LateUpdate, [this] { _runner.RunLateUpdate(); });
    _sceneChangeHook = loop.AddHook(FramePhase::SceneChange, [this] { RunSceneChange(); });
    _endingHook = loop.AddEndingHook([this] { Shutdown(); });
}

SceneWorld::~SceneWorld()
{
    Shutdown();
    _updateHook.Dispose();
    _lateUpdateHook.Dispose();
    _sceneChangeHook.Dispose();
    _endingHook.Dispose();
}

void SceneWorld::Shutdown()
{
    NotifyQuitOnce();
    _operations.clear();
    while (!_scenes.empty())
    {
        Unload(_scenes.front(), false);
    }
    _destroyQueue.clear();
}

SceneWorld& SceneWorld::Current()
{
    return FrameLoop::Current().Service<SceneWorld>();
}

void SceneWorld::RegisterScene(std::string path, SceneBuilder builder)
{
    auto name = SceneNameOfPath(path);
    if (std::any_of(_buildList.begin(), _buildList.end(),
                    [&](const BuildEntry& e) { return e.name == name; }))
    {
        throw std::logic_error(fmt::format("SceneManager: a scene named \"{}\" is already registered", name));
    }
    _buildList.push_back(BuildEntry{std::move(name), std::move(path), std::move(builder)});
}

std::string SceneWorld::BuildPath(int index) const
{
    return index >= 0 && index < BuildCount() ? _buildList[index].path : std::string();
}

std::shared_ptr<SceneData> SceneWorld::FindLoaded(std::string_view name) const
{
    for (const auto& scene : _scenes)
    {
        if (scene != _kept && scene->name == name)
        {
            return scene;
        }
    }
    return nullptr;
}

bool SceneWorld::SetActive(const std::shared_ptr<SceneData>& scene)
{
    if (!scene || !scene->isLoaded || scene == _kept)
    {
        return false;
    }
    _active = scene;
    return true;
}

std::shared_ptr<SceneData> SceneWorld::CreationScene(std::string_view objectName) const
{
    auto scene = _building ? _building : _active;
    if (!scene)
    {
        throw std::logic_error(fmt::format("GameObject: no scene is loaded to create \"{}\" in", objectName));
    }
    return scene;
}

std::shared_ptr<SceneData> SceneWorld::CreateScene(std::string name)
{
    if (FindLoaded(name))
    {
        throw std::logic_error(fmt::format("SceneManager: a scene named \"{}\" is already loaded", name));
    }
    auto scene = std::make_shared<SceneData>();
    scene->name = std::move(name);
    scene->isLoaded = true;
    _scenes.push_back(scene);
    if (!_active)
    {
        _active = scene;
    }
    return scene;
}

const std::shared_ptr<SceneData>& SceneWorld::EnsureKeptScene()
{
    if (!_kept)
    {
        _kept = std::make_shared<SceneData>();
        _kept->name = KeptSceneName;
        _kept->isLoaded = true;
        _scenes.push_back(_kept);
    }
    return _kept;
}

std::shared_ptr<AsyncOperation> SceneWorld::RequestLoad(std::string_view name, LoadSceneMode mode)
{
    auto entry = std::find_if(_buildList.begin(), _buildList.end(),
                              [&](const BuildEntry& e) { return e.name == name; });
    if (entry == _buildList.end())
    {
        Fail(fmt::format("SceneManager: cannot load \"{}\": no scene of that name is in the build list",
                         name));
    }
    std::shared_ptr<AsyncOperation> operation(new AsyncOperation());
    _operations.push_back(
        PendingOperation{operation, static_cast<int>(entry - _buildList.begin()), mode, nullptr, _active});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneWorld::RequestUnload(std::shared_ptr<SceneData> scene,
                                                          std::string_view name)
{
    if (!scene || !scene->isLoaded || scene == _kept)
    {
        Fail(fmt::format("SceneManager: cannot unload \"{}\": it is not a loaded scene", name));
    }
    std::shared_ptr<AsyncOperation> operation(new AsyncOperation());
    _operations.push_back(PendingOperation{operation, -1, LoadSceneMode::Single, std::move(scene), nullptr});
    return operation;
}

Disposable SceneWorld::AddSceneUnloaded(std::function<void(Scene)> handler)
{
    return _unloadedHandlers.Add([this, handler = std::move(handler)] { handler(_unloadedScene); });
}

void SceneWorld::ScheduleDestroy(std::shared_ptr<Object> object)
{
    _destroyQueue.push_back(std::move(object));
}

void SceneWorld::SetPaused(bool paused)
{
    if (_paused == paused)
    {
        return;
    }
    _paused = paused;
    _runner.ForEachLive([paused](Component& component) { component.OnApplicationPause(paused); });
    _pauseListeners.Run();
}

Disposable SceneWorld::AddPauseListener(std::function<void(bool)> listener)
{
    return _pauseListeners.Add([this, listener = std::move(listener)] { listener(_paused); });
}

Disposable SceneWorld::AddQuitListener(std::function<void()> listener)
{
    return _quitListeners.Add(std::move(listener));
}

void SceneWorld::RunSceneChange()
{
    DrainDestroys();
    // Operations asked for from here on wait for the next frame.
    auto operations = std::move(_operations);
    _operations.clear();
    std::size_t done = 0;
    while (done < operations.size() &&
           Run(operations[done], std::span<const PendingOperation>(operations).subspan(done + 1)))
    {
        ++done;
        DrainDestroys();
    }
    if (done < operations.size())
    {
        // A held-back load keeps its place ahead of what was asked for meanwhile.
        operations.erase(operations.begin(), operations.begin() + static_cast<std::ptrdiff_t>(done));
        std::move(_operations.begin(), _operations.end(), std::back_inserter(operations));
        _operations = std::move(operations);
    }
    NotifyQuitOnce();
}

void SceneWorld::DrainDestroys()
{
    // Destroys asked for by OnDestroy handlers are drained in the same pass.
    while (!_destroyQueue.empty())
    {
        auto queue = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (const auto& object : queue)
        {
            if (object->IsDestroyed())
            {
                continue;
            }
            if (auto gameObject = std::dynamic_pointer_cast<GameObject>(object))
            {
                gameObject->DestroyNow();
            }
            else if (auto component = std::dynamic_pointer_cast<Component>(object))
            {
                if (component->_owner)
                {
                    component->_owner->RemoveComponent(*component);
                }
                else
                {
                    component->DestroyNow();
                }
            }
        }
    }
}

bool SceneWorld::Run(const PendingOperation& pending, std::span<const PendingOperation> later)
{
    if (pending.unload)
    {
        if (!pending.unload->isUnloaded)
        {
            Unload(pending.unload, true);
        }
    }
    else
    {
        if (!pending.operation->AllowSceneActivation())
        {
            if (pending.operation.use_count() == 1)
            {
                // Nobody can allow it any more: waiting for it would hold every later change.
                Log::Warning("load of scene " + _buildList[pending.buildIndex].name +
                             " held back with no owner left is cancelled");
                return true;
            }
            if (IsRequesterLeaving(pending, later))
            {
                // Its owner lives in that scene and goes with it: the change must not wait for it.
                Log::Warning("load of scene " + _buildList[pending.buildIndex].name +
                             " held back by the leaving scene " + pending.requester->name + " is cancelled");
                return true;
            }
            pending.operation->Hold();
            return false;
        }
        Load(pending.buildIndex, pending.mode);
    }
    pending.operation->Complete();
    return true;
}

bool SceneWorld::IsRequesterLeaving(const PendingOperation& held,
                                    std::span<const PendingOperation> later) const
{
    const auto& requester = held.requester;
    if (!requester || requester == _kept)
    {
        return false;
    }
    if (requester->isUnloaded)
    {
        return true;
    }
    return std::any_of(later.begin(), later.end(),
                       [&](const PendingOperation& next) {
                           return next.unload ? next.unload == requester : next.mode == LoadSceneMode::Single;
                       });
}

void SceneWorld::Load(int buildIndex, LoadSceneMode mode)
{
    if (mode == LoadSceneMode::Single)
    {
        auto scenes = _scenes;
        for (const auto& scene : scenes)
        {
            if (scene != _kept)
            {
                Unload(scene, true);
            }
        }
    }
    auto scene = std::make_shared<SceneData>();
    scene->name = _buildList[buildIndex].name;
    scene->path = _buildList[buildIndex].path;
    scene->buildIndex = buildIndex;
    auto builder = _buildList[buildIndex].builder;

    _building = scene;
    GuardedCall([&] { builder(Scene(scene)); });
    scene->isLoaded = true;
    _scenes.push_back(scene);
    if (mode == LoadSceneMode::Single || !_active)
    {
        _active = scene;
    }
    // Every object is built before the first Awake; objects made by an Awake wake at once.
    for (auto* object : scene->Objects())
    {
        object->WakeComponents();
    }
    _building = nullptr;
}

void SceneWorld::Unload(std::shared_ptr<SceneData> scene, bool notify)
{
    std::erase(_scenes, scene);
    if (_kept == scene)
    {
        _kept = nullptr;
    }
    if (_active == scene)
    {
        auto next =
            std::find_if(_scenes.begin(), _scenes.end(), [this](const auto& s) { return s != _kept; });
        _active = next == _scenes.end() ? nullptr : *next;
    }
    scene->isLoaded = false;
    for (const auto& root : scene->Roots())
    {
        root->DestroyTree();
    }
    scene->Clear();
    scene->isUnloaded = true;
    if (notify)
    {
        _unloadedScene = Scene(scene);
        _unloadedHandlers.Run();
        _unloadedScene = Scene();
    }
}

void SceneWorld::NotifyQuitOnce()
{
    if (_quitNotified || !_loop.IsQuitRequested())
    {
        return;
    }
    _quitNotified = true;
    _runner.ForEachLive([](Component& component) { component.OnApplicationQuit(); });
    _quitListeners.Run();
}

} // namespace Engine::detail
