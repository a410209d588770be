#pragma once

#include "engine/Animation/AnimatorController.h"
#include "engine/Scenes/Component.h"

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

// Which frame time an animator advances on.
enum class AnimatorUpdateMode
{
    Normal,       // scaled time: a time scale of 0 pauses it
    UnscaledTime, // real frame time: it keeps running while the game is paused
};

// The state a layer plays. The normalised time is 0 at the start and 1 at the end of the
// clip; it goes on growing past 1 (its whole part counts the loops of a looping clip).
struct AnimatorStateInfo
{
    int fullPathHash = 0;  // hash of "<layer name>.<state name>"
    int shortNameHash = 0; // hash of the state name
    float normalizedTime = 0;
    float length = 0; // seconds, the clip's length divided by the state's speed
    float speed = 1;
    bool loop = false;

    bool IsName(std::string_view name) const;
};

// Plays the states of an AnimatorController, one current state per layer. Every layer
// starts in its first state at normalised time 0. Play switches a layer at once; the time
// advances in the component's Update by the frame's delta (scaled or unscaled, see the update
// mode) × the state's speed × the animator's speed ÷ the clip length. Without a controller
// it has no layers and reports empty state infos. Main thread only.
class Animator : public Component
{
public:
    static constexpr float KeepTime = -std::numeric_limits<float>::infinity();

    explicit Animator(std::shared_ptr<AnimatorController> controller = nullptr);

    // A stable 32-bit hash (FNV-1a) of a name, as states are identified by.
    static int StringToHash(std::string_view name);

    const std::shared_ptr<AnimatorController>& RuntimeAnimatorController() const { return _controller; }
    void SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller);

    // Plays the state, found by name or hash (of the short name or the full path) on the layer
    // (-1: the first layer that has it), from the normalised time. KeepTime keeps the time when
    // the state already plays and starts at 0 otherwise. An unknown state logs a warning and
    // changes nothing.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = KeepTime);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = KeepTime);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool HasState(int layer, int stateHash) const;
    int LayerCount() const { return static_cast<int>(_layers.size()); }
    std::string GetLayerName(int layer) const;
    // The index of the named layer, or -1.
    int GetLayerIndex(std::string_view layerName) const;

    AnimatorUpdateMode UpdateMode() const { return _updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { _updateMode = mode; }
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

protected:
    void Update() override;

private:
    struct LayerState
    {
        int stateIndex = 0;
        float normalizedTime = 0;
    };
    const AnimatorState* CurrentState(int layer) const;
    // The layer and state index of the hash, or false.
    bool Find(int hash, int layer, int& foundLayer, int& foundState) const;
    void Switch(int layer, int state, float normalizedTime);

    std::shared_ptr<AnimatorController> _controller;
    std::vector<LayerState> _layers;
    AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;
    float _speed = 1;
};

} // namespace Engine
