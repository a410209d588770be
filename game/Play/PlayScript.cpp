/*
 * Turns the JSON text of a play script into checked steps, and steps back into readable
 * descriptions. Parse checks the document as a whole and gives each element to a StepReader, which
 * finds the step's kind, refuses options that do not belong to it, and then reads the values.
 * Every check that fails throws a PlayScriptError, so no half-read script is returned. The code
 * that runs the steps can rely on the ranges checked here.
 */
#include "game/Play/PlayScript.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

namespace Tessel
{

namespace
{
using Json = nlohmann::json;

// The keys that name a step. A new kind also needs its case in ReadValue and in Describe, its
// options in TakesOption, and a place in the "names no step" message.
const std::map<std::string, PlayStep::Kind, std::less<>>& KindsByKey()
{
    static const std::map<std::string, PlayStep::Kind, std::less<>> kinds{
        {"click", PlayStep::Kind::Click},           {"drag", PlayStep::Kind::Drag},
        {"playStage", PlayStep::Kind::PlayStage},   {"waitFrames", PlayStep::Kind::WaitFrames},
        {"waitScene", PlayStep::Kind::WaitScene},   {"waitFor", PlayStep::Kind::WaitFor},
        {"screenshot", PlayStep::Kind::Screenshot}, {"type", PlayStep::Kind::Type},
        {"waitText", PlayStep::Kind::WaitText},
    };
    return kinds;
}

// The options each kind takes besides its own key.
bool TakesOption(PlayStep::Kind kind, const std::string& key)
{
    // Every kind but these two accepts a timeout.
    if (key == "timeoutSeconds")
    {
        return kind != PlayStep::Kind::WaitFrames && kind != PlayStep::Kind::Screenshot;
    }
    if (key == "answering")
    {
        return kind == PlayStep::Kind::WaitScene;
    }
    if (key == "into")
    {
        return kind == PlayStep::Kind::Type;
    }
    if (key == "in")
    {
        return kind == PlayStep::Kind::WaitText;
    }
    if (key == "end")
    {
        return kind == PlayStep::Kind::Drag;
    }
    if (key == "stopAfter")
    {
        return kind == PlayStep::Kind::PlayStage;
    }
    return false;
}

// Reads one step. It keeps only a reference to the JSON element, so it must not outlive the
// document; Parse uses it as a temporary.
class StepReader
{
public:
    StepReader(const Json& json, std::size_t index) : _json(json), _index(index) {}

