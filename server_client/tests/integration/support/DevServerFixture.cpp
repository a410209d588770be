#include "DevServerFixture.h"

#include "engine/Log/ProcessLogger.h"
#include "server_client/VantorSettings.h"

#include <csignal>

void DevServerFixture::StartServer(const std::vector<std::string>& options, const std::string& scheme)
{
    StopServer();
    std::vector<std::string> arguments{"--port", "0", "--state", (folder.path / "state.db").string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    _server = std::make_unique<ServerProcess>(arguments);
    const int port = _server->ReadPort();
    if (port <= 0)
    {
        throw std::runtime_error("tessel-devserver did not start: " + _server->ErrorOutput());
    }
    _baseUrl = scheme + "://127.0.0.1:" + std::to_string(port);
}

void DevServerFixture::StopServer()
{
    if (_server)
    {
        _server->Stop(SIGTERM);
        _server.reset();
    }
}

ZQ::Vantor::VantorClientConfig DevServerFixture::Config(int maxRetryCount) const
{
    return ZQ::Vantor::VantorClientConfig(maxRetryCount, 1000, _baseUrl, NetworkTimeout,
                                          std::make_shared<Engine::ProcessLogger>(), 16,
                                          ZQ::Vantor::VantorSettings::BuiltInServerKey(), 2);
}
