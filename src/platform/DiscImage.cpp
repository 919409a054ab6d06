#include "platform/DiscImage.h"

#include "platform/DirectoryRecords.h"

#include <QFile>
#include <QSet>

extern "C" {
#include <cdio/iso9660.h>
}

#include <cstdlib>
#include <cstring>
#include <deque>
#include <sys/stat.h>
#include <vector>

namespace ombrix {

namespace {

constexpr int MaxEntries = 100000;
constexpr int MaxDepth = 32;
constexpr int MaxLinkHops = 8;
// A directory record list larger than this is taken for damage, not read.
constexpr quint32 MaxDirectoryBytes = 4 * 1024 * 1024;

struct IsoCloser {
    void operator()(iso9660_t* iso) const { iso9660_close(iso); }
};
using Iso = std::unique_ptr<iso9660_t, IsoCloser>;

// Whether a directory's records may be handed to the library: its size is sane, its sectors
// can be read and its records are well formed. A directory that is not is left unread.
bool directoryIsSound(iso9660_t* iso, quint32 lsn, quint32 size)
{
    if (size == 0 || size > MaxDirectoryBytes)
        return false;
    const long blocks = long((size + ISO_BLOCKSIZE - 1) / ISO_BLOCKSIZE);
    std::vector<uint8_t> bytes(size_t(blocks) * ISO_BLOCKSIZE);
    if (iso9660_iso_seek_read(iso, bytes.data(), lsn, blocks) != long(bytes.size()))
        return false;
    return DirectoryRecordsAreSound(bytes.data(), bytes.size());
}

// Whether the root directory's entries carry Rock Ridge records. The library's own probe
// walks the whole tree and allocates whatever size a directory record claims (gigabytes on a
// damaged image), so the root is looked at here, after its size has been checked.
bool rootHasRockRidge(iso9660_t* iso)
{
    iso9660_stat_t* root = iso9660_ifs_stat(iso, "/");
    if (!root)
        return false;
    const bool sane = directoryIsSound(iso, root->lsn, root->size);
    iso9660_stat_free(root);
    if (!sane)
        return false;
    CdioList_t* list = iso9660_ifs_readdir(iso, "/");
    if (!list)
        return false;
    bool rock = false;
    CdioListNode_t* node;
    _CDIO_LIST_FOREACH(node, list)
    {
        const auto* s = static_cast<iso9660_stat_t*>(_cdio_list_node_data(node));
        if (s && s->rr.b3_rock == yep) {
            rock = true;
            break;
        }
    }
    iso9660_filelist_free(list);
    return rock;
}

// Rock Ridge names are the disc's own; without them Joliet, else the plain names.
Iso openBestNames(const QByteArray& path, bool* plainNames)
{
    *plainNames = false;
    Iso iso(iso9660_open_ext(path.constData(), ISO_EXTENSION_ROCK_RIDGE));
    if (iso && rootHasRockRidge(iso.get()))
        return iso;
    Iso joliet(iso9660_open_ext(path.constData(), ISO_EXTENSION_ALL));
    if (joliet && iso9660_ifs_get_joliet_level(joliet.get()) > 0)
        return joliet;
    *plainNames = true;
    return iso ? std::move(iso) : std::move(joliet);
}

bool acceptableName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QChar(0));
}

QString plainName(const char* raw)
{
    // "FILE.BMP;1" -> "FILE.BMP", "DIR." -> "DIR"; the letter case stays as recorded.
    QString name = QString::fromLatin1(raw);
    const qsizetype version = name.indexOf(QLatin1Char(';'));
    if (version >= 0)
        name.truncate(version);
    if (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    return name;
}

} // namespace

