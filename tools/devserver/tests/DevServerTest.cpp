#include "tools/devserver/DevServer.h"

#include "server_client/Domain/StringExtension.h"
#include "server_client/Infrastructure/FormUrlEncoding.h"
#include "tools/devserver/tests/support/StateQuery.h"
#include "tools/devserver/tests/support/TempFolder.h"
#include "tools/devserver/tests/support/TestCertificate.h"
#include "tools/devserver/tests/support/WireProtocol.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>

using namespace Tessel::DevServer;
using ZQ::Vantor::Infrastructure::FormUrlEncoding;
using ZQ::Vantor::Infrastructure::StringDictionary;
using Answer = nlohmann::ordered_json;

namespace
{
// A server on a free loopback port over a state file in a temporary folder.
class DevServerTest : public ::testing::Test
{
protected:
    TempFolder folder;
    std::filesystem::path stateFile = folder.path / "state.db";
    StateStore store{stateFile};
    GameService service{store, Catalog::Default(), Settings()};
    WireProtocol wire;
    std::unique_ptr<FaultInjector> faults;
    std::unique_ptr<DevServer> server;
    int port = 0;

    static ServiceSettings Settings()
    {
        ServiceSettings settings;
        settings.serverKey = WireProtocol::ServerKey;
        return settings;
    }

    void Start(FaultRates rates = {}, HttpSettings http = {}, std::optional<ContentDirectory> content = {})
    {
        FaultSettings faultSettings;
        faultSettings.rates = rates;
        faultSettings.delay = std::chrono::milliseconds(0);
        faults = std::make_unique<FaultInjector>(faultSettings);
        http.port = 0;
        server = std::make_unique<DevServer>(service, *faults, std::move(content), http);
        port = server->Start();
    }

    // Plain and TLS clients of the HTTP library share no base with Post, hence the template.
    template <typename HttpClient>
    static httplib::Result Post(HttpClient& client, const std::string& path, const StringDictionary& form)
    {
        return client.Post(path, FormUrlEncoding::Encode(form), "application/x-www-form-urlencoded");
    }

    template <typename HttpClient> Answer Register(HttpClient& client)
    {
        auto result =
            Post(client, "/api/rgt", {{"Content-Type", "application/json"}, {"rpt", wire.Encrypt("2")}});
        EXPECT_TRUE(result && result->status == 200);
        return result ? Answer::parse(result->body) : Answer::object();
    }
};
} // namespace

TEST_F(DevServerTest, ApiCallsArriveAsFormsAndAreAnsweredWithJson)
{
    Start();
    httplib::Client client("127.0.0.1", port);
    auto registered = Register(client);
    auto userId = wire.Decrypted(registered, "_td");
    auto loginToken = wire.Decrypted(registered, "_lgtn");

    // The login token is escaped once more than the form, as the client sends it.
    auto login = Post(client, "/api/lgn",
                      {{"Content-Type", "application/json"},
                       {"td", wire.Encrypt(userId)},
                       {"lgtn", ZQ::Vantor::Domain::StringExtension::UrlEncode(loginToken)}});
    ASSERT_TRUE(login);
    EXPECT_EQ(login->get_header_value("Content-Type"), "application/json");
    auto token = wire.Decrypted(Answer::parse(login->body), "_tn");
    EXPECT_FALSE(token.empty());

    // Forms larger than the HTTP library's own form limit still reach the service.
    nlohmann::json params{{"data", std::vector<std::string>(400, std::string(40, 'p'))}};
    auto logged = Post(client, "/api/act",
                       {{"tn", token},
                        {"td", wire.Encrypt(userId)},
                        {"actp", wire.Encrypt("stage_clear")},
                        {"prms", wire.Encrypt(params.dump())}});
    ASSERT_TRUE(logged);
    EXPECT_EQ(WireProtocol::ErrorCode(Answer::parse(logged->body)), 0) << logged->body;

    auto broken = client.Post("/api/rgt", "rpt=%zz", "application/x-www-form-urlencoded");
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->status, 200);
    EXPECT_EQ(WireProtocol::ErrorCode(Answer::parse(broken->body)), 5001);
    EXPECT_EQ(Post(client, "/api/none", {})->status, 404);
    EXPECT_EQ(client.Get("/api/rgt")->status, 404);
}

