/*
 * Starts a program with posix_spawn, its standard output and error going to two pipes whose read
 * ends the object keeps. ReadLine and ReadPort consume the output while the child runs. Stop and
 * Wait collect its exit status and clear _pid, which tells the destructor whether there is still a
 * process to kill.
 */
#include "tools/devserver/tests/support/ServerProcess.h"

#include <csignal>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

ServerProcess::ServerProcess(const std::vector<std::string>& arguments)
    : ServerProcess(TESSEL_BINARY_DIR "/tools/devserver/tessel-devserver", arguments)
{
}

ServerProcess::ServerProcess(std::string program, const std::vector<std::string>& arguments)
{
    int out[2];
    int err[2];
    if (pipe(out) != 0 || pipe(err) != 0)
    {
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);

    // posix_spawn wants writable strings and a closing null pointer, hence the copies. They must
    // not be resized once their pointers are in argv.
    std::vector<char*> argv{program.data()};
    std::vector<std::string> copies = arguments;
    for (auto& argument : copies)
    {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    int result = posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write ends. While it held them, reads from the pipes would never
    // see the end of the output.
    close(out[1]);
    close(err[1]);
    _out = out[0];
    _err = err[0];
    if (result != 0)
    {
        throw std::runtime_error("cannot start " + program);
    }
}

ServerProcess::~ServerProcess()
{
    if (_pid > 0)
    {
        kill(_pid, SIGKILL);
        // Collects the killed child, which would otherwise remain as a zombie.
        waitpid(_pid, nullptr, 0);
    }
    close(_out);
    close(_err);
}

std::string ServerProcess::ReadLine()
{
    char c;
    // Reading one byte at a time stops right at the line break, so later output stays in the pipe
    // for the next call.
    while (_buffered.find('\n') == std::string::npos && read(_out, &c, 1) == 1)
    {
        _buffered += c;
    }
    auto end = _buffered.find('\n');
    std::string line = _buffered.substr(0, end);
    // Without a line break the output has ended, and npos clears the whole rest.
    _buffered.erase(0, end == std::string::npos ? end : end + 1);
    return line;
}

int ServerProcess::ReadPort()
{
    auto line = ReadLine();
    const std::string prefix = "listening on ";
    // The last colon is taken, so a host that contains colons itself still gives the right port.
    auto colon = line.rfind(':');
    if (!line.starts_with(prefix) || colon == std::string::npos)
    {
        return -1;
    }
    return std::stoi(line.substr(colon + 1));
}

int ServerProcess::Stop(int signal)
{
    kill(_pid, signal);
    return Wait();
}

int ServerProcess::Wait()
{
    int status = 0;
    waitpid(_pid, &status, 0);
    // The system may reuse the number once the child is collected, so the destructor must not
    // signal it.
    _pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string ServerProcess::ErrorOutput()
{
    std::string text;
    char buffer[4096];
    ssize_t count;
    // Blocks until the write end is closed, so a child that is still running would hold the caller
    // here.
    while ((count = read(_err, buffer, sizeof buffer)) > 0)
    {
        text.append(buffer, static_cast<std::size_t>(count));
    }
    return text;
}
