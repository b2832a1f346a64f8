/*
 * Runs child processes over pipes: a child is spawned with its standard output, and on request its
 * standard input, tied to the parent, is read line by line and finally collected. Bytes read past
 * a line's end wait in the CChild, so reads have to go through the same object, and Collect comes
 * last because it closes the pipes and reaps the process. The busy load and the X server end their
 * processes in their destructors.
 */
#include "bench/Children.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

CChild Spawn(const std::vector<std::string>& args, const std::map<std::string, std::string>& environment, bool withInput)
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        // Names that `environment` sets are left out here, so that the new value is the one the
        // child finds.
        if (!environment.count(text.substr(0, text.find('='))))
            entries.push_back(text);
    }
    for (const auto& [name, value] : environment)
        entries.push_back(name + "=" + value);
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // Built only once entries is complete: growing that vector moves its strings, and pointers
    // into them could dangle.
    std::vector<char*> envp;
    for (std::string& entry : entries)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    int output[2];
    int input[2] = {-1, -1};
    if (pipe(output) != 0 || (withInput && pipe(input) != 0))
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    if (withInput) {
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        // A child holding the write end of its own input would never see that input end.
        posix_spawn_file_actions_addclose(&actions, input[1]);
    }
    CChild child;
    if (posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go, or reading would never reach the end of the
    // output.
    close(output[1]);
    child.output = output[0];
    if (withInput) {
        close(input[0]);
        child.input = input[1];
    }
    return child;
}

std::string ReadLine(CChild& child)
{
    char buffer[4096];
    std::size_t end;
    while ((end = child.buffered.find('\n')) == std::string::npos) {
        const ssize_t got = read(child.output, buffer, sizeof buffer);
        if (got <= 0) {
            std::string rest = std::move(child.buffered);
            child.buffered.clear();
            return rest;
        }
        child.buffered.append(buffer, std::size_t(got));
    }
    std::string line = child.buffered.substr(0, end);
    child.buffered.erase(0, end + 1);
    return line;
}

std::map<std::string, double> ReadValues(CChild& child)
{
    std::istringstream line(ReadLine(child));
    std::map<std::string, double> values;
    std::string name;
    double value = 0;
    while (line >> name >> value)
        values[name] = value;
    return values;
}

void WriteLine(const CChild& child, const std::string& line)
{
    const std::string text = line + "\n";
    if (write(child.input, text.data(), text.size()) != ssize_t(text.size()))
        std::perror("write to child");
}

std::map<std::string, double> Collect(CChild& child)
{
    std::map<std::string, double> values;
    // Reads to the end before waiting: a child blocked on a full pipe would never exit.
    for (std::string line = ReadLine(child); !line.empty() || !child.buffered.empty(); line = ReadLine(child)) {
        const std::size_t space = line.find(' ');
        if (space != std::string::npos)
            values[line.substr(0, space)] = std::atof(line.c_str() + space + 1);
    }
    close(child.output);
    if (child.input >= 0)
        close(child.input);
    int status = 0;
    waitpid(child.pid, &status, 0);
    // A child ended by a signal gets 128, so tests for an exit of 0 fail.
    values["exit"] = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    return values;
}

CLoad::CLoad()
{
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    for (long core = 0; core < cores; ++core) {
        const pid_t pid = fork();
        if (pid == 0) {
            // volatile keeps the loop's work from being optimised away; the child spins here until
            // the destructor's SIGKILL.
            volatile unsigned long spin = 0;
            for (;;)
                spin = spin + 1;
        }
        m_pids.push_back(pid);
    }
}

CLoad::~CLoad()
{
    for (pid_t pid : m_pids) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

CXvfb::CXvfb()
{
    // Process 1234 starts at 90 + 34 = 124, so benchmarks running side by side tend to try
    // different displays first.
    for (int display = 90 + getpid() % 50; display < 200; ++display) {
        // Appended piece by piece: GCC 12 warns falsely of overlap for ":" + a string.
        const std::string number = std::to_string(display);
        std::string socket = "/tmp/.X11-unix/X";
        socket += number;
        std::string lock = "/tmp/.X";
        lock += number;
        lock += "-lock";
        std::string name = ":";
        name += number;
        struct stat info{};
        if (stat(socket.c_str(), &info) == 0 || access(lock.c_str(), F_OK) == 0)
            continue;
        m_child = Spawn({"/usr/bin/Xvfb", name, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"}, {});
        // Waits up to 100 x 50 ms = 5 s for the socket, since a client started earlier could not
        // connect.
        for (int wait = 0; wait < 100 && stat(socket.c_str(), &info) != 0; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        m_display = name;
        return;
    }
}

CXvfb::~CXvfb()
{
    // kill with a pid of -1 would signal every process it may, so a server that never started is
    // skipped.
    if (m_child.pid > 0) {
        kill(m_child.pid, SIGTERM);
        waitpid(m_child.pid, nullptr, 0);
        close(m_child.output);
    }
}

std::map<std::string, std::string> CXvfb::Environment() const
{
    return {{"DISPLAY", m_display}, {"QT_QPA_PLATFORM", "xcb"}};
}