    PlayStep Read()
    {
        if (!_json.is_object())
        {
            throw Error("is not an object");
        }
        PlayStep step;
        std::string key;
        // Goes through all names even after a kind was found, so that a second kind is noticed.
        // The names come in alphabetical order: {"type": "a", "click": "b"} is reported as "has
        // two kinds, click and type".
        for (const auto& [name, value] : _json.items())
        {
            if (auto found = KindsByKey().find(name); found != KindsByKey().end())
            {
                if (!key.empty())
                {
                    throw Error(fmt::format("has two kinds, {} and {}", key, name));
                }
                key = name;
                step.kind = found->second;
            }
        }
        if (key.empty())
        {
            throw Error("names no step (click, drag, playStage, waitFrames, waitScene, waitFor, waitText, "
                        "screenshot, "
                        "type)");
        }
        // A second pass, because whether an option fits depends on the kind, which may come after
        // it. {"click": "Ok", "end": "hold"} fails here with click: unknown option "end".
        for (const auto& [name, value] : _json.items())
        {
            if (name != key && !TakesOption(step.kind, name))
            {
                throw Error(fmt::format("{}: unknown option \"{}\"", key, name));
            }
        }
        ReadValue(step, _json.at(key));
        // From here on an option that is present is known to fit the kind, so the blocks below
        // test only for presence.
        if (_json.contains("timeoutSeconds"))
        {
            const auto& timeout = _json.at("timeoutSeconds");
            // The type is tested first because get would throw the library's own exception on a
            // string. 0 is refused, 0.5 and 3600 are accepted.
            if (!timeout.is_number() || timeout.get<double>() <= 0 || timeout.get<double>() > 3600)
            {
                throw Error("timeoutSeconds must be a number of seconds above 0 and at most 3600");
            }
            step.timeoutSeconds = timeout.get<double>();
        }
        if (_json.contains("answering"))
        {
            const auto& answering = _json.at("answering");
            if (!answering.is_array() || answering.size() > 100)
            {
                throw Error("answering must be a list of at most 100 button names");
            }
            for (const auto& name : answering)
            {
                step.answering.push_back(Name(name, "answering"));
            }
        }
        if (_json.contains("end"))
        {
            static const std::map<std::string, PlayStep::DragEnd, std::less<>> ends{
                {"settle", PlayStep::DragEnd::Settle},
                {"release", PlayStep::DragEnd::Release},
                {"hold", PlayStep::DragEnd::Hold}};
            const auto& end = _json.at("end");
            // A value that is not a string is treated like an unknown word, so both end in the
            // same message.
            const auto found = end.is_string() ? ends.find(end.get<std::string>()) : ends.end();
            if (found == ends.end())
            {
                throw Error("end must be \"settle\", \"release\" or \"hold\"");
            }
            step.dragEnd = found->second;
        }
        if (_json.contains("stopAfter"))
        {
            // The minimum is 1 because PlayBoardDriver::PlayStage takes 0 to mean no stop.
            step.stopAfter = Count(_json.at("stopAfter"), "stopAfter", 1);
        }
        // For these two kinds the step's own value is the text, so the object's name has to come
        // from a separate option, which is required.
        if (step.kind == PlayStep::Kind::Type || step.kind == PlayStep::Kind::WaitText)
        {
            const char* option = step.kind == PlayStep::Kind::Type ? "into" : "in";
            if (!_json.contains(option))
            {
                throw Error(fmt::format("{} needs \"{}\": the object's name", key, option));
            }
            step.target = Name(_json.at(option), option);
        }
        return step;
    }

private:
    // Only builds the exception; the caller throws it. Steps are counted from 1 in the message, so
    // index 0 reads "step 1".
    PlayScriptError Error(const std::string& problem) const
    {
        return PlayScriptError(fmt::format("step {}: {}", _index + 1, problem));
    }

    // Accepts a string that is neither empty nor too long, the length being counted in bytes. The
    // second parameter only words the message.
    std::string Name(const Json& value, const char* what) const
    {
        if (!value.is_string() || value.get_ref<const std::string&>().empty() ||
            value.get_ref<const std::string&>().size() > PlayScript::MaxNameLength)
        {
            throw Error(
                fmt::format("{} must be a name of 1 to {} characters", what, PlayScript::MaxNameLength));
        }
        return value.get<std::string>();
    }

    // Compared as 64-bit before it is narrowed to int, so a large number is refused and not cut
    // down to a valid one. 2.0 is refused too, since JSON reads it as a floating-point number.
    int Count(const Json& value, const char* what, int minimum) const
    {
        if (!value.is_number_integer() || value.get<std::int64_t>() < minimum ||
            value.get<std::int64_t>() > PlayScript::MaxCount)
        {
            throw Error(
                fmt::format("{} must be a whole number from {} to {}", what, minimum, PlayScript::MaxCount));
        }
        return value.get<int>();
    }

