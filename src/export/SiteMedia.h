#pragma once

#include "app/Pictures.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace ombrix {

class DiscFiles;
class OutputFolder;
class ExportProgress;
class Shell;
struct ExportResult;

// A picture of the disc as the site has it: a PNG, or why there is none.
struct SitePicture {
    QString src; // relative to the site: "img/large/L001.png"; empty when there is none
    int width = 0;
    int height = 0;
    QString discPath; // "parts/large/L001.bmp", as the screens name it
    FileStatus status = FileStatus::Missing;
    bool ok() const { return !src.isEmpty(); }
};

// A sound or video as the site has it.
struct SiteMediaFile {
    QString src;  // "sound/file01.wav", "video/tolvi01.webm"; empty when there is none
    QString type; // "audio/wav", "audio/webm", "video/webm"
    QString discPath;
    QString failure; // "missing", "not decodable: ...", when src is empty
    bool ok() const { return !src.isEmpty(); }
};

// Converts the disc's pictures, sounds and videos into files a browser shows and plays:
// pictures to PNG (as far as they decode), plain PCM sounds copied as they are, other sounds
// to Opus and videos to VP9 and Opus in WebM. Names on the site come from the disc's names,
// kept where they are plain and made plain otherwise; they never leave their folder.
class SiteMedia {
public:
    SiteMedia(const DiscFiles& disc, const OutputFolder& out, ExportResult& result,
              ExportProgress& progress);
    ~SiteMedia();

    // The picture, written on first use. Gaps are noted in the result.
    SitePicture picture(PictureFolder folder, const QString& file);

    // Sounds and videos are planned first, then transcoded side by side on every core, then
    // asked for by the pages.
    void planSound(const QString& dir, const QString& file);
    void planVideo(const QString& dir, const QString& file);
    void transcodePlanned();
    SiteMediaFile sound(const QString& dir, const QString& file) const;
    SiteMediaFile video(const QString& dir, const QString& file) const;

    // The name a disc file gets on the site (without folder, with the new extension).
    static QString SiteName(const QString& discName, const QString& extension);

private:
    struct Job;
    void plan(const QString& dir, const QString& file, bool pictures);
    SiteMediaFile planned(const QString& dir, const QString& file) const;
    QString key(const QString& dir, const QString& file) const;

    const DiscFiles& disc_;
    const OutputFolder& out_;
    ExportResult& result_;
    ExportProgress& progress_;
    std::unique_ptr<Shell> shell_;
    QHash<QString, SitePicture> pictures_;
    QHash<QString, SiteMediaFile> media_;
    QList<Job> jobs_;
};

} // namespace ombrix
