/*
 * Runs s3rver as a child process over a private temporary folder. The constructor makes the
 * folder, starts the process and waits for its port; the destructor undoes this in reverse.
 */
#include "delivery/tests/support/S3rverPeer.h"

#include <atomic>
#include <csignal>
#include <stdexcept>
#include <unistd.h>

S3rverPeer::S3rverPeer(const std::vector<std::string>& buckets)
{
    static std::atomic<int> counter{0};
    // The process id separates parallel test runs, the counter separates peers within one run.
    _folder = std::filesystem::temp_directory_path() /
              ("s3rver-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(_folder);
    std::filesystem::create_directories(_folder);
    std::vector<std::string> arguments{"node", TESSEL_SOURCE_DIR "/scripts/s3rver/serve.js", _folder.string(),
                                       "0"};
    arguments.insert(arguments.end(), buckets.begin(), buckets.end());
    _process = std::make_unique<ServerProcess>("/usr/bin/env", arguments);
    _port = _process->ReadPort();
    if (_port <= 0)
    {
        // The destructor does not run when a constructor throws, so the process is stopped here.
        _process->Stop(SIGKILL);
        throw std::runtime_error("s3rver did not start (run scripts/install-deps): " +
                                 _process->ErrorOutput());
    }
}

S3rverPeer::~S3rverPeer()
{
    // Stopped first so that it no longer writes into the folder. The error code keeps a failed
    // removal from throwing out of the destructor.
    _process->Stop(SIGTERM);
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
}
