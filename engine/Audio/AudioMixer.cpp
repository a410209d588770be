/*
 * Builds a tree of mixer groups and routes named parameters to a group's volume or pitch. FromJson
 * turns the text into descriptions, and the constructor resolves and checks them, so mixers built
 * directly follow the same rules. After that SetFloat and GetFloat look up the parameter first and
 * its group second. Gain and PitchFactor are worked out on each call by walking up the parents, so
 * a change to a group reaches its descendants at once.
 */
#include "engine/Audio/AudioMixer.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

namespace Engine
{

float AudioMixerGroup::Gain() const
{
    // Decibels add up along the tree while gains multiply: a group at -20 dB under a parent at -20
    // dB gives 0.1 * 0.1 = 0.01.
    const float own = std::pow(10.0f, _volumeDecibels / 20.0f);
    return _parent ? own * _parent->Gain() : own;
}

float AudioMixerGroup::PitchFactor() const
{
    // Percentages multiply too: 50 under a parent at 200 gives 0.5 * 2 = 1.
    const float own = _pitchPercent / 100.0f;
    return _parent ? own * _parent->PitchFactor() : own;
}

AudioMixer::AudioMixer(std::string name, const std::vector<GroupDescription>& groups,
                       std::vector<ExposedParameter> parameters)
    : Asset(std::move(name)), _parameters(std::move(parameters))
{
    if (groups.size() > MaxGroups || _parameters.size() > MaxParameters)
    {
        throw std::invalid_argument(fmt::format("AudioMixer {}: more than {} groups or {} parameters", Name(),
                                                MaxGroups, MaxParameters));
    }
    for (const auto& group : groups)
    {
        std::shared_ptr<AudioMixerGroup> parent;
        // FindGroup sees just the groups created so far, so a parent must come earlier in the
        // list. This also rules out cycles, which would make the recursion in Gain and Path
        // endless.
        if (!group.parent.empty() && !(parent = FindGroup(group.parent)))
        {
            throw std::invalid_argument(
                fmt::format("AudioMixer {}: the parent \"{}\" of \"{}\" is not named before it", Name(),
                            group.parent, group.name));
        }
        _groups.push_back(std::make_shared<AudioMixerGroup>(group.name, parent));
    }
    for (const auto& parameter : _parameters)
    {
        // Checking here lets SetFloat and GetFloat use the group they find without a null test.
        if (!FindGroup(parameter.group))
        {
            throw std::invalid_argument(
                fmt::format("AudioMixer {}: the parameter \"{}\" names no group \"{}\"", Name(),
                            parameter.name, parameter.group));
        }
    }
}

std::shared_ptr<AudioMixer> AudioMixer::FromJson(std::string name, std::string_view json)
{
    try
    {
        const auto document = nlohmann::json::parse(json);
        std::vector<GroupDescription> groups;
        for (const auto& group : document.at("groups"))
        {
            groups.push_back({group.at("name").get<std::string>(), group.value("parent", std::string())});
            // Stops one past the limit, which bounds the list yet still lets the constructor see
            // the excess and throw.
            if (groups.size() > MaxGroups)
            {
                break;
            }
        }
        std::vector<ExposedParameter> parameters;
        for (const auto& parameter : document.value("exposedParameters", nlohmann::json::array()))
        {
            const auto target = parameter.value("target", std::string("volume"));
            if (target != "volume" && target != "pitch")
            {
                throw std::invalid_argument("the target \"" + target + "\" is neither volume nor pitch");
            }
            parameters.push_back({parameter.at("name").get<std::string>(),
                                  parameter.at("group").get<std::string>(),
                                  target == "pitch" ? ParameterTarget::Pitch : ParameterTarget::Volume});
            if (parameters.size() > MaxParameters)
            {
                break;
            }
        }
        // The name is copied rather than moved because the handler below needs it when the
        // constructor throws.
        return std::make_shared<AudioMixer>(name, groups, std::move(parameters));
    }
    catch (const std::exception& error)
    {
        throw std::runtime_error(fmt::format("AudioMixer {}: not a mixer file: {}", name, error.what()));
    }
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) const
{
    std::vector<std::shared_ptr<AudioMixerGroup>> matches;
    for (const auto& group : _groups)
    {
        // Matches anywhere in the full path, so "BGM" finds "Master/BGM" and also every group
        // below it.
        if (group->Path().find(subPath) != std::string::npos)
        {
            matches.push_back(group);
        }
    }
    return matches;
}

bool AudioMixer::SetFloat(std::string_view name, float value)
{
    const auto* parameter = FindParameter(name);
    if (!parameter)
    {
        return false;
    }
    auto group = FindGroup(parameter->group);
    if (parameter->target == ParameterTarget::Volume)
    {
        // The value is stored as given, without a range check.
        group->SetVolumeDecibels(value);
    }
    else
    {
        group->SetPitchPercent(value);
    }
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const
{
    const auto* parameter = FindParameter(name);
    if (!parameter)
    {
        return false;
    }
    auto group = FindGroup(parameter->group);
    value = parameter->target == ParameterTarget::Volume ? group->VolumeDecibels() : group->PitchPercent();
    return true;
}

const AudioMixer::ExposedParameter* AudioMixer::FindParameter(std::string_view name) const
{
    // The first match wins when two parameters share a name; FindGroup treats groups the same way.
    for (const auto& parameter : _parameters)
    {
        if (parameter.name == name)
        {
            return &parameter;
        }
    }
    return nullptr;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const
{
    for (const auto& group : _groups)
    {
        if (group->Name() == name)
        {
            return group;
        }
    }
    return nullptr;
}

} // namespace Engine
