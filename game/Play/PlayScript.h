#pragma once

#include "puzzle/Field/FieldCell.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Tessel
{

// A script is unusable: not JSON, an unknown step, a value out of its range.
class PlayScriptError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One thing the script does, as a player would.
struct PlayStep
{
    enum class Kind
    {
        Click,      // press the named button once it is on screen and not covered
        Drag,       // drag across the board's cells in order (none: the stage bot's chain)
        PlayStage,  // play moves chosen by the stage bot until the stage ends (at most Count)
        WaitFrames, // let Count frames pass
        WaitScene,  // wait until the named scene has built its content, pressing the
                    // Answering buttons whenever they show up, then close the day's login
                    // bonus when it greets the player there
        WaitFor,    // wait until the named object is active
        WaitText,   // wait until a text of the named object (or of its parts) holds Text
        Screenshot, // write the picture on screen as Target.png
        Type,       // click the named input field and type Text into it
    };

    // How a drag ends: released and settled, released without waiting (the board is still
    // falling when the next step runs), or held (the finger stays down on the last cell; the
    // next drag continues the chain from there).
    enum class DragEnd
    {
        Settle,
        Release,
        Hold,
    };

    Kind kind = Kind::WaitFrames;
    DragEnd dragEnd = DragEnd::Settle;
    // playStage: stop after this many moves (0: play until the stage ends).
    int stopAfter = 0;
    std::string target;
    std::vector<std::string> answering;
    std::vector<FieldCell> cells;
    std::string text;
    int count = 0;
    double timeoutSeconds = DefaultTimeoutSeconds;

    static constexpr double DefaultTimeoutSeconds = 60;

    // A short text naming the step ("click StartButton").
    std::string Describe() const;
};

// A list of steps read from JSON: an array of objects, each with one key naming the step:
//   {"click": "StartButton"}              {"waitFor": "ResultBackButton"}
//   {"drag": [[0, 1], [1, 1], [2, 1]]}    {"screenshot": "map"}
//   {"drag": "bot", "end": "hold"}       (the stage bot's chain; "end": "settle", the default,
//                                         "release" or "hold"; a drag after a held one goes on
//                                         from the held cell, "bot" then only releases it)
//   {"playStage": 60}                     {"waitFrames": 30}
//   {"playStage": 60, "stopAfter": 5}     (ends after 5 moves even when the stage goes on)
//   {"waitScene": "OutGame_Map", "answering": ["AgreeButton", "MessageOkButton"]}
//   {"type": "text", "into": "MigrationIdInput"}   {"waitText": "★", "in": "MapStageButton1"}
// Every step but waitFrames and screenshot takes "timeoutSeconds" (default 60, at most 3600).
// Screenshot names are file names: letters, digits, "-" and "_", at most 64.
class PlayScript
{
public:
    static constexpr std::size_t MaxSteps = 10000;
    static constexpr std::size_t MaxCells = 200;
    static constexpr std::size_t MaxNameLength = 200;
    static constexpr std::size_t MaxTextLength = 1000;
    static constexpr int MaxCount = 1000000;

    // Throws PlayScriptError naming the step and the problem.
    static PlayScript Parse(std::string_view json);

    const std::vector<PlayStep>& Steps() const { return _steps; }

private:
    std::vector<PlayStep> _steps;
};

} // namespace Tessel
