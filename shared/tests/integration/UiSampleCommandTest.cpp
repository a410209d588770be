/*
 * Runs the built command-line program as a separate process and checks what its UI sample draws. A
 * run writes a screenshot into a scratch folder and a JSON report to its output; the report gives
 * the window mode and the width, and the picture is probed at fixed points of the layout. The same
 * probes serve the run without a display and the one in a window, because positions are scaled by
 * the picture's width. The last test covers the refusal when there is neither a display nor a
 * screenshot to write.
 */
#include "engine/Assets/Texture2D.h"
#include "engine/tests/support/ProcessRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
const std::string TesselProgram = TESSEL_BINARY_DIR "/tools/tessel/tessel";

struct Rgb
{
    int r, g, b;
};

// Where the sample's layout puts its widgets on its 1080 x 1920 reference screen (from the top
// left), and the colour each shows there.
struct Probe
{
    // Names the widget in the failure message.
    const char* what;
    int x, y;
    Rgb colour;
};
const Probe Probes[] = {
    {"first list cell", 280, 230, {255, 214, 102}},
    {"first grid cell", 590, 230, {129, 199, 132}},
    {"seventh grid cell", 590, 550, {129, 199, 132}},
    {"hidden spare cell of the last row", 800, 600, {245, 245, 250}},
    {"chosen dropdown option", 60, 1110, {100, 181, 246}},
    {"other dropdown option", 60, 1015, {224, 224, 224}},
    {"touch pad", 600, 940, {186, 104, 200}},
    {"mixer bar A", 100, 1420, {239, 83, 80}},
    {"mixer bar B", 100, 1500, {66, 165, 245}},
    {"top popup", 610, 1700, {38, 198, 218}},
    {"popup below it", 60, 1860, {255, 167, 38}},
    {"background", 1060, 1000, {38, 50, 56}},
};

class ScratchFolder
{
public:
    ScratchFolder()
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep runs at the same time apart, and leftovers under
        // the same name are removed first.
        _path = std::filesystem::temp_directory_path() /
                ("tessel-ui-sample-" + std::to_string(::getpid()) + "-" + test->name());
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    // Deletes the screenshot too, so a picture has to be read while the folder object is alive.
    ~ScratchFolder() { std::filesystem::remove_all(_path); }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

std::shared_ptr<Engine::Texture2D> ReadPng(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Engine::Texture2D::FromPng("shot", std::as_bytes(std::span(bytes.data(), bytes.size())));
}

void ExpectWidgetsWhereTheLayoutSays(const Engine::Texture2D& picture)
{
    const double scale = picture.Width() / 1080.0;
    // Stops before any pixel is read if the proportions are wrong, since the probes could then
    // index past the end of a shorter picture. A width of 540 gives a scale of 0.5 and a height of
    // 960, give or take one.
    ASSERT_NEAR(picture.Height(), 1920 * scale, 1);
    for (const auto& probe : Probes)
    {
        const int x = static_cast<int>(probe.x * scale);
        const int y = static_cast<int>(probe.y * scale);
        // Rows run from the top with four bytes per pixel. At width 540 the probe at 280, 230
        // becomes 140, 115 and starts at byte (115 * 540 + 140) * 4 = 248960.
        const auto* pixel = &picture.Pixels()[static_cast<std::size_t>((y * picture.Width() + x) * 4)];
        // Each colour channel may differ by 3, and the fourth byte is not compared.
        EXPECT_NEAR(pixel[0], probe.colour.r, 3) << probe.what;
        EXPECT_NEAR(pixel[1], probe.colour.g, 3) << probe.what;
        EXPECT_NEAR(pixel[2], probe.colour.b, 3) << probe.what;
    }
}

// Runs the command before "ui-sample" (an environment, a server wrapper) with the sample writing
// a screenshot, and checks that it was drawn in a window or not and at which width.
void ExpectScreenshot(std::vector<std::string> command, const std::vector<std::string>& options,
                      bool windowed, int width)
{
    ScratchFolder scratch;
    const auto shot = scratch.Path() / "sample.png";
    // The given command comes first, so an environment or server wrapper starts the program with
    // everything that follows as its arguments.
    command.insert(command.end(), {TesselProgram, "--json", "ui-sample", "--screenshot", shot.string()});
    command.insert(command.end(), options.begin(), options.end());
    auto result = Tessel::Testing::RunProcess(command, "", scratch.Path());
    // A failed run ends the check here with its error text, before its output is parsed as JSON.
    ASSERT_EQ(result.exitCode, 0) << result.err;
    auto document = nlohmann::json::parse(result.out);
    EXPECT_EQ(document["window"], windowed);
    EXPECT_EQ(document["width"], width);
    ExpectWidgetsWhereTheLayoutSays(*ReadPng(shot));
}

} // namespace

TEST(UiSampleCommandTest, WritesAScreenshotWithoutADisplay)
{
    // Removing both variables makes the run independent of a desktop the tests may be started
    // from.
    ExpectScreenshot({"/usr/bin/env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY"}, {}, false, 1080);
}

TEST(UiSampleCommandTest, DrawsTheSamePictureInARealWindowUnderXvfb)
{
    // The server number starts from the process id, so parallel runs rarely meet: id 45678 gives
    // 100 + 5678 = 5778, and -a moves on if that is taken. At half scale the window is 540 x 960
    // and fits the 1024 rows of the virtual screen, which 1920 would not. The dummy audio driver
    // removes the need for a sound device.
    ExpectScreenshot({"/usr/bin/env", "SDL_AUDIODRIVER=dummy", "xvfb-run", "-a", "-n",
                      std::to_string(100 + ::getpid() % 20000), "-s", "-screen 0 1280x1024x24"},
                     {"--window-scale", "0.5"}, true, 540);
}

TEST(UiSampleCommandTest, RefusesToRunWithoutADisplayOrAScreenshot)
{
    ScratchFolder scratch;
    // Started directly and not through the screenshot helper, which would supply the very option
    // that makes a run without a display possible.
    auto result = Tessel::Testing::RunProcess(
        {"/usr/bin/env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", TesselProgram, "ui-sample"}, "",
        scratch.Path());
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.err.find("no display to open a window on"), std::string::npos) << result.err;
}
