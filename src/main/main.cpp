/*
 * Turns the command line into one run of the program and returns its exit code. Help, version,
 * disc check and export each return early, in that order of precedence, the last two with a
 * QGuiApplication of their own. Otherwise the scale factor is worked out and put into the
 * environment, and only then is the QApplication created, the screens registered and the catalogue
 * run.
 */
#include "app/Accessible.h"
#include "app/CommandLine.h"
#include "app/Startup.h"
#include "main/DiscCheckReport.h"
#include "main/DumpCheck.h"
#include "main/ExportRun.h"
#include "main/ScreenTable.h"
#include "platform/LocalFiles.h"
#include "platform/MallocArenas.h"
#include "platform/PaintingJobs.h"
#include "platform/TextOutput.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

using namespace ombrix;

int main(int argc, char** argv)
{
    LimitMallocArenas();
    RunPaintingJobsInPlace();
    QStringList args;
    // argv[0] is the program's own name, so the arguments start at 1.
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QString error;
    const auto cmd = ParseCommandLine(args, &error);
    if (!cmd) {
        PrintError(QStringLiteral("ombrix: %1\n").arg(error) + Usage());
        return 2;
    }
    if (cmd->help) {
        PrintOut(Help());
        return 0;
    }
    if (cmd->version) {
        PrintOut(QStringLiteral("ombrix " OMBRIX_VERSION "\n"));
        return 0;
    }
    if (!cmd->checkDisc.isEmpty()) {
        // Pictures and the icon decode through Qt's image plugins; no window is shown.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt reads the platform name when the application object is constructed, so the variable
        // has to be set before this line.
        QGuiApplication app(argc, argv);
        if (!cmd->against.isEmpty())
            return RunDumpCheck(cmd->checkDisc, cmd->against, cmd->json);
        return RunDiscCheck(cmd->checkDisc, cmd->json);
    }
    if (!cmd->exportDir.isEmpty()) {
        // Pictures decode and are written through Qt's image plugins; no window is shown.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return RunExport(cmd->disc, cmd->exportDir, cmd->force);
    }
    // A script given as "-" skips the file check.
    if (!cmd->script.isEmpty() && cmd->script != QLatin1String("-") &&
        !IsReadableLocalFile(cmd->script)) {
        PrintError(QStringLiteral("ombrix: cannot read the script %1\n").arg(cmd->script) +
                   Usage());
        return 2;
    }
    // The scale factor must be known before the application starts. A scale asked for that
    // the display cannot hold would put the button bar out of reach: the largest that fits.
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR") && cmd->scaleFit) {
        // Qt allows one application object at a time. The probe lives only in this block, so it is
        // gone before the real one is created.
        QGuiApplication probe(argc, argv);
        const QScreen* s = QGuiApplication::primaryScreen();
        const QRect area = !s ? QRect() : cmd->window ? s->availableGeometry() : s->geometry();
        const double fit = s ? FitScale(area.width(), area.height()) : 1;
        // A fit of 1 within rounding leaves the variable unset.
        if (std::abs(fit - 1) > 1e-9)
            qputenv("QT_SCALE_FACTOR", QByteArray::number(fit, 'g', 10));
    } else if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) {
        int scale = cmd->scale;
        // 1 needs no look at the display, and 0 asks for the largest scale that fits. Where 2
        // fits, 0 becomes 2 and 3 is lowered to 2 with a message. Without a screen, 0 becomes 1
        // and a given scale stays.
        if (scale != 1) {
            QGuiApplication probe(argc, argv);
            const QScreen* s = QGuiApplication::primaryScreen();
            const QRect area = !s ? QRect() : cmd->window ? s->availableGeometry() : s->geometry();
            const int fits = s ? AutoScale(area.width(), area.height()) : 1;
            if (scale == 0) {
                scale = fits;
            } else if (s && scale > fits) {
                PrintError(QStringLiteral("ombrix: --scale %1 does not fit the %2 x %3 display; "
                                          "using %4\n")
                               .arg(scale)
                               .arg(area.width())
                               .arg(area.height())
                               .arg(fits));
                scale = fits;
            }
        }
        if (scale > 1)
            qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
    }
    QApplication app(argc, argv);
    InstallAccessibility();
    RegisterScreens();
    return RunCatalogue(app, *cmd);
}
