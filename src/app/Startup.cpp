#include "app/Startup.h"

#include "platform/FormFont.h"

#include "app/CommandLine.h"
#include "app/InputWatch.h"
#include "app/KioskSettings.h"
#include "app/Screens.h"
#include "app/Shell.h"
#include "app/StartMenu.h"
#include "app/TraceLog.h"
#include "app/automation/ScriptRunner.h"
#include "platform/CanvasDrawing.h"
#include "platform/Dialogs.h"
#include "platform/DiscFiles.h"
#include "platform/Drives.h"
#include "platform/IniSection.h"
#include "platform/NoPrinter.h"
#include "platform/Processes.h"
#include "platform/RealClock.h"
#include "platform/SilentPlayer.h"
#include "platform/SingleInstance.h"
#include "platform/SystemPrinter.h"
#include "platform/TextOutput.h"
#include "platform/VendorSettings.h"
#include "platform/VirtualClock.h"
#include "platform/media/FfmpegBackend.h"

#include <QApplication>
#include <QFont>
#include <memory>

namespace ombrix {

namespace {

QString discRoot(const CommandLine& cmd)
{
    SystemDrives drives;
    return ResolveDiscRoot(drives, cmd.disc);
}

} // namespace

int RunCatalogue(QApplication& app, const CommandLine& cmd)
{
    Q_UNUSED(app);
    // The catalogue's face is drawn with a proportional Japanese Gothic.
    EnsureFormFont();
    if (cmd.pixelExact) {
        HintTextAsAtOneX(FormFontFamily);
        StyleAsAtOneX();
    }

    std::unique_ptr<Clock> clock;
    VirtualClock* virtualClock = nullptr;
    if (cmd.virtualTime) {
        auto vc = std::make_unique<VirtualClock>();
        if (cmd.date.isValid())
            vc->setToday(cmd.date);
        virtualClock = vc.get();
        clock = std::move(vc);
    } else {
        clock = std::make_unique<RealClock>();
    }

    std::unique_ptr<TraceLog> trace;
    if (!cmd.trace.isEmpty()) {
        trace = std::make_unique<TraceLog>(*clock, cmd.trace);
        if (!trace->isOpen()) {
            PrintError(QStringLiteral("ombrix: cannot write the trace to %1\n").arg(cmd.trace));
            return 2;
        }
    }

    std::unique_ptr<ScriptRunner> runner;
    if (!cmd.script.isEmpty()) {
        QString error;
        std::optional<Script> script;
        if (cmd.script == QLatin1String("-")) {
            script.emplace();
            script->fromInput = true;
        } else {
            script = Script::fromFile(cmd.script, &error);
        }
        if (!script) {
            PrintError(QStringLiteral("ombrix: %1\n").arg(error));
            return 2;
        }
        runner = std::make_unique<ScriptRunner>(std::move(*script), virtualClock);
    }

    const QString root = discRoot(cmd);
    // A folder, or a disc image read in place.
    const std::unique_ptr<DiscFiles> discFiles = OpenDiscFiles(root);
    DiscFiles& disc = *discFiles;
    // Real runs decode and play; in virtual time players are silent and last their length.
    std::unique_ptr<MediaBackend> media;
    if (virtualClock)
        media = std::make_unique<SilentBackend>(*virtualClock);
    else
        media = createFfmpegBackend();
    std::unique_ptr<Dialogs> dialogs;
    if (runner)
        dialogs = runner->makeDialogs();
    else
        dialogs = std::make_unique<BoxDialogs>();
    Processes processes(disc, cmd.exeRunner);

    // Exhibitions: the command line, then the settings file.
    const KioskSettings settings = ParseKioskSettings(
        ReadSettingsFile(cmd.config.isEmpty() ? DefaultConfigPath() : cmd.config));
    for (const QString& problem : settings.problems)
        PrintError(QStringLiteral("ombrix: settings: %1\n").arg(problem));
    const Exhibit exhibit = ResolveExhibit(cmd, settings);

    // The order form goes to the system's default printer, or into the file --print-to (or
    // the settings) name; the settings may turn printing off.
    std::unique_ptr<Printer> printer;
    if (exhibit.print == PrintRoute::Off)
        printer = std::make_unique<NoPrinter>();
    else
        printer = std::make_unique<SystemPrinter>(
            exhibit.print == PrintRoute::File ? exhibit.printFile : cmd.printTo);

    RunOptions options;
    options.windowed = cmd.window;
    options.configFile = cmd.config;
    options.kiosk = exhibit.kiosk;
    options.idleResetMinutes = exhibit.idleResetMinutes;
    options.quitKey = exhibit.quitKey;
    options.pixelExact = cmd.pixelExact;
    SetSmoothEnlarging(cmd.smooth);
    Shell shell({clock.get(), media.get(), &disc, dialogs.get(), &processes, printer.get()},
                options);
    shell.setEventLog(trace.get());
    shell.state.DataRoot = root;
    shell.state.CdDrive = root;

    int exitCode = 0;
    bool ended = false;
    shell.setExitHandler([&](int code) {
        if (ended)
            return;
        ended = true;
        exitCode = code;
        if (runner)
            runner->halt();
        QCoreApplication::exit(code);
    });

    // A second start ends at once, without a word. Runs in virtual time are checks that play
    // nothing and share nothing, so any number of them may run side by side.
    SingleInstance instance;
    if (!cmd.virtualTime && !instance.acquire()) {
        shell.exitProgram(0);
        return 0;
    }

    shell.setLauncher([&shell] { return shell.screens().load(new StartMenu(shell)) != nullptr; });
    InputWatch inputWatch(shell);

    auto* launcher = new StartMenu(shell);
    if (!shell.screens().load(launcher)) {
        shell.exitProgram(1);
        return 1;
    }

    if (runner)
        runner->start(shell);
    const int rc = QCoreApplication::exec();
    shell.screens().unloadAll();
    shell.unloadSoundWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ended ? exitCode : rc;
}

} // namespace ombrix
