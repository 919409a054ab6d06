// Loaded before the program (LD_PRELOAD): every thread it starts lingers on its way out, for
// OMBRIX_THREAD_EXIT_DELAY_US microseconds, before the rest of its per-thread data is freed,
// and says so on standard error. It widens the moment in which a thread that has finished its
// run is still leaving, so that an exit racing such threads shows every time.
#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdlib>

namespace {

pthread_key_t lingerKey;
useconds_t delayUs = 0;

void linger(void*)
{
    static const char said[] = "thread-exit-delayed\n";
    (void)!::write(2, said, sizeof said - 1);
    ::usleep(delayUs);
}

// Created when loaded, before the program's own keys: on a thread's way out its data goes
// first, the program's after the delay.
__attribute__((constructor)) void init()
{
    if (const char* v = std::getenv("OMBRIX_THREAD_EXIT_DELAY_US"))
        delayUs = static_cast<useconds_t>(std::atoi(v));
    ::pthread_key_create(&lingerKey, linger);
}

struct Start {
    void* (*run)(void*);
    void* arg;
};

void* startLingering(void* p)
{
    const Start start = *static_cast<Start*>(p);
    std::free(p);
    ::pthread_setspecific(lingerKey, &lingerKey);
    return start.run(start.arg);
}

} // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attr,
                              void* (*run)(void*), void* arg)
{
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto next = reinterpret_cast<Create>(::dlsym(RTLD_NEXT, "pthread_create"));
    auto* start = static_cast<Start*>(std::malloc(sizeof(Start)));
    *start = {run, arg};
    const int rc = next(thread, attr, startLingering, start);
    if (rc != 0)
        std::free(start);
    return rc;
}
