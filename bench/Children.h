#pragma once

// The parent side: starting children, talking to them, loading the machine, an X server.

#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

extern std::string g_self;

struct CChild {
    pid_t pid = -1;
    int output = -1;
    int input = -1;
    std::string buffered;
};

// Starts `args` with `environment` over the parent's own; its standard output comes back
// through a pipe, and its standard input too when `withInput`.
CChild Spawn(const std::vector<std::string>& args, const std::map<std::string, std::string>& environment, bool withInput = false);
// The child's next line, without its end; empty at the end of its output.
std::string ReadLine(CChild& child);
// The next line as "name value name value ...".
std::map<std::string, double> ReadValues(CChild& child);
void WriteLine(const CChild& child, const std::string& line);
// Waits for the child and returns its remaining "name value" lines, and "exit".
std::map<std::string, double> Collect(CChild& child);

// Busy loops on every core, for the loaded runs.
class CLoad {
public:
    CLoad();
    ~CLoad();
    CLoad(const CLoad&) = delete;
    CLoad& operator=(const CLoad&) = delete;
    std::size_t Count() const { return m_pids.size(); }

private:
    std::vector<pid_t> m_pids;
};

// An X server of its own, on a display nobody uses.
class CXvfb {
public:
    CXvfb();
    ~CXvfb();
    CXvfb(const CXvfb&) = delete;
    CXvfb& operator=(const CXvfb&) = delete;
    std::map<std::string, std::string> Environment() const;

private:
    CChild m_child;
    std::string m_display;
};
