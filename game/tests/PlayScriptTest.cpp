/*
 * Tests the reader of play scripts, the JSON lists of steps that drive the game. A valid script is
 * checked field by field, including the defaults of options left out. Bad scripts must be refused
 * with an error whose text points to the fault, and randomly damaged ones must not cause any other
 * kind of exception. Nothing is played here; the steps are only parsed and described.
 */
#include "game/Play/PlayScript.h"

#include "engine/tests/support/TextDamage.h"

#include <gtest/gtest.h>

#include <random>

namespace Tessel
{
namespace
{

TEST(PlayScriptTest, ReadsEveryKindOfStep)
{
    const auto script = PlayScript::Parse(R"([
        {"click": "StartButton", "timeoutSeconds": 5},
        {"drag": [[0, 1], [1, 1], [2, 2]]},
        {"playStage": 40},
        {"waitFrames": 30},
        {"waitScene": "OutGame_Map", "answering": ["AgreeButton"]},
        {"waitFor": "ResultBackButton"},
        {"screenshot": "map-after_1"},
        {"type": "12 ab", "into": "MigrationIdInput"},
        {"waitText": "★★", "in": "MapStageButton1"},
        {"drag": "bot", "end": "hold"},
        {"playStage": 40, "stopAfter": 3}
    ])");
    const auto& steps = script.Steps();
    ASSERT_EQ(steps.size(), 11u);
    // A drag that names no end settles; holding has to be asked for, as step 10 does.
    EXPECT_EQ(steps[1].dragEnd, PlayStep::DragEnd::Settle);
    EXPECT_EQ(steps[9].dragEnd, PlayStep::DragEnd::Hold);
    // A drag left to the bot carries no cells, since its chain is not known when the script is
    // read.
    EXPECT_TRUE(steps[9].cells.empty());
    EXPECT_EQ(steps[9].Describe(), "drag the bot's chain");
    // 0 stands for no early stop, which fits with the next test refusing an explicit "stopAfter"
    // of 0.
    EXPECT_EQ(steps[2].stopAfter, 0);
    EXPECT_EQ(steps[10].stopAfter, 3);
    EXPECT_EQ(steps[0].kind, PlayStep::Kind::Click);
    EXPECT_EQ(steps[0].timeoutSeconds, 5);
    EXPECT_EQ(steps[1].cells, (std::vector<FieldCell>{{0, 1}, {1, 1}, {2, 2}}));
    // The same field holds the number given to "playStage" and the frames of "waitFrames"; the
    // kind tells which is meant.
    EXPECT_EQ(steps[2].count, 40);
    EXPECT_EQ(steps[3].count, 30);
    EXPECT_EQ(steps[4].answering, std::vector<std::string>{"AgreeButton"});
    EXPECT_EQ(steps[4].timeoutSeconds, PlayStep::DefaultTimeoutSeconds);
    EXPECT_EQ(steps[6].target, "map-after_1");
    EXPECT_EQ(steps[7].target, "MigrationIdInput");
    EXPECT_EQ(steps[7].text, "12 ab");
    EXPECT_EQ(steps[8].kind, PlayStep::Kind::WaitText);
    EXPECT_EQ(steps[8].target, "MapStageButton1");
    EXPECT_EQ(steps[8].text, "★★");
    EXPECT_EQ(steps[1].Describe(), "drag (0,1) (1,1) (2,2)");
}

TEST(PlayScriptTest, RefusesBadScriptsNamingTheStep)
{
    // Each script is paired with a fragment its error must contain, so the rest of the wording can
    // change freely. Steps are numbered from 1 in these messages.
    const std::pair<const char*, const char*> cases[] = {
        {"{", "not valid JSON"},
        {R"({"click": "A"})", "must be a JSON array"},
        {R"([{"click": "A"}, 3])", "step 2: is not an object"},
        {R"([{"wave": "A"}])", "step 1: names no step"},
        {R"([{"click": "A", "drag": [[0, 0], [0, 1]]}])", "has two kinds"},
        {R"([{"click": "A", "into": "B"}])", "unknown option \"into\""},
        {R"([{"click": ""}])", "must be a name"},
        {R"([{"waitFrames": 0}])", "whole number from 1"},
        {R"([{"waitFrames": 2.5}])", "whole number"},
        {R"([{"playStage": 99999999}])", "whole number"},
        {R"([{"drag": [[0, 0]]}])", "list of 2 to"},
        {R"([{"drag": [[0, 0], [0, -1]]}])", "from 0 to 1000"},
        {R"([{"drag": [[0, 0], [0]]}])", "[line, row] pairs"},
        {R"([{"screenshot": "../etc/passwd"}])", "file name of letters"},
        {R"([{"screenshot": "a b"}])", "file name of letters"},
        {R"([{"type": "x"}])", "needs \"into\""},
        {R"([{"waitText": "x", "into": "A"}])", "unknown option \"into\""},
        {R"([{"click": "A", "timeoutSeconds": 0}])", "timeoutSeconds"},
        {R"([{"waitFrames": 3, "timeoutSeconds": 4}])", "unknown option"},
        {R"([{"waitScene": "A", "answering": "B"}])", "answering must be a list"},
        {R"([{"drag": [[0, 0], [0, 1]], "end": "later"}])", "end must be"},
        {R"([{"click": "A", "end": "hold"}])", "unknown option \"end\""},
        {R"([{"playStage": 4, "stopAfter": 0}])", "stopAfter must be"},
    };
    for (const auto& [json, message] : cases)
    {
        try
        {
            PlayScript::Parse(json);
            // Reached only when the parser accepted the script. It records a failure without
            // leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << json << " was accepted";
        }
        catch (const PlayScriptError& e)
        {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << json << ": " << e.what();
        }
    }
}

// Mutated scripts are read or refused with PlayScriptError, never anything else.
TEST(PlayScriptTest, SurvivesMutatedScripts)
{
    const std::string seed = R"([{"click": "StartButton"}, {"drag": [[0, 1], [1, 1]]}, {"waitScene": "M",
        "answering": ["A"]}, {"type": "t", "into": "I"}, {"screenshot": "s"}, {"playStage": 4}])";
    // A fixed seed gives the same random sequence on each run, so a failing round can be repeated.
    std::mt19937 random(20261230);
    // Mostly JSON's own punctuation and number characters, which keeps damaged text close enough
    // to JSON to get past the first character.
    const std::string alphabet = "[]{}\",:0123456789-.eE abcxyz\\";
    for (int round = 0; round < 3000; ++round)
    {
        const auto text = DamageText(seed, random, alphabet, 8, 4);
        try
        {
            // The parsed script is dropped, as either outcome is fine. An exception of another
            // type would leave this block and fail the test.
            PlayScript::Parse(text);
        }
        catch (const PlayScriptError&)
        {
        }
    }
}

} // namespace
} // namespace Tessel
