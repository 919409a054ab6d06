// Loaded before the program (LD_PRELOAD) to make a thread that leaves as the program ends
// leave late, every time:
// - every thread the program starts lingers on its way out, for OMBRIX_THREAD_EXIT_DELAY_US
//   microseconds, before the rest of its per-thread data is freed, and says so on standard
//   error;
// - when a key of Qt Core's per-thread data is deleted (Qt does so among the exit's
//   destructors), the deletion waits until the lingering threads have left, so that they leave
//   after it and before the exit's leak check.
// A program that lets its ending threads leave before it goes on with its exit is not affected.
#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

pthread_key_t lingerKey;
useconds_t delayUs = 0;
std::atomic<int> lingering{0};
// Keys whose data Qt Core frees (a bit for each of the first 1024 keys).
std::atomic<unsigned long> qtKeys[1024 / (8 * sizeof(unsigned long))];
constexpr unsigned BitsPerWord = 8 * sizeof(unsigned long);

bool FreedByQtCore(void (*destructor)(void*))
{
    Dl_info info{};
    return destructor && ::dladdr(reinterpret_cast<void*>(destructor), &info) != 0 &&
           info.dli_fname && std::strstr(info.dli_fname, "libQt6Core");
}

void linger(void*)
{
    ++lingering;
    static const char said[] = "thread-exit-delayed\n";
    (void)!::write(2, said, sizeof said - 1);
    ::usleep(delayUs);
    --lingering;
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

extern "C" int pthread_key_create(pthread_key_t* key, void (*destructor)(void*))
{
    using Create = int (*)(pthread_key_t*, void (*)(void*));
    static const auto next = reinterpret_cast<Create>(::dlsym(RTLD_NEXT, "pthread_key_create"));
    const int rc = next(key, destructor);
    if (rc == 0 && *key < 1024 && FreedByQtCore(destructor))
        qtKeys[*key / BitsPerWord] |= 1UL << (*key % BitsPerWord);
    return rc;
}

extern "C" int pthread_key_delete(pthread_key_t key)
{
    using Delete = int (*)(pthread_key_t);
    static const auto next = reinterpret_cast<Delete>(::dlsym(RTLD_NEXT, "pthread_key_delete"));
    const int rc = next(key);
    if (key >= 1024 || !(qtKeys[key / BitsPerWord] & (1UL << (key % BitsPerWord))))
        return rc;
    // Two seconds at most: a thread lingers far less.
    for (int waited = 0; lingering.load() > 0 && waited < 2000; ++waited)
        ::usleep(1000);
    return rc;
}
