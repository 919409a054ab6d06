// Loading the codec libraries, and the program's calls that go through them.
#include "platform/MediaProbe.h"
#include "platform/DiscFiles.h"
#include "platform/media/CodecLibrary.h"

#include <QFile>
#include <QtDebug>

#include <dlfcn.h>

#include <thread>
#include <vector>

namespace ombrix::media {

namespace {

std::unique_ptr<QIODevice> openDiscFile(const QString& name, bool* handled, QString* inside)
{
    const DiscFiles* disc = DiscFiles::imageHolding(name);
    *handled = disc != nullptr;
    if (!disc)
        return nullptr;
    *inside = name.mid(disc->root().size() + 1);
    FileStatus why = FileStatus::Missing;
    return disc->openFile(*inside, &why);
}

const CodecHost host{.openDiscFile = openDiscFile};

// The folders the loader searches for the program's own libraries: its run path (test and
// benchmark programs have one, into the build), then the system's. Asked for and tried by full
// path, because a bare name is searched by the run path of whoever calls dlopen, and under
// AddressSanitizer that is the sanitizer's library.
QStringList loaderFolders()
{
    QStringList folders;
    void* self = dlopen(nullptr, RTLD_NOW);
    Dl_serinfo size;
    if (!self || dlinfo(self, RTLD_DI_SERINFOSIZE, &size) != 0)
        return folders;
    std::vector<char> buffer(size.dls_size);
    auto* info = reinterpret_cast<Dl_serinfo*>(buffer.data());
    *info = size;
    if (dlinfo(self, RTLD_DI_SERINFO, info) == 0)
        for (unsigned i = 0; i < info->dls_cnt; ++i)
            folders << QFile::decodeName(info->dls_serpath[i].dls_name);
    return folders;
}

// Beside the program (the build), then in its private library folder (installed); last, where
// the loader would look for a library of the program's.
void* openLibrary(const char* libraryName)
{
    const QString program = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    const QString dir = program.left(program.lastIndexOf(u'/') + 1);
    const QString name = QString::fromLatin1(libraryName);
    QStringList candidates;
    if (!dir.isEmpty())
        candidates << dir + name << dir + QStringLiteral(OMBRIX_CODEC_DIR "/") + name;
    for (const QString& folder : loaderFolders())
        candidates << folder + u'/' + name;
    for (const QString& path : candidates) {
        if (!QFile::exists(path))
            continue;
        if (void* library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL))
            return library;
        qWarning("ombrix: %s", dlerror());
    }
    return dlopen(libraryName, RTLD_NOW | RTLD_LOCAL);
}

// whatFails: what the program cannot do without the library, for the warning.
const CodecTable* load(const char* libraryName, const char* whatFails)
{
    void* library = openLibrary(libraryName);
    if (!library) {
        qWarning("ombrix: cannot load the codec library %s (%s): %s", libraryName, dlerror(),
                 whatFails);
        return nullptr;
    }
    auto entry = reinterpret_cast<CodecEntry>(dlsym(library, CodecEntryName));
    const CodecTable* table = entry ? entry(&host) : nullptr;
    if (!table || table->abi != CodecAbi) {
        qWarning("ombrix: the codec library %s is not this program's: %s", libraryName,
                 whatFails);
        return nullptr;
    }
    return table;
}

} // namespace

const CodecTable* Codecs()
{
    static const CodecTable* const table =
        load(CodecLibraryName, "only plain wave sounds will play");
    return table;
}

const CodecTable* Transcoder()
{
    static const CodecTable* const table =
        load(TranscoderLibraryName, "media cannot be transcoded");
    return table;
}

void PrepareCodecs()
{
    // A thread of its own, joined when the program ends: a load in progress never races the
    // exit, and the thread is wholly gone (its thread-local data freed) before the exit goes on.
    struct Loader {
        std::thread thread{[] { Codecs(); }};
        ~Loader() { thread.join(); }
    };
    static const Loader loader;
}

std::unique_ptr<QIODevice> OpenMediaBytes(const QString& path)
{
    bool handled = false;
    QString inside;
    if (auto file = openDiscFile(path, &handled, &inside); file || handled)
        return file;
    auto file = std::make_unique<QFile>(path);
    if (path.isEmpty() || !file->open(QIODevice::ReadOnly))
        return nullptr;
    return file;
}

} // namespace ombrix::media

namespace ombrix {

qint64 ProbeDurationMs(const QString& path)
{
    if (path.isEmpty() || (!QFile::exists(path) && !DiscFiles::imageHolding(path)))
        return -1;
    const media::CodecTable* codecs = media::Codecs();
    return codecs ? codecs->probeDurationMs(path) : -1;
}

TranscodeResult TranscodeToWebm(const QString& input, const QString& output,
                                const TranscodeOptions& options,
                                const std::function<void(qint64, qint64)>& progress)
{
    if (const media::CodecTable* codecs = media::Transcoder())
        return codecs->transcodeToWebm(input, output, options, progress);
    return {.ok = false, .error = QStringLiteral("the codec library cannot be loaded")};
}

bool IsPlainPcmWave(const QString& input)
{
    const media::CodecTable* codecs = media::Transcoder();
    return codecs && codecs->isPlainPcmWave(input);
}

} // namespace ombrix
