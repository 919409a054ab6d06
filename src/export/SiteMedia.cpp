/*
 * Turns the disc's pictures, sounds and videos into files for the site and remembers how each one
 * fared. Pictures are converted on first request and cached. Sounds and videos take three steps:
 * plan() settles missing files and plain PCM copies at once and queues the rest,
 * transcodePlanned() works through the queue in parallel and completes the entries, and sound()
 * and video() look them up. A key per disc file ties the steps together, and gaps become notes in
 * the shared result.
 */
#include "export/SiteMedia.h"

#include "app/Shell.h"
#include "export/ArchiveExport.h"
#include "platform/DiscFiles.h"
#include "platform/OutputFolder.h"
#include "platform/Parallel.h"
#include "platform/media/WebmTranscoder.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QRegularExpression>

#include <atomic>

namespace ombrix {

// One file waiting for conversion; key leads back to the media_ entry that receives the outcome.
struct SiteMedia::Job {
    QString key;
    QString input;  // the resolved name
    QString output; // relative to the site
    QString label;  // the disc path, for progress and notes
    bool pictures = false;
};

namespace {

// Separate folders keep pictures of the same name from different disc folders from overwriting
// each other.
QString SubFolder(PictureFolder folder)
{
    switch (folder) {
    case PictureFolder::Menu:
        return QStringLiteral("img/menu/");
    case PictureFolder::Large:
        return QStringLiteral("img/large/");
    case PictureFolder::Small:
        return QStringLiteral("img/small/");
    case PictureFolder::Exe:
        return QStringLiteral("img/exe/");
    }
    return QStringLiteral("img/");
}

} // namespace

// Shell's seam takes a non-const DiscFiles pointer while this class holds the disc as const, hence
// the cast. The objects passed in are kept by reference and have to outlive this one.
SiteMedia::SiteMedia(const DiscFiles& disc, const OutputFolder& out, ExportResult& result,
                     ExportProgress& progress)
    : disc_(disc), out_(out), result_(result), progress_(progress),
      shell_(std::make_unique<Shell>(Shell::Seams{.disc = const_cast<DiscFiles*>(&disc)}))
{
    shell_->state.DataRoot = disc.root();
}

// Defined here because the header only declares Shell, and unique_ptr needs the complete type to
// delete it.
SiteMedia::~SiteMedia() = default;

// A base name of up to 64 plain characters is kept: "parts/WAV/file01.wav" with ".webm" gives
// "file01.webm". "a b.wav" becomes "a_b-", ten hash digits and the extension.
QString SiteMedia::SiteName(const QString& discName, const QString& extension)
{
    static const QRegularExpression Plain(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_-]{0,63}$"));
    QString base = discName.section(QLatin1Char('/'), -1);
    const qsizetype dot = base.lastIndexOf(QLatin1Char('.'));
    // A leading dot does not start an extension; cutting there would leave an empty base.
    if (dot > 0)
        base.truncate(dot);
    if (!Plain.match(base).hasMatch()) {
        // Anything else keeps its plain letters and gets a hash of the whole name, so that
        // two names made plain alike stay apart.
        QString plain;
        for (QChar c : base.left(40))
            plain += (c.isLetterOrNumber() && c.unicode() < 128) ? c : QLatin1Char('_');
        base = plain + QLatin1Char('-') +
               QString::fromLatin1(
                   QCryptographicHash::hash(discName.toUtf8(), QCryptographicHash::Sha256)
                       .toHex()
                       .left(10));
        // With the hash appended the base cannot be empty, so front() has a character to read.
        // "_a" ends up as "x_a-" and the hash.
        if (!base.front().isLetterOrNumber())
            base.prepend(QLatin1Char('x'));
    }
    return base + extension;
}

// Takes the real name where the path resolves and the requested one otherwise, in lower case, so
// different spellings of one file share an entry.
QString SiteMedia::key(const QString& dir, const QString& file) const
{
    const QString path = shell_->contentPath(dir, file);
    const QString real = disc_.resolve(path);
    return (real.isEmpty() ? disc_.relative(path) : disc_.relative(real)).toLower();
}

SitePicture SiteMedia::picture(PictureFolder folder, const QString& file)
{
    const QString k = key(FolderPath(folder), file);
    // Failed pictures are remembered too, so a gap that many pages meet is noted once.
    if (pictures_.contains(k))
        return pictures_.value(k);
    const Picture p = LoadPicture(*shell_, folder, file);
    SitePicture s;
    s.discPath = p.name;
    s.status = p.status;
    if (!p.ok()) {
        progress_.note(p.failure());
        result_.notes << p.failure();
    } else {
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        const QString rel = SubFolder(folder) + SiteName(p.name, QStringLiteral(".png"));
        // src is set only when encoding and writing both succeed, and ok() relies on that.
        if (p.image.save(&png, "PNG") && out_.write(rel, png.data())) {
            s.src = rel;
            s.width = p.image.width();
            s.height = p.image.height();
            ++result_.written;
            if (p.cut()) {
                const QString note = QStringLiteral("picture %1 ends before its header says "
                                                    "(%2 of %3 bytes); shown as far as it decodes")
                                         .arg(p.name)
                                         .arg(p.bytes)
                                         .arg(p.bytesNeeded);
                progress_.note(note);
                result_.notes << note;
            }
        } else {
            result_.failures << rel;
        }
    }
    pictures_.insert(k, s);
    return s;
}

void SiteMedia::plan(const QString& dir, const QString& file, bool pictures)
{
    const QString k = key(dir, file);
    // The first call for a file decides whether it is treated as a video or a sound.
    if (media_.contains(k))
        return;
    const QString path = shell_->contentPath(dir, file);
    const QString real = disc_.resolve(path);
    SiteMediaFile m;
    m.discPath = real.isEmpty() ? disc_.relative(path) : disc_.relative(real);
    if (real.isEmpty()) {
        m.failure = QStringLiteral("missing");
        const QString note =
            QStringLiteral("missing %1 %2")
                .arg(pictures ? QStringLiteral("video") : QStringLiteral("sound"), m.discPath);
        progress_.note(note);
        result_.notes << note;
    } else if (!pictures && IsPlainPcmWave(real)) {
        // Browsers play plain PCM waves, so the bytes are copied unchanged.
        const FileBytes bytes = disc_.read(path);
        const QString rel = QStringLiteral("sound/") + SiteName(m.discPath, QStringLiteral(".wav"));
        if (bytes.ok() && out_.write(rel, bytes.bytes)) {
            m.src = rel;
            m.type = QStringLiteral("audio/wav");
            ++result_.written;
        } else {
            m.failure = QStringLiteral("unreadable");
            const QString note = QStringLiteral("unreadable sound %1").arg(m.discPath);
            progress_.note(note);
            result_.notes << note;
        }
    } else {
        const QString folder = pictures ? QStringLiteral("video/") : QStringLiteral("sound/");
        jobs_ << Job{k, real, folder + SiteName(m.discPath, QStringLiteral(".webm")), m.discPath,
                     pictures};
    }
    // Missing, copied or queued, the file gets an entry. A queued one has neither src nor failure
    // until transcodePlanned() fills it in.
    media_.insert(k, m);
}

void SiteMedia::planSound(const QString& dir, const QString& file)
{
    plan(dir, file, false);
}

void SiteMedia::planVideo(const QString& dir, const QString& file)
{
    plan(dir, file, true);
}

void SiteMedia::transcodePlanned()
{
    const int workers = std::min<int>(CoreCount(), int(jobs_.size()));
    progress_.stage(QStringLiteral("videos"), int(jobs_.size()));
    // Each job writes to its own slot, so the workers need no lock; media_ and result_ are touched
    // only after RunSideBySide() returns. progress_ is called from inside the workers and has to
    // cope with calls from several at once.
    QList<TranscodeResult> results(jobs_.size());
    std::atomic<int> done{0};
    RunSideBySide(int(jobs_.size()), workers, [&](int i) {
        const Job& job = jobs_[i];
        const QString target = out_.placeFor(job.output);
        if (target.isEmpty()) {
            results[i].error = QStringLiteral("cannot write %1").arg(job.output);
        } else {
            // One thread per job, since the jobs themselves already run side by side on the cores.
            TranscodeOptions options{.pictures = job.pictures, .threads = 1};
            results[i] = TranscodeToWebm(job.input, target, options, [&](qint64 at, qint64 total) {
                progress_.video(job.label, at, total);
            });
        }
        progress_.item(++done, job.label);
    });
    for (int i = 0; i < jobs_.size(); ++i) {
        const Job& job = jobs_[i];
        SiteMediaFile& m = media_[job.key];
        if (results[i].ok) {
            m.src = job.output;
            m.type = job.pictures ? QStringLiteral("video/webm") : QStringLiteral("audio/webm");
            ++result_.written;
        } else {
            // Clears away whatever a failed conversion left, so the site keeps no broken file that
            // no page links to.
            out_.remove(job.output);
            m.failure = QStringLiteral("not decodable: ") + results[i].error;
            const QString note =
                QStringLiteral("%1 %2 not converted: %3")
                    .arg(job.pictures ? QStringLiteral("video") : QStringLiteral("sound"),
                         job.label, results[i].error);
            progress_.note(note);
            result_.notes << note;
        }
    }
    // A later call then converts only what has been planned since.
    jobs_.clear();
}

// For a file never planned, value() gives a default entry with no src, failure or path, and adds
// nothing to the table.
SiteMediaFile SiteMedia::planned(const QString& dir, const QString& file) const
{
    return media_.value(key(dir, file));
}

SiteMediaFile SiteMedia::sound(const QString& dir, const QString& file) const
{
    return planned(dir, file);
}

SiteMediaFile SiteMedia::video(const QString& dir, const QString& file) const
{
    return planned(dir, file);
}

} // namespace ombrix
