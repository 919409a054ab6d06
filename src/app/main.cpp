/*
 * Checks the command line, settles the display scale and hands over to RunCatalogue, whose result
 * becomes the exit code. Bad arguments or an unreadable script end with 2, help and version with
 * 0.
 */
#include "app/CommandLine.h"
#include "app/Startup.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <cstdio>

using namespace ombrix;

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QString error;
    const auto cmd = ParseCommandLine(args, &error);
    if (!cmd) {
        std::fprintf(stderr, "ombrix: %s\n%s", qPrintable(error), qPrintable(Usage()));
        return 2;
    }
    if (cmd->help) {
        std::printf("%s", qPrintable(Usage()));
        return 0;
    }
    if (cmd->version) {
        std::printf("ombrix %s\n", OMBRIX_VERSION);
        return 0;
    }
    if (!cmd->script.isEmpty() && !QFileInfo(cmd->script).isReadable()) {
        std::fprintf(stderr, "ombrix: cannot read the script %s\n%s", qPrintable(cmd->script),
                     qPrintable(Usage()));
        return 2;
    }
    // The scale factor must be known before the application starts.
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) {
        int scale = cmd->scale;
        if (scale == 0) {
            // Reading the screen needs a live application object. This one dies with its block,
            // before QApplication is made, since only one may exist at a time.
            QGuiApplication probe(argc, argv);
            const QScreen* s = QGuiApplication::primaryScreen();
            scale = s ? AutoScale(s->geometry().width(), s->geometry().height()) : 1;
        }
        // A scale of 1 sets nothing; a QT_SCALE_FACTOR already in the environment wins over the
        // command line.
        if (scale > 1)
            qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
    }
    QApplication app(argc, argv);
    return RunCatalogue(app, *cmd);
}
