// A stand-in for the programs a catalogue disc starts: it opens a window that says what it
// is, and ends when the window is closed or after a few seconds, with the exit status that
// SamplePrograms.h gives its name.

#include "SamplePrograms.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdlib>
#include <cstring>

namespace {

const ombrix::disc::SampleProgram* findProgram(const QString& baseName)
{
    for (const auto& program : ombrix::disc::SamplePrograms) {
        if (baseName.compare(QLatin1String(program.name), Qt::CaseInsensitive) == 0)
            return &program;
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    // Started without any display (a test, a console): still run, without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    const QString baseName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const auto* program = findProgram(baseName);

    QString what = program ? QString::fromUtf8(program->what)
                           : QStringLiteral("サンプルプログラム（%1）").arg(baseName);
    const int status = program ? program->exitStatus : 0;

    bool ok = false;
    int lifeMs = qEnvironmentVariableIntValue("OMBRIX_SAMPLE_PROGRAM_MS", &ok);
    if (!ok || lifeMs < 0)
        lifeMs = ombrix::disc::SampleProgramDefaultMs;

    QWidget window;
    window.setWindowTitle(baseName + QStringLiteral(".exe"));
    auto* layout = new QVBoxLayout(&window);
    // The window keeps the size it is given; the layout puts no limits on it (a window
    // system that has no such limits would say so on every start).
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    auto* label = new QLabel(what, &window);
    QFont font = label->font();
    font.setPointSize(16);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    auto* note =
        new QLabel(QStringLiteral("サンプルディスクのプログラムです。%1 秒後に終わります。")
                       .arg(lifeMs / 1000.0),
                   &window);
    note->setAlignment(Qt::AlignCenter);
    layout->addWidget(note);
    window.resize(480, 200);
    window.show();

    QObject::connect(&app, &QApplication::lastWindowClosed, &app,
                     [&app, status] { app.exit(status); });
    QTimer::singleShot(lifeMs, &app, [&app, status] { app.exit(status); });
    app.setQuitOnLastWindowClosed(false);
    return app.exec();
}
