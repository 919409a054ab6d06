#pragma once

namespace ombrix {

// Qt's painting cuts a large fill, image conversion or scaling into parts, gives them to the
// global thread pool and waits until all are done. On the two-core machines the catalogue is
// made for, handing the parts over and waking the pool's threads can cost more than the parts
// (in a short walk of every window, most windows' screen changes were 2 to 5 ms quicker at the
// 95th percentile with the parts done in place). This file defines QThreadPool::start for functions
// itself, so that (the program's definition coming before Qt Core's) a job given to the global
// pool runs at once on the thread that gives it, as Qt's own code does when it has no pool.
// Only Qt's painting gives jobs to the global pool here; other pools are left to Qt. So the
// catalogue starts no pool threads at all, and none is still leaving when the program ends (Qt
// forgets the per-thread data of a thread that leaves during the exit's destructors).
//
// Call once from main: it does nothing, but links the definition into the program.
void RunPaintingJobsInPlace();

} // namespace ombrix
