#pragma once

class QApplication;

namespace ombrix {

struct CommandLine;

// Runs the catalogue in an application that already exists: finds the disc, gives the
// shared state its start values, shows the launcher, and returns the exit code.
int RunCatalogue(QApplication& app, const CommandLine& cmd);

} // namespace ombrix
