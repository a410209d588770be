#pragma once

#include "engine/Animation/AnimationClip.h"
#include "engine/Assets/Asset.h"

#include <string>
#include <vector>

namespace Engine
{

// A state of an animator layer: its name, the clip it plays and its speed multiplier.
struct AnimatorState
{
    std::string name;
    AnimationClip clip;
    float speed = 1;
};

// A layer of named states; its first state is the one a fresh animator starts in.
struct AnimatorControllerLayer
{
    std::string name;
    std::vector<AnimatorState> states;
};

// The state machine an Animator runs: layers of named states, each with a clip. Built in
// code (our animations are code, like our scenes). Main thread only.
class AnimatorController final : public Asset
{
public:
    AnimatorController(std::string name, std::vector<AnimatorControllerLayer> layers)
        : Asset(std::move(name)), _layers(std::move(layers))
    {
    }

    const std::vector<AnimatorControllerLayer>& Layers() const { return _layers; }

    // Every state's clip, layer by layer, in state order.
    std::vector<AnimationClip> AnimationClips() const
    {
        std::vector<AnimationClip> clips;
        for (const auto& layer : _layers)
        {
            for (const auto& state : layer.states)
            {
                clips.push_back(state.clip);
            }
        }
        return clips;
    }

private:
    std::vector<AnimatorControllerLayer> _layers;
};

} // namespace Engine
