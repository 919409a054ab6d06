// Generates the sample catalogue disc. Usage:
//   ombrix_disc_gen --out DIR --program SAMPLE_PROGRAM [--font FILE]
// The disc is built beside DIR and moved into place only when every file was written.

#include "gen/Files.h"
#include "gen/GlyphText.h"
#include "gen/Pictures.h"
#include "gen/Programs.h"
#include "gen/Records.h"
#include "gen/Scenes.h"
#include "gen/Sounds.h"
#include "gen/Video.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

extern "C" {
#include <libavutil/log.h>
}

using namespace ombrix::disc;

// Checks the arguments, the font and the target before anything is written, then builds, then
// swaps. Exit status 2 means wrong usage, 1 a failure, 0 a finished disc.
int main(int argc, char** argv)
{
    // Has to be set before QGuiApplication is constructed, which picks the platform plugin.
    // Offscreen lets the generator run without a display; a value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    av_log_set_level(AV_LOG_ERROR); // the encoders' notes are not errors

    QCommandLineParser parser;
    parser.addOption(
        {QStringLiteral("out"), QStringLiteral("Disc folder to write."), QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("program"),
                      QStringLiteral("The sample program to place under the .exe names."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("font"), QStringLiteral("The IPA P Gothic font file."),
                      QStringLiteral("FILE"),
                      QStringLiteral("/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf")});
    parser.process(app);
    const QString out = parser.value(QStringLiteral("out"));
    const QString program = parser.value(QStringLiteral("program"));
    if (out.isEmpty() || program.isEmpty()) {
        std::fprintf(stderr, "usage: ombrix_disc_gen --out DIR --program FILE [--font FILE]\n");
        return 2;
    }
    if (!GlyphText::Load(parser.value(QStringLiteral("font")))) {
        std::fprintf(stderr, "sample-disc: cannot load the font %s\n",
                     qPrintable(parser.value(QStringLiteral("font"))));
        return 1;
    }

    const QString target = QDir(out).absolutePath();
    // Replace only a disc written before (or nothing): a mistyped --out must not wipe a folder.
    const QDir old(target);
    if (old.exists() && !old.isEmpty() &&
        !QFileInfo::exists(target + QStringLiteral("/db/index_j.txt"))) {
        std::fprintf(stderr,
                     "sample-disc: %s holds something else than a sample disc; not replaced\n",
                     qPrintable(target));
        return 1;
    }
    // A sibling of the target, so the final step is a rename within the same parent folder.
    const QString work = target + QStringLiteral(".partial");
    // Leftovers of an interrupted run would otherwise end up in the new disc.
    QDir(work).removeRecursively();

    // The writers' results are not checked one by one; Failed() below tells whether any of them
    // reported an error.
    WriteRecords(work);
    WriteMenuPictures(work, BuildScenes());
    WriteTitlePictures(work);
    WriteIcon(work);
    WriteSounds(work);
    WriteVideos(work);
    WritePrograms(work, program);

    if (Failed()) {
        QDir(work).removeRecursively();
        return 1;
    }
    // QDir::rename() does not replace an existing folder, so the old disc has to go first. This
    // happens only after the failure check, so a failed build leaves the old disc as it was. If
    // the rename fails, the new disc remains under its .partial name.
    QDir(target).removeRecursively();
    if (!QDir().rename(work, target)) {
        std::fprintf(stderr, "sample-disc: cannot move %s to %s\n", qPrintable(work),
                     qPrintable(target));
        return 1;
    }
    return 0;
}
