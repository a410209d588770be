#pragma once

#include "engine/Scenes/AsyncOperation.h"
#include "engine/Streams/Disposable.h"
#include "engine/Scenes/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine
{

enum class LoadSceneMode
{
    Single,   // unload every other loaded scene first (not the one kept across loads)
    Additive, // load beside the loaded scenes
};

// Creates the objects of a scene; called with the scene being loaded, and every object
// made with GameObject::Create while it runs goes into that scene.
using SceneBuilder = std::function<void(Scene scene)>;

// The scenes of the current frame loop. Their state belongs to the loop (made on first use,
// torn down with the loop: every object then gets its OnDestroy), so each loop, and each
// test, starts with no scenes and an empty build list.
//
// Loads and unloads take effect in the SceneChange phase of the frame they were asked in,
// one after the other in the order asked (those asked during that phase wait for the next
// frame). A Single load first unloads the other scenes, then builds the new scene, makes it
// active and wakes its objects; an Additive load leaves the active scene as it is, unless
// there was none. Unloading destroys the scene's objects (OnDestroy runs) and then calls the
// scene-unloaded handlers. The scene kept across loads (see DontDestroyOnLoad) is never
// unloaded and never active. Main thread only.
class SceneManager
{
public:
    // Adds a scene to the build list. The path is a name or a file-like path
    // ("Scenes/OutGame_Title.scene"); the scene's name is its last part without extension.
    // Throws std::logic_error for a name already in the list.
    static void RegisterScene(std::string path, SceneBuilder builder);
    static int SceneCountInBuildSettings();
    // The registered path at the index, or "" when there is none.
    static std::string GetScenePathByBuildIndex(int index);

    // The loaded scene of that build index or name, or an invalid scene.
    static Scene GetSceneByBuildIndex(int index);
    static Scene GetSceneByName(std::string_view name);
    // The loaded scenes in load order, without the one kept across loads.
    static int SceneCount();
    static Scene GetSceneAt(int index);

    // Starts loading a scene of the build list. A name that is not in it is logged as an
    // error and throws std::invalid_argument.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Starts unloading a loaded scene. A name or scene that is not loaded is logged as an
    // error and throws std::invalid_argument.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const Scene& scene);

    // Makes an empty scene at once (not in the build list). It becomes active only when no
    // scene is. Throws std::logic_error when a loaded scene already has the name.
    static Scene CreateScene(std::string name);

    // The scene new objects go to; invalid when no scene is loaded.
    static Scene GetActiveScene();
    // False (and nothing changes) when the scene is not loaded or is the one kept across loads.
    static bool SetActiveScene(const Scene& scene);

    // Calls the handler after each scene is unloaded (its objects already destroyed), with
    // that scene, until disposed. Handlers run in the order added.
    static Disposable AddSceneUnloaded(std::function<void(Scene)> handler);
};

} // namespace Engine
