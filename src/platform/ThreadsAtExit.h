#pragma once

namespace ombrix {

// Qt ends a thread of its own (a thread pool's, or a player's) by waiting until its run is
// over; the thread then still frees its per-thread data on its way out. Should the program end
// in that moment, Qt deletes the key of that data among the exit's destructors, the thread
// leaves without freeing it, and the data is lost (a leak check reports it). Call first thing
// in main: the exit then waits, a moment at most, until such threads are wholly gone.
void AwaitEndingThreadsAtExit();

} // namespace ombrix
