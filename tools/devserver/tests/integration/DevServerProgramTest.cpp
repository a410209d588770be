/*
 * Runs the built server program as a child process and talks to it over HTTP as a client would.
 * Two runs share one state file: the first registers an account, and both log in with it, so the
 * second login succeeds only if the state outlived the first process. A last run checks that
 * incomplete arguments are refused.
 */
#include "server_client/Infrastructure/FormUrlEncoding.h"
#include "tools/devserver/tests/support/ServerProcess.h"
#include "tools/devserver/tests/support/TempFolder.h"
#include "tools/devserver/tests/support/WireProtocol.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <csignal>
#include <fstream>

using ZQ::Vantor::Infrastructure::FormUrlEncoding;
using ZQ::Vantor::Infrastructure::StringDictionary;
using Answer = nlohmann::ordered_json;

TEST(DevServerProgramTest, PrintsItsPortKeepsStateAndStopsOnSignals)
{
    TempFolder folder;
    auto settings = folder.path / "settings.json";
    // The server must use the same key as WireProtocol, or neither side could decrypt the other's
    // fields.
    std::ofstream(settings) << nlohmann::json{{"server", {{"serverKey", WireProtocol::ServerKey}}}}.dump();
    // Port 0 lets the system pick a free port, which is why the test has to read the number from
    // the program's output.
    const std::vector<std::string> arguments{"--port", "0", "--state", (folder.path / "state.db").string(),
                                             "--settings", settings.string()};
    WireProtocol wire;
    StringDictionary login;
    for (int signal : {SIGTERM, SIGINT})
    {
        ServerProcess program(arguments);
        int port = program.ReadPort();
        ASSERT_GT(port, 0) << program.ErrorOutput();
        httplib::Client client("127.0.0.1", port);
        if (login.empty())
        {
            auto registered = Answer::parse(client.Post("/api/rgt", FormUrlEncoding::Encode({{"rpt", wire.Encrypt("1")}}),
                                                        "application/x-www-form-urlencoded")
                                                ->body);
            login = {{"td", registered["_td"]}, {"lgtn", wire.Decrypted(registered, "_lgtn")}};
        }
        // The second run logs in with the account the first one registered.
        auto answer = client.Post("/api/lgn", FormUrlEncoding::Encode(login), "application/x-www-form-urlencoded");
        ASSERT_TRUE(answer);
        EXPECT_EQ(WireProtocol::ErrorCode(Answer::parse(answer->body)), 0) << answer->body;
        // Zero means that the program caught the signal and ended by itself. Killed by it, SIGTERM
        // would give 128 + 15 = 143 and SIGINT 130.
        EXPECT_EQ(program.Stop(signal), 0);
    }

    // A certificate without its key must end the program with a message naming the missing option.
    ServerProcess wrong({"--cert", settings.string()});
    EXPECT_NE(wrong.Wait(), 0);
    EXPECT_NE(wrong.ErrorOutput().find("--key"), std::string::npos);
}
