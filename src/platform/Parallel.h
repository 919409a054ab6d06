#pragma once

#include <functional>

namespace ombrix {

// The number of jobs the machine runs side by side: its cores.
int CoreCount();

// Runs job(0) .. job(count - 1) on up to `workers` threads at once and returns when all have
// ended. Jobs must not touch widgets; each reports through thread-safe means of its own.
void RunSideBySide(int count, int workers, const std::function<void(int)>& job);

} // namespace ombrix
