/*
 * Sets glibc's arena limit; does nothing with other C libraries.
 */
#include "platform/MallocArenas.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ombrix {

void LimitMallocArenas()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 2);
#endif
}

} // namespace ombrix
