/*
 * Settles the lock file's path at construction and takes the lock on it without waiting when
 * acquire is called.
 */
#include "platform/SingleInstance.h"

#include <QDir>
#include <QStandardPaths>

namespace ombrix {

SingleInstance::SingleInstance(const QString& dir)
{
    QString d = dir;
    if (d.isEmpty())
        d = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (d.isEmpty())
        d = QDir::tempPath();
    path_ = QDir(d).filePath(QStringLiteral("ombrix.lock"));
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire()
{
    // Replacing a held lock would destroy its QLockFile and so release it.
    if (lock_ && lock_->isLocked())
        return true;
    lock_ = std::make_unique<QLockFile>(path_);
    lock_->setStaleLockTime(0); // only a dead owner makes the lock stale
    return lock_->tryLock(0);
}

} // namespace ombrix
