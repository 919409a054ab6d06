#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace ombrix {

// Tells whether another instance of the program already runs, through a lock file in the
// user's runtime directory. The lock is held for the life of this object and released by
// the system if the process dies.
class SingleInstance {
public:
    // dir empty: the user's runtime directory (XDG_RUNTIME_DIR), else the temp directory.
    explicit SingleInstance(const QString& dir = QString());
    ~SingleInstance();

    // True when this process now holds the lock; false when another live process does.
    bool acquire();
    QString lockPath() const { return path_; }

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

} // namespace ombrix
