#pragma once

namespace ombrix {

// Whether standard error goes to a terminal, where a progress line may overwrite itself.
bool StandardErrorIsTerminal();

} // namespace ombrix
