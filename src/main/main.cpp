#include "app/CommandLine.h"
#include "app/Startup.h"
#include "main/DiscCheckReport.h"
#include "main/ScreenTable.h"
#include "platform/LocalFiles.h"
#include "platform/TextOutput.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

using namespace ombrix;

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QString error;
    const auto cmd = ParseCommandLine(args, &error);
    if (!cmd) {
        PrintError(QStringLiteral("ombrix: %1\n").arg(error) + Usage());
        return 2;
    }
    if (cmd->help) {
        PrintOut(Usage());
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
        QGuiApplication app(argc, argv);
        return RunDiscCheck(cmd->checkDisc, cmd->json);
    }
    if (!cmd->script.isEmpty() && cmd->script != QLatin1String("-") &&
        !IsReadableLocalFile(cmd->script)) {
        PrintError(QStringLiteral("ombrix: cannot read the script %1\n").arg(cmd->script) +
                   Usage());
        return 2;
    }
    // The scale factor must be known before the application starts.
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) {
        int scale = cmd->scale;
        if (scale == 0) {
            QGuiApplication probe(argc, argv);
            const QScreen* s = QGuiApplication::primaryScreen();
            scale = s ? AutoScale(s->geometry().width(), s->geometry().height()) : 1;
        }
        if (scale > 1)
            qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
    }
    QApplication app(argc, argv);
    RegisterScreens();
    return RunCatalogue(app, *cmd);
}
