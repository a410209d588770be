#pragma once

#include "engine/Assets/Asset.h"
#include "engine/Audio/AudioMixerGroup.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

// An audio mixer asset: groups in a tree and exposed parameters, each naming the volume
// (decibels) or the pitch (percent) of one group. Read from a ".mixer" JSON file of the
// built-in resources:
//   {"groups": [{"name": "Master"}, {"name": "BGM", "parent": "Master"}, …],
//    "exposedParameters": [{"name": "BGM", "group": "BGM", "target": "volume"},
//                          {"name": "BGM_Pitch", "group": "BGM", "target": "pitch"}, …]}
// where a parent is a group named earlier. Main thread only.
class AudioMixer final : public Asset
{
public:
    enum class ParameterTarget
    {
        Volume,
        Pitch,
    };
    struct GroupDescription
    {
        std::string name;
        std::string parent; // empty for a root group
    };
    struct ExposedParameter
    {
        std::string name;
        std::string group;
        ParameterTarget target = ParameterTarget::Volume;
    };

    static constexpr std::size_t MaxGroups = 256;
    static constexpr std::size_t MaxParameters = 1024;

    // Throws std::invalid_argument for a parent or group that is not named before, or more
    // than the limits above.
    AudioMixer(std::string name, const std::vector<GroupDescription>& groups,
               std::vector<ExposedParameter> parameters);

    // Throws std::runtime_error naming the mixer when the text is not such a file.
    static std::shared_ptr<AudioMixer> FromJson(std::string name, std::string_view json);

    const std::vector<std::shared_ptr<AudioMixerGroup>>& Groups() const { return _groups; }
    // The groups whose path contains the text, in declaration order; every group for "".
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath) const;

    // Sets or reads an exposed parameter; false (and nothing changes) for an unknown name.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;

private:
    const ExposedParameter* FindParameter(std::string_view name) const;
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;

    std::vector<std::shared_ptr<AudioMixerGroup>> _groups;
    std::vector<ExposedParameter> _parameters;
};

} // namespace Engine
