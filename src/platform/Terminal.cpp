/*
 * Asks isatty about the standard error descriptor; a failed query counts as no terminal.
 */
#include "platform/Terminal.h"

#include <unistd.h>

namespace ombrix {

bool StandardErrorIsTerminal()
{
    return isatty(STDERR_FILENO) == 1;
}

} // namespace ombrix
