#pragma once

#include "app/ScreenId.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <map>

namespace ombrix {

class Shell;
class Window;

// Makes the window of a screen id. The program knows every screen (main/ScreenTable.cpp)
// and hands the table over at start-up, before the first screen loads.
using ScreenFactory = std::function<Window*(Shell&)>;
using ScreenTable = std::map<ScreenId, ScreenFactory>;
void SetScreenFactories(ScreenTable table);
const ScreenTable& ScreenFactories();

// The loaded windows, at most one per screen id. "Load X" builds X afresh and runs its
// load routine; "unload" hides and releases it.
class Screens : public QObject {
    Q_OBJECT
public:
    explicit Screens(Shell& shell);
    ~Screens() override;

    // Loads id (its load routine shows it where its screen does). An id that is already
    // loaded is returned as it is. Null when the screen does not exist yet or its load
    // routine failed (it has then run its own failure handling and is unloaded).
    Window* load(ScreenId id);
    // Adds a window made elsewhere (the launcher) and runs its load routine.
    Window* load(Window* window);

    Window* find(ScreenId id) const;
    template <class T> T* find(ScreenId id) const { return qobject_cast<T*>(find(id)); }

    void unload(ScreenId id);
    void unload(Window* window);
    void unloadAll();

    // Loaded windows, oldest first.
    QList<Window*> loaded() const;
    // The visible window shown last; null when none is visible.
    Window* topVisible() const;

    bool exists(ScreenId id) const;

    // A factory for this instance only, taking precedence over the table (test screens).
    void addFactory(ScreenId id, ScreenFactory factory) { local_[id] = std::move(factory); }

private:
    Shell& shell_;
    std::map<ScreenId, ScreenFactory> local_;
    QList<QPointer<Window>> windows_; // in load order
    QList<QPointer<Window>> showOrder_;
    friend class Window;
    void noteShown(Window* w);
};

} // namespace ombrix
