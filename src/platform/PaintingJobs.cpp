#include "platform/PaintingJobs.h"

#include <QThreadPool>

#include <dlfcn.h>

#include <functional>
#include <utility>

namespace ombrix {

void RunPaintingJobsInPlace() {}

} // namespace ombrix

void QThreadPool::start(std::function<void()> functionToRun, int priority)
{
    // Any other pool: Qt Core's own definition (were it not found, the job runs here too).
    using Start = void (*)(QThreadPool*, std::function<void()>, int);
    static const auto qtStart =
        reinterpret_cast<Start>(::dlsym(RTLD_NEXT, "_ZN11QThreadPool5startESt8functionIFvvEEi"));
    if (this == QThreadPool::globalInstance() || !qtStart) {
        functionToRun();
        return;
    }
    qtStart(this, std::move(functionToRun), priority);
}
