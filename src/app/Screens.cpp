#include "app/Screens.h"
#include "app/Shell.h"
#include "app/Window.h"

#include <QPixmapCache>

namespace ombrix {

namespace {
ScreenTable& factories()
{
    static ScreenTable table;
    return table;
}
} // namespace

void SetScreenFactories(ScreenTable table)
{
    factories() = std::move(table);
}

const ScreenTable& ScreenFactories()
{
    return factories();
}

Screens::Screens(Shell& shell) : shell_(shell) {}

Screens::~Screens()
{
    unloadAll();
}

Window* Screens::find(ScreenId id) const
{
    for (const auto& w : windows_)
        if (w && !w->isUnloaded() && w->id() == id)
            return w;
    return nullptr;
}

Window* Screens::load(ScreenId id)
{
    if (Window* w = find(id))
        return w;
    if (const auto local = local_.find(id); local != local_.end())
        return load(local->second(shell_));
    const auto& table = ScreenFactories();
    const auto it = table.find(id);
    if (it == table.end())
        return nullptr;
    return load(it->second(shell_));
}

bool Screens::exists(ScreenId id) const
{
    return local_.count(id) > 0 || ScreenFactories().count(id) > 0;
}

Window* Screens::load(Window* window)
{
    if (!window)
        return nullptr;
    windows_.append(window);
    window->trace(QStringLiteral("load"));
    QPointer<Window> guard(window);
    const bool ok = window->load();
    if (!guard)
        return nullptr;
    if (!ok || guard->isUnloaded()) {
        unload(window);
        return nullptr;
    }
    return window;
}

void Screens::unload(ScreenId id)
{
    if (Window* w = find(id))
        unload(w);
}

void Screens::unload(Window* w)
{
    if (!w || w->isUnloaded())
        return;
    // From here on none of its handlers runs, also not those that hiding it would trigger
    // (a text box losing the focus).
    w->markUnloaded();
    w->hideScreen();
    w->trace(QStringLiteral("unload"));
    windows_.removeAll(QPointer<Window>(w));
    showOrder_.removeAll(QPointer<Window>(w));
    // Its timers stop now; the object itself goes once control is back in the event loop,
    // since the caller is usually one of its own handlers.
    w->stopTimers();
    w->deleteLater();
    // The style keeps the pictures of scroll bars, drop-downs and buttons it drew, keyed by the
    // palette of the screen they were drawn for, which is each screen's own: the entries of a
    // screen that is gone are never used again, and grew the program by 0.4 MB a round of the
    // catalogue (up to Qt's 10 MB). What the screens left standing need is drawn again.
    QPixmapCache::clear();
}

void Screens::unloadAll()
{
    const auto all = windows_;
    for (const auto& w : all)
        if (w)
            unload(w);
}

QList<Window*> Screens::loaded() const
{
    QList<Window*> out;
    for (const auto& w : windows_)
        if (w && !w->isUnloaded())
            out << w;
    return out;
}

void Screens::noteShown(Window* w)
{
    showOrder_.removeAll(QPointer<Window>(w));
    showOrder_.append(w);
}

Window* Screens::topVisible() const
{
    for (auto it = showOrder_.crbegin(); it != showOrder_.crend(); ++it)
        if (*it && !(*it)->isUnloaded() && (*it)->isVisible())
            return *it;
    return nullptr;
}

} // namespace ombrix
