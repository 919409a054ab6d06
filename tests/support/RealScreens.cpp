// Linked into a test program that loads the program's real screens: the table is handed
// to the framework before any test runs, as the program's main does.
#include "main/ScreenTable.h"

namespace {
const bool registered = [] {
    ombrix::RegisterScreens();
    return true;
}();
} // namespace
