#include "platform/ThreadsAtExit.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <dirent.h>
#include <unistd.h>

namespace ombrix {

namespace {

// The names Qt gives its pools' threads and ours give the players' ("media NAME", cut to the
// kernel's 15 characters).
bool IsEndingQtThread(const std::string& name)
{
    return name == "Thread (pooled)" || name.rfind("media ", 0) == 0;
}

bool AnyQtThreadLeft()
{
    DIR* dir = ::opendir("/proc/self/task");
    if (!dir)
        return false;
    const std::string self = std::to_string(::getpid());
    bool found = false;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string tid = entry->d_name;
        if (tid == "." || tid == ".." || tid == self)
            continue;
        std::ifstream comm("/proc/self/task/" + tid + "/comm");
        std::string name;
        if (std::getline(comm, name) && IsEndingQtThread(name)) {
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

void AwaitEndingThreads()
{
    // Ending threads are gone within microseconds; the bound only keeps a thread that is not
    // ending (a pool nobody ended) from holding the exit up.
    constexpr auto Bound = std::chrono::milliseconds(500);
    const auto until = std::chrono::steady_clock::now() + Bound;
    while (AnyQtThreadLeft() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace

void AwaitEndingThreadsAtExit()
{
    // Exit handlers run in the reverse order of their registration: this one, registered from
    // main, runs before the destructors that Qt registered when it was loaded.
    std::atexit(AwaitEndingThreads);
}

} // namespace ombrix
