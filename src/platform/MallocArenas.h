#pragma once

namespace ombrix {

// Caps the C library allocator's arenas at two, and maps large blocks apart. It gives every new
// thread an arena of its own (up to eight a core) and keeps what is freed there: every video
// play starts its threads afresh (the decoder's, the sound server client's), and the program
// grew by about 3 MB a play until each thread had had its own. Call first thing in main, before
// any thread starts.
void LimitMallocArenas();

// Hands the pages that the allocator holds free back to the system, a moment after the last
// call (so never in the middle of a screen change). The allocator keeps what a screen frees
// for the next one, and the holes left between what stays grow the program by megabytes over
// an afternoon of browsing; a screen that is shown calls this.
void ReturnFreedMemorySoon();

} // namespace ombrix