std::unique_ptr<DiscImage> DiscImage::open(const QString& imagePath)
{
    const QByteArray native = QFile::encodeName(imagePath);
    bool plain = false;
    Iso iso = openBestNames(native, &plain);
    if (!iso)
        return nullptr;
    iso9660_stat_t* rootStat = iso9660_ifs_stat(iso.get(), "/");
    if (!rootStat)
        return nullptr;
    auto image = std::unique_ptr<DiscImage>(new DiscImage);
    image->path_ = imagePath;
    char* volume = nullptr;
    if (iso9660_ifs_get_volume_id(iso.get(), &volume) && volume)
        image->volumeId_ = QString::fromUtf8(volume).trimmed();
    free(volume);
    Entry root;
    root.dir = true;
    root.lsn = rootStat->lsn;
    root.size = rootStat->size;
    iso9660_stat_free(rootStat);
    image->entries_.push_back(root);

    // Directories are listed by the path libcdio itself spells, breadth first.
    struct Pending {
        int entry;
        QByteArray isoPath;
        int depth;
    };
    std::deque<Pending> pending{{0, QByteArray("/"), 0}};
    QSet<quint32> listed;
    while (!pending.empty()) {
        const Pending dir = pending.front();
        pending.pop_front();
        const Entry& d = image->entries_[size_t(dir.entry)];
        if (listed.contains(d.lsn) || dir.depth > MaxDepth)
            continue;
        listed.insert(d.lsn);
        if (!directoryIsSound(iso.get(), d.lsn, d.size))
            continue; // damaged: its files are simply not there
        CdioList_t* list = iso9660_ifs_readdir(iso.get(), dir.isoPath.constData());
        if (!list)
            continue; // unreadable: its files are simply not there
        CdioListNode_t* node;
        _CDIO_LIST_FOREACH(node, list)
        {
            if (int(image->entries_.size()) >= MaxEntries)
                break;
            const auto* s = static_cast<iso9660_stat_t*>(_cdio_list_node_data(node));
            if (!s)
                continue;
            const bool rock = s->rr.b3_rock == yep;
            const QString name =
                plain && !rock ? plainName(s->filename) : QString::fromUtf8(s->filename);
            if (!acceptableName(name) || !strcmp(s->filename, ".") || !strcmp(s->filename, ".."))
                continue;
            Entry e;
            e.name = name;
            e.dir = s->type == iso9660_stat_s::_STAT_DIR;
            e.lsn = s->lsn;
            e.size = s->size;
            e.parent = dir.entry;
            if (rock) {
                e.mode = s->rr.st_mode;
                // The library's status record is packed: copy the link's pointer out of it
                // before use, as no reference may be bound to a misaligned member.
                const char* link = s->rr.psz_symlink;
                if (S_ISLNK(s->rr.st_mode) && link)
                    e.link = QString::fromUtf8(link);
                if (!e.link.isEmpty())
                    e.dir = false;
            }
            const int index = int(image->entries_.size());
            image->entries_.push_back(e);
            image->entries_[size_t(dir.entry)].children.push_back(index);
            if (e.dir) {
                QByteArray childPath = dir.isoPath;
                if (!childPath.endsWith('/'))
                    childPath += '/';
                childPath += s->filename;
                pending.push_back({index, childPath, dir.depth + 1});
            }
        }
        iso9660_filelist_free(list);
    }
    return image;
}

int DiscImage::child(int dir, const QString& name) const
{
    const Entry& d = entries_[size_t(dir)];
    for (int c : d.children)
        if (entries_[size_t(c)].name == name)
            return c;
    for (int c : d.children)
        if (entries_[size_t(c)].name.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

// A link's target, taken relative to the link's folder; one that starts at "/" or climbs
// above the root leads out of the image and is refused.
int DiscImage::follow(int link, int hops) const
{
    const Entry& e = entries_[size_t(link)];
    if (e.link.isEmpty())
        return link;
    if (hops >= MaxLinkHops || e.link.startsWith(QLatin1Char('/')))
        return -1;
    QStringList steps = stepsTo(e.parent);
    for (const QString& step : e.link.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("."))
            continue;
        if (step == QLatin1String("..")) {
            if (steps.isEmpty())
                return -1;
            steps.removeLast();
            continue;
        }
        steps << step;
    }
    return walk(root(), steps, hops + 1);
}

int DiscImage::walk(int from, const QStringList& steps, int hops) const
{
    int current = from;
    for (const QString& step : steps) {
        if (step.isEmpty() || step == QLatin1String("."))
            continue;
        if (step == QLatin1String(".."))
            return -1;
        if (!entries_[size_t(current)].dir)
            return -1;
        current = child(current, step);
        if (current < 0)
            return -1;
        current = follow(current, hops);
        if (current < 0)
            return -1;
    }
    return current;
}

int DiscImage::find(const QStringList& steps) const
{
    return walk(root(), steps, 0);
}

QStringList DiscImage::stepsTo(int i) const
{
    QStringList steps;
    for (int at = i; at > 0; at = entries_[size_t(at)].parent)
        steps.prepend(entries_[size_t(at)].name);
    return steps;
}

} // namespace ombrix