TEST_F(DevServerTest, ContentIsServedUnderItsPrefixOnly)
{
    std::filesystem::create_directories(folder.path / "content" / "master");
    const std::string bytes("ver\0sion\xff", 9);
    std::ofstream(folder.path / "content" / "master" / "version", std::ios::binary) << bytes;
    HttpSettings http;
    http.contentPrefix = "/files/";
    Start({}, http, ContentDirectory(folder.path / "content"));
    httplib::Client client("127.0.0.1", port);

    auto found = client.Get("/files/master/version");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->status, 200);
    EXPECT_EQ(found->body, bytes);
    EXPECT_EQ(found->get_header_value("Content-Type"), "application/octet-stream");
    for (const char* path : {"/master/version", "/filesmaster/version", "/files/../state.db",
                             "/files/%2e%2e/state.db", "/files/master"})
    {
        auto result = client.Get(path);
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->status, 404) << path;
    }
}

TEST_F(DevServerTest, InMaintenanceEveryRequestIsAnswered503)
{
    std::filesystem::create_directories(folder.path / "content");
    std::ofstream(folder.path / "content" / "version") << "1";
    HttpSettings http;
    http.maintenance = true;
    Start({}, http, ContentDirectory(folder.path / "content"));
    httplib::Client client("127.0.0.1", port);

    EXPECT_EQ(client.Head("/")->status, 503);
    EXPECT_EQ(client.Get("/content/version")->status, 503);
    auto registered = Post(client, "/api/rgt", {{"rpt", wire.Encrypt("2")}});
    ASSERT_TRUE(registered);
    EXPECT_EQ(registered->status, 503);
    EXPECT_TRUE(registered->body.empty());
}

TEST_F(DevServerTest, InjectedFaultsLeaveTheStateUntouched)
{
    std::filesystem::create_directories(folder.path / "content");
    std::ofstream(folder.path / "content" / "catalog.json") << "{}";
    struct Case
    {
        const char* what;
        FaultRates rates;
    };
    const Case cases[] = {{"drop", {.drop = 1}}, {"500", {.serverError = 1}}};
    for (const auto& c : cases)
    {
        Start(c.rates, {}, ContentDirectory(folder.path / "content"));
        httplib::Client client("127.0.0.1", port);
        auto result = Post(client, "/api/rgt", {{"rpt", wire.Encrypt("2")}});
        auto content = client.Get("/content/catalog.json");
        if (c.rates.drop > 0)
        {
            EXPECT_FALSE(result) << c.what;
            EXPECT_FALSE(content) << c.what;
        }
        else
        {
            ASSERT_TRUE(result && content) << c.what;
            EXPECT_EQ(result->status, 500);
            EXPECT_EQ(result->body, "");
            EXPECT_EQ(content->status, 500);
        }
        server->Stop();
        EXPECT_EQ(QueryState(stateFile, "SELECT count(*) FROM users"), std::vector<std::string>{"0"})
            << c.what;
    }

    // Expiry spares registration and login, which carry no access token.
    Start({.tokenExpiry = 1});
    httplib::Client client("127.0.0.1", port);
    auto registered = Register(client);
    StringDictionary login{{"td", registered["_td"]}, {"lgtn", wire.Decrypted(registered, "_lgtn")}};
    auto token = wire.Decrypted(Answer::parse(Post(client, "/api/lgn", login)->body), "_tn");
    auto fetched = Post(client, "/api/gtu", {{"tn", token}, {"td", registered["_td"]}, {"sgi", "0"}});
    EXPECT_EQ(WireProtocol::ErrorCode(Answer::parse(fetched->body)), 5003);
}

TEST_F(DevServerTest, HttpsServesClientsThatVerifyTheCertificate)
{
    auto certificate = TestCertificate::Create(folder.path);
    HttpSettings http;
    http.certFile = certificate.certFile;
    http.keyFile = certificate.keyFile;
    Start({}, http);
    EXPECT_TRUE(server->IsHttps());

    httplib::SSLClient client("127.0.0.1", port);
    client.set_ca_cert_path(certificate.certFile.c_str());
    client.enable_server_certificate_verification(true);
    auto registered = Register(client);
    EXPECT_EQ(wire.Decrypted(registered, "_td").size(), 32u);

    httplib::Client plain("127.0.0.1", port);
    EXPECT_FALSE(plain.Post("/api/rgt", "", "application/x-www-form-urlencoded"));

    HttpSettings broken = http;
    broken.keyFile = folder.path / "missing.pem";
    EXPECT_THROW(DevServer(service, *faults, std::nullopt, broken), std::runtime_error);
}
