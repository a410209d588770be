// tessel-devserver: a local game server for development, tests and demonstrations. It speaks
// the game-server protocol, serves static content and can inject faults; see README.md.

#include "engine/Files/Settings.h"
#include "server_client/VantorSettings.h"
#include "tools/devserver/Catalog.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/FaultInjector.h"
#include "tools/devserver/GameService.h"
#include "tools/devserver/StateStore.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>
#include <optional>
#include <pthread.h>

using namespace Tessel::DevServer;

namespace
{
struct Options
{
    HttpSettings http;
    // In the build folder, so a run without --state leaves nothing in the checkout.
    std::filesystem::path stateFile = TESSEL_DEVSERVER_DEFAULT_STATE;
    std::optional<std::filesystem::path> contentDir;
    std::optional<std::filesystem::path> catalogFile;
    std::string storeKey;
    std::optional<std::filesystem::path> settingsFile;
    std::int64_t tokenLifetimeSeconds = 3600;
    IdentitySettings identity;
    FaultSettings faults;
    int faultDelayMilliseconds = 200;
};

void AddOptions(CLI::App& app, Options& options)
{
    auto rate = CLI::Range(0.0, 1.0);
    app.add_option("--host", options.http.host, "Address to listen on")->capture_default_str();
    app.add_option("--port", options.http.port, "Port to listen on; 0 picks a free one")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    app.add_option("--state", options.stateFile, "SQLite file holding the server's state")
        ->capture_default_str();
    auto* cert = app.add_option("--cert", options.http.certFile, "PEM certificate chain: serve HTTPS")
                     ->check(CLI::ExistingFile);
    auto* key = app.add_option("--key", options.http.keyFile, "PEM private key of the certificate")
                    ->check(CLI::ExistingFile);
    cert->needs(key);
    key->needs(cert);
    app.add_option("--content", options.contentDir, "Folder of static files (master files, bundles)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--content-prefix", options.http.contentPrefix,
                   "URL path under which the folder is served")
        ->capture_default_str();
    app.add_option("--catalog", options.catalogFile, "JSON file of products and gifts")
        ->check(CLI::ExistingFile);
    app.add_option("--store-key", options.storeKey,
                   "Key of the development store: purchase receipts must carry its signature");
    app.add_option("--settings", options.settingsFile, "Settings file; server.serverKey sets the key")
        ->check(CLI::ExistingFile);
    app.add_option("--token-lifetime", options.tokenLifetimeSeconds, "Seconds an access token stays valid")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--identity-pool-id", options.identity.identityPoolId,
                   "The storage identity pool served at /identity")
        ->capture_default_str();
    app.add_option("--credential-lifetime", options.identity.credentialSeconds,
                   "Seconds the storage credentials handed out stay valid")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--fault-seed", options.faults.seed, "Seed of the fault decisions")->capture_default_str();
    app.add_option("--fault-drop-rate", options.faults.rates.drop, "Share of requests whose connection drops")
        ->check(rate);
    app.add_option("--fault-delay-rate", options.faults.rates.delay, "Share of requests answered late")
        ->check(rate);
    app.add_option("--fault-delay-ms", options.faultDelayMilliseconds,
                   "Delay of a late answer in milliseconds")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    app.add_option("--fault-500-rate", options.faults.rates.serverError,
                   "Share of requests answered with HTTP 500")
        ->check(rate);
    app.add_option("--fault-token-expiry-rate", options.faults.rates.tokenExpiry,
                   "Share of calls whose access token is expired first")
        ->check(rate);
    app.add_option("--fault-drop-after-rate", options.faults.rates.dropAfter,
                   "Share of API calls applied whose connection then drops before the answer")
        ->check(rate);
    app.add_option("--fault-502-after-rate", options.faults.rates.badGatewayAfter,
                   "Share of API calls applied and then answered with HTTP 502")
        ->check(rate);
    app.add_option("--fault-corrupt-after-rate", options.faults.rates.corruptAfter,
                   "Share of API calls applied and then answered with half of the answer")
        ->check(rate);
    app.add_option("--fault-delay-after-rate", options.faults.rates.delayAfter,
                   "Share of API calls applied and then answered after --fault-delay-ms")
        ->check(rate);
    app.add_option("--fault-path", options.faults.path,
                   "Faults strike only requests of this path (e.g. /api/mmg); default every request");
    app.add_flag("--maintenance", options.http.maintenance, "Answer every request with HTTP 503");
    app.add_flag("--verbose", options.http.logRequests, "Log one line per request to standard error");
}

int Run(Options& options)
{
    if (options.settingsFile)
    {
        Engine::Settings::Instance().LoadFile(*options.settingsFile);
    }
    auto serverKey = ZQ::Vantor::VantorSettings::ServerKey();
    if (serverKey.empty())
    {
        throw std::runtime_error("the setting server.serverKey is empty");
    }
    options.faults.delay = std::chrono::milliseconds(options.faultDelayMilliseconds);

    ServiceSettings serviceSettings;
    serviceSettings.serverKey = serverKey;
    serviceSettings.tokenLifetimeSeconds = options.tokenLifetimeSeconds;
    if (options.stateFile.has_parent_path())
    {
        std::filesystem::create_directories(options.stateFile.parent_path());
    }
    StateStore store(options.stateFile);
    auto catalog = options.catalogFile ? Catalog::LoadFile(*options.catalogFile) : Catalog::Default();
    catalog.SetStoreKey(options.storeKey);
    GameService service(store, std::move(catalog), serviceSettings);
    FaultInjector faults(options.faults);
    std::optional<ContentDirectory> content;
    if (options.contentDir)
    {
        content.emplace(*options.contentDir);
    }

    // The server's threads inherit the blocked signals, so only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // The storage credentials handed out: the settings identity.accessKeyId and
    // identity.secretKey, by default the development pair of the local storage peer.
    auto& settings = Engine::Settings::Instance();
    options.identity.accessKeyId = settings.GetString("identity.accessKeyId", options.identity.accessKeyId);
    options.identity.secretKey = settings.GetString("identity.secretKey", options.identity.secretKey);
    IdentityPool identityPool(options.identity);

    DevServer server(service, faults, std::move(content), options.http, &std::cerr);
    server.ServeIdentityPool(identityPool);
    int port = server.Start();
    std::cout << "listening on " << options.http.host << ':' << port << std::endl;

    int received = 0;
    sigwait(&stopSignals, &received);
    server.Stop();
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"tessel-devserver: local game server with static content and fault injection",
                 "tessel-devserver"};
    Options options;
    AddOptions(app, options);
    try
    {
        app.parse(argc, argv);
    }
    catch (const CLI::ParseError& e)
    {
        return app.exit(e);
    }
    try
    {
        return Run(options);
    }
    catch (const std::exception& e)
    {
        std::cerr << "tessel-devserver: " << e.what() << '\n';
        return 1;
    }
}