    // Reads the value under the step's own key. Which field it fills depends on the kind: target,
    // count, text or cells.
    void ReadValue(PlayStep& step, const Json& value) const
    {
        switch (step.kind)
        {
        case PlayStep::Kind::Click:
        case PlayStep::Kind::WaitScene:
        case PlayStep::Kind::WaitFor:
            step.target = Name(value, "the name");
            break;
        case PlayStep::Kind::Screenshot:
        {
            step.target = Name(value, "screenshot");
            // Without dots and slashes the name can hold neither a folder nor an extension. The
            // empty name, which all_of would accept, was already refused by Name. The cast is
            // needed because isalnum is undefined for negative char values.
            const bool fileName =
                step.target.size() <= 64 &&
                std::all_of(step.target.begin(), step.target.end(),
                            [](char c)
                            { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; });
            if (!fileName)
            {
                throw Error("screenshot must be a file name of letters, digits, - and _, at most 64");
            }
            break;
        }
        case PlayStep::Kind::WaitFrames:
            step.count = Count(value, "waitFrames", 1);
            break;
        case PlayStep::Kind::PlayStage:
            step.count = Count(value, "playStage", 1);
            break;
        case PlayStep::Kind::Type:
        case PlayStep::Kind::WaitText:
            // Only the length is limited; an empty text is accepted.
            if (!value.is_string() || value.get_ref<const std::string&>().size() > PlayScript::MaxTextLength)
            {
                throw Error(fmt::format("the text must be at most {} bytes", PlayScript::MaxTextLength));
            }
            step.text = value.get<std::string>();
            break;
        case PlayStep::Kind::Drag:
            // Leaves the cells empty, which is how PlayBoardDriver::Drag and Describe recognise
            // the bot's chain. A written list needs at least two cells, so it cannot be mistaken
            // for that.
            if (value == "bot")
            {
                break;
            }
            if (!value.is_array() || value.size() < 2 || value.size() > PlayScript::MaxCells)
            {
                throw Error(
                    fmt::format("drag must be \"bot\" or a list of 2 to {} [line, row] cells", PlayScript::MaxCells));
            }
            for (const auto& cell : value)
            {
                // Shape and type are tested before the numbers are read, as reading a wrong type
                // would throw the library's exception. The limit of 1000 is only a rough bound;
                // whether the cell exists is checked against the real board when the drag starts.
                if (!cell.is_array() || cell.size() != 2 || !cell[0].is_number_integer() ||
                    !cell[1].is_number_integer() || cell[0].get<std::int64_t>() < 0 ||
                    cell[1].get<std::int64_t>() < 0 || cell[0].get<std::int64_t>() > 1000 ||
                    cell[1].get<std::int64_t>() > 1000)
                {
                    throw Error("drag cells must be [line, row] pairs of whole numbers from 0 to 1000");
                }
                step.cells.emplace_back(cell[0].get<int>(), cell[1].get<int>());
            }
            break;
        }
    }

    const Json& _json;
    std::size_t _index;
};
} // namespace

// One line of text about the step. A list of cells reads "drag (0,1) (0,2)".
std::string PlayStep::Describe() const
{
    switch (kind)
    {
    case Kind::Click:
        return "click " + target;
    case Kind::Drag:
    {
        if (cells.empty())
        {
            return "drag the bot's chain";
        }
        std::string path;
        for (const auto& [line, row] : cells)
        {
            path += fmt::format("{}({},{})", path.empty() ? "" : " ", line, row);
        }
        return "drag " + path;
    }
    case Kind::PlayStage:
        return fmt::format("play the stage (at most {} moves)", count);
    case Kind::WaitFrames:
        return fmt::format("wait {} frames", count);
    case Kind::WaitScene:
        return "wait for the scene " + target;
    case Kind::WaitFor:
        return "wait for " + target;
    case Kind::Screenshot:
        return "screenshot " + target;
    case Kind::Type:
        // Gives the size of the typed text and not the text itself.
        return fmt::format("type {} bytes into {}", text.size(), target);
    case Kind::WaitText:
        return fmt::format("wait for \"{}\" in {}", text, target);
    }
    return "";
}

PlayScript PlayScript::Parse(std::string_view json)
{
    // The last argument turns the parser's exceptions off; bad JSON then comes back as a discarded
    // value and is reported as a PlayScriptError like the other problems.
    Json document = Json::parse(json, nullptr, false);
    if (document.is_discarded())
    {
        throw PlayScriptError("the script is not valid JSON");
    }
    if (!document.is_array())
    {
        throw PlayScriptError("the script must be a JSON array of steps");
    }
    if (document.size() > MaxSteps)
    {
        throw PlayScriptError(fmt::format("the script has more than {} steps", MaxSteps));
    }
    PlayScript script;
    // Stops at the first bad step, since Read throws. An empty array gives a script without steps.
    // The steps hold copies of their values, so they stay valid when the document is gone.
    for (std::size_t i = 0; i < document.size(); ++i)
    {
        script._steps.push_back(StepReader(document[i], i).Read());
    }
    return script;
}

} // namespace Tessel
