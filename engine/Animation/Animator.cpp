/*
 * Keeps a state index and a normalised time for each layer of a controller and moves the times on
 * once per frame. Play resolves a name to a hash, Find turns the hash into a layer and state, and
 * Switch writes the entry that Update then advances. The queries read the same entries through
 * CurrentState. The entries are sized when a controller is set, so layer indices are checked
 * against them.
 */
#include "engine/Animation/Animator.h"

#include "engine/Core/Time.h"
#include "engine/Log/Log.h"

#include <cmath>
#include <cstdint>

namespace Engine
{

bool AnimatorStateInfo::IsName(std::string_view name) const
{
    // Compares hashes, not text, so both "Run" and "Base.Run" match the state Run on layer Base.
    const int hash = Animator::StringToHash(name);
    return hash == shortNameHash || hash == fullPathHash;
}

Animator::Animator(std::shared_ptr<AnimatorController> controller)
{
    SetRuntimeAnimatorController(std::move(controller));
}

int Animator::StringToHash(std::string_view name)
{
    std::uint32_t hash = 2166136261u;
    // Bytes are taken as unsigned so that those above 127 do not sign-extend, and the product
    // wraps at 32 bits. The result can be negative: an empty name gives 2166136261, which is
    // -2128831035 as an int.
    for (unsigned char c : name)
    {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller)
{
    _controller = std::move(controller);
    // Every layer goes back to state 0 at time 0, even when the same controller is set again. A
    // null controller leaves no layers.
    _layers.assign(_controller ? _controller->Layers().size() : 0, LayerState{});
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime)
{
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime)
{
    int foundLayer = 0;
    int foundState = 0;
    if (!Find(stateNameHash, layer, foundLayer, foundState))
    {
        Log::Warning(Name() + ": Animator.Play: no state of hash " + std::to_string(stateNameHash));
        return;
    }
    Switch(foundLayer, foundState, normalizedTime);
}

void Animator::Switch(int layer, int state, float normalizedTime)
{
    auto& current = _layers[static_cast<std::size_t>(layer)];
    // This is KeepTime. With state 2 at 0.7, playing state 2 again leaves 0.7, while playing state
    // 1 starts at 0. A finite time restarts even the state already playing.
    if (std::isinf(normalizedTime) && normalizedTime < 0)
    {
        if (current.stateIndex != state)
        {
            current = LayerState{state, 0};
        }
        return;
    }
    current = LayerState{state, normalizedTime};
}

bool Animator::Find(int hash, int layer, int& foundLayer, int& foundState) const
{
    if (!_controller)
    {
        return false;
    }
    const auto& layers = _controller->Layers();
    for (int l = 0; l < static_cast<int>(layers.size()); ++l)
    {
        // A negative layer searches them all, and the lowest layer with a match wins. An index
        // past the end matches nothing, and the output arguments stay untouched.
        if (layer >= 0 && l != layer)
        {
            continue;
        }
        const auto& states = layers[static_cast<std::size_t>(l)].states;
        for (int s = 0; s < static_cast<int>(states.size()); ++s)
        {
            const auto& name = states[static_cast<std::size_t>(s)].name;
            if (StringToHash(name) == hash ||
                StringToHash(layers[static_cast<std::size_t>(l)].name + "." + name) == hash)
            {
                foundLayer = l;
                foundState = s;
                return true;
            }
        }
    }
    return false;
}

const AnimatorState* Animator::CurrentState(int layer) const
{
    if (!_controller || layer < 0 || layer >= LayerCount())
    {
        return nullptr;
    }
    const auto& states = _controller->Layers()[static_cast<std::size_t>(layer)].states;
    const auto index = static_cast<std::size_t>(_layers[static_cast<std::size_t>(layer)].stateIndex);
    // A layer without states has index 0 but nothing to point at, so it gives null.
    return index < states.size() ? &states[index] : nullptr;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const
{
    const auto* state = CurrentState(layer);
    if (!state)
    {
        return {};
    }
    AnimatorStateInfo info;
    info.shortNameHash = StringToHash(state->name);
    info.fullPathHash = StringToHash(GetLayerName(layer) + "." + state->name);
    info.normalizedTime = _layers[static_cast<std::size_t>(layer)].normalizedTime;
    info.speed = state->speed;
    // Uses the size of the speed, so reverse play has a positive length: a 2 second clip at speed
    // -0.5 lasts 4 seconds. Speed 0 would divide by zero and reports the plain clip length. The
    // animator's own speed is not included.
    info.length = state->speed != 0 ? state->clip.length / std::abs(state->speed) : state->clip.length;
    info.loop = state->clip.isLooping;
    return info;
}

bool Animator::HasState(int layer, int stateHash) const
{
    int foundLayer = 0;
    int foundState = 0;
    // The sign check is needed because Find takes a negative layer as a search of all layers.
    return layer >= 0 && Find(stateHash, layer, foundLayer, foundState);
}

std::string Animator::GetLayerName(int layer) const
{
    if (!_controller || layer < 0 || layer >= LayerCount())
    {
        return {};
    }
    return _controller->Layers()[static_cast<std::size_t>(layer)].name;
}

int Animator::GetLayerIndex(std::string_view layerName) const
{
    for (int layer = 0; layer < LayerCount(); ++layer)
    {
        if (GetLayerName(layer) == layerName)
        {
            return layer;
        }
    }
    // Check for this before passing the result to Play, where -1 means any layer.
    return -1;
}

void Animator::Update()
{
    const float delta =
        _updateMode == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    for (int layer = 0; layer < LayerCount(); ++layer)
    {
        const auto* state = CurrentState(layer);
        if (!state)
        {
            continue;
        }
        auto& current = _layers[static_cast<std::size_t>(layer)];
        if (state->clip.length <= 0)
        {
            // A clip without length counts as finished, which also avoids dividing by zero below.
            current.normalizedTime = 1;
            continue;
        }
        // A 0.1 second frame at state speed 2 and animator speed 1 adds 0.4 to a 0.5 second clip.
        // The sum is neither wrapped nor clamped, and a negative speed can take it below 0.
        current.normalizedTime += delta * state->speed * _speed / state->clip.length;
    }
}

} // namespace Engine
