/*
 * Runs the catalogue's LoadIndex over the five index names with a private Shell, copying each
 * result out of the shell's browse state into its own LoadedIndex.
 */
#include "export/IndexFiles.h"

#include "app/DiscData.h"
#include "app/Shell.h"
#include "platform/DiscFiles.h"

namespace ombrix {

QList<LoadedIndex> LoadIndexFiles(const DiscFiles& disc)
{
    Shell shell(Shell::Seams{.disc = const_cast<DiscFiles*>(&disc)});
    shell.state.DataRoot = disc.root();
    QList<LoadedIndex> out;
    for (const char* name : IndexFileNames) {
        LoadedIndex index;
        index.file = QString::fromLatin1(name);
        // LoadIndex fills the same shell state each time, so it is emptied first; records of the
        // previous file cannot carry over into the next.
        shell.state.BrowseCount = 0;
        shell.state.BrowseTable = IndexTable{};
        index.read = LoadIndex(shell, index.file);
        if (index.read) {
            *index.table = shell.state.BrowseTable;
            index.count = shell.state.BrowseCount;
        }
        out << index;
    }
    return out;
}

} // namespace ombrix
