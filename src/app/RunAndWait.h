#pragma once

#include <QString>

namespace ombrix {

class Shell;

// Starts the program at path (a disc path such as CdDrive + "\demo\abc.exe") and returns when
// it has ended, the catalogue's windows staying responsive meanwhile. LaunchedProcessId and
// LaunchedProcess hold its process id, LaunchedExitStatus reads 259 while it runs and its exit
// status after. A program that cannot be started says so in a message box and returns as after
// a normal end.
void RunAndWait(Shell& shell, const QString& path);

extern const QString CannotStartMessage;

} // namespace ombrix
