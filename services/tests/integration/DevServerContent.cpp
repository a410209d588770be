/*
 * Starts a development server on a content folder, points a settings file at the port it reports
 * and runs one master sync, so a test body begins with a filled data folder. Command builds the
 * tessel argument list, Run executes it, and ExpectStoreEqualsServer compares the resulting store
 * with the folder the server serves.
 */
#include "services/tests/integration/DevServerContent.h"

#include "engine/tests/support/ProcessRun.h"

#include <fstream>
#include <iterator>
#include <set>

namespace
{
std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Paths are kept relative to root so that the sets of two different roots can be compared
// directly. A root that is not a directory gives an empty set instead of an exception.
std::set<std::filesystem::path> Files(const std::filesystem::path& root)
{
    std::set<std::filesystem::path> files;
    if (std::filesystem::is_directory(root))
    {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        {
            if (entry.is_regular_file())
            {
                files.insert(std::filesystem::relative(entry.path(), root));
            }
        }
    }
    return files;
}
} // namespace

DevServerContent::DevServerContent(std::vector<std::string> serverArguments, std::filesystem::path content)
    : content(std::move(content))
{
    std::vector<std::string> arguments{
        "--port", "0", "--state", (temp.path / "state.db").string(), "--content", this->content.string()};
    arguments.insert(arguments.end(), serverArguments.begin(), serverArguments.end());
    server = std::make_unique<ServerProcess>(arguments);
    // The server is asked for port 0, so the system picks a free one and the settings below can
    // only be written once it is known.
    port = server->ReadPort();
    if (port <= 0)
    {
        // The process has to end first so that its error output is complete for the message.
        server->Wait();
        throw std::runtime_error("the development server did not start: " + server->ErrorOutput());
    }
    std::ofstream(temp.path / "settings.json")
        << "{\"master\": {\"baseUrl\": \"http://127.0.0.1:" << port << "/content/master/\"}, "
        << "\"delivery\": {\"cdnBaseUrl\": \"http://127.0.0.1:" << port << "\"}}";
    // The sync reads settings.json through Command, so the file must be written before this call.
    auto sync = Run({"master", "sync"});
    if (sync.exitCode != 0)
    {
        throw std::runtime_error("tessel master sync failed: " + sync.err);
    }
}

DevServerContent::~DevServerContent()
{
    server->Stop(SIGTERM);
}

std::string DevServerContent::Tessel()
{
    return std::string(TESSEL_BINARY_DIR) + "/tools/tessel/tessel";
}

std::vector<std::string> DevServerContent::Command(std::vector<std::string> arguments, bool json) const
{
    std::vector<std::string> command{Tessel(), "--data-dir", DataDir().string(), "--settings",
                                     (temp.path / "settings.json").string()};
    if (json)
    {
        command.push_back("--json");
    }
    // The options for the whole program stand before the subcommand and its own arguments.
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

DevServerContent::Result DevServerContent::Run(std::vector<std::string> arguments, bool json) const
{
    auto result = Tessel::Testing::RunProcess(Command(std::move(arguments), json), "", temp.path);
    return {result.exitCode, result.out, result.err};
}

void DevServerContent::ExpectStoreEqualsServer(const std::string& alias) const
{
    // Comparing the sets catches both missing and surplus files; the loop then compares contents.
    auto expected = Files(ServerRoot(alias));
    EXPECT_EQ(Files(StoreRoot(alias)), expected) << alias;
    for (const auto& file : expected)
    {
        EXPECT_EQ(ReadAll(StoreRoot(alias) / file), ReadAll(ServerRoot(alias) / file))
            << alias << "/" << file;
    }
}
