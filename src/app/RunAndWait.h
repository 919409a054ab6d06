#pragma once

#include <QString>
#include <functional>

namespace ombrix {

class Shell;

// What a caller of RunAndWait may add: a step right after the program has started, before
// the waiting begins, and a folder the program path must stay inside (a path built from
// the disc's data).
struct RunAndWaitHooks {
    std::function<void()> started = {};
    QString within = {};
};

// Starts the program at path (a disc path such as CdDrive + "\demo\abc.exe") and returns when
// it has ended, the catalogue's windows staying responsive meanwhile. LaunchedProcessId and
// LaunchedProcess hold its process id, LaunchedExitStatus reads 259 while it runs and its exit
// status after. A program that is missing, cannot be started or lies outside hooks.within
// says so in a message box and returns as after a normal end. Returns false only when the
// catalogue is ending meanwhile: the caller then does nothing more.
bool RunAndWait(Shell& shell, const QString& path, const RunAndWaitHooks& hooks = {});

extern const QString CannotStartMessage;

} // namespace ombrix
