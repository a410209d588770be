#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// The tessel-devserver program (or another server program) run as a child process with its
// standard output and error on pipes. Killed on destruction if still running.
class ServerProcess
{
public:
    explicit ServerProcess(const std::vector<std::string>& arguments);
    ServerProcess(std::string program, const std::vector<std::string>& arguments);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // The next line of standard output without its line break; empty once the output ends.
    std::string ReadLine();
    // The port of the first line "listening on HOST:PORT"; -1 when the program printed
    // something else or ended.
    int ReadPort();
    // Sends the signal and returns the exit code (128 + signal when killed by it).
    int Stop(int signal);
    // Waits for the program to end by itself and returns its exit code.
    int Wait();
    // Everything written to standard error; call after the program ended.
    std::string ErrorOutput();

private:
    pid_t _pid = -1;
    int _out = -1;
    int _err = -1;
    std::string _buffered;
};
