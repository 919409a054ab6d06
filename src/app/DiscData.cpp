#include "app/DiscData.h"

#include "app/Shell.h"
#include "catalog/Loaders.h"

namespace ombrix {

namespace {
QString dbFile(Shell& shell, const QString& fileName)
{
    return shell.resolve(shell.contentPath(QStringLiteral("\\db\\"), fileName));
}
} // namespace

bool LoadIndex(Shell& shell, const QString& fileName)
{
    const QString real = dbFile(shell, fileName);
    return !real.isEmpty() && LoadIndex(real, shell.state.BrowseTable, shell.state.BrowseCount);
}

bool LoadOrderIndex(Shell& shell, const QString& fileName)
{
    const QString real = dbFile(shell, fileName);
    return !real.isEmpty() && LoadOrderIndex(real, shell.state.OrderTable, shell.state.OrderCount);
}

bool LoadTitle(Shell& shell, qint16 titleNo)
{
    const QString real = dbFile(shell, QStringLiteral("dbdata.txt"));
    if (real.isEmpty()) {
        shell.state.LoadedTitle.clear();
        return false;
    }
    return LoadTitle(real, titleNo, shell.state.LoadedTitle);
}

} // namespace ombrix
