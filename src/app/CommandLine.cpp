/*
 * Turns the program's arguments into a CommandLine record and holds the usage and help texts and
 * the two scale calculations. ParseCommandLine walks the arguments once, settles each option's
 * value in one place, then stores it in the record's field, and only after the walk checks which
 * options may stand together. The first fault ends the parsing with a one-line reason and no
 * record. Nothing is acted on here: options such as --help or --export just leave a flag or a path
 * for the caller. The scale functions depend only on the display size passed in.
 */
#include "app/CommandLine.h"

#include "app/KioskSettings.h"
#include "platform/Processes.h"

#include <algorithm>

namespace ombrix {

// Help() starts with this text, so a new option needs an entry here as well as its line in Help().
QString Usage()
{
    return QStringLiteral(
        "usage: ombrix [--disc DIR|FILE.iso] [--window] [--scale N|auto|fit] [--smooth]\n"
        "              [--pixel-exact] [--config FILE]"
        " [--print-to FILE.pdf] [--exe-runner CMD] [--script FILE]\n"
        "              [--trace FILE|-] [--virtual-time] [--date YYYY-MM-DD] [--kiosk]\n"
        "              [--idle-reset MINUTES] [--help] [--version]\n"
        "       ombrix --check-disc DIR|FILE.iso [--against SHA256SUMS|manifest.json] [--json]\n"
        "       ombrix --export OUTDIR [--disc DIR|FILE.iso] [--force]\n");
}

QString Help()
{
    return Usage() +
           QStringLiteral(
               "\n"
               "A full-screen catalogue of CD-ROM software titles, shown from its disc.\n"
               "\n"
               "  --disc DIR|FILE.iso   the catalogue disc: a mount point, a copied folder or an "
               "ISO\n"
               "                        9660 image read in place (default: the file system it was\n"
               "                        started from, then the optical drives)\n"
               "  --window              a window of the canvas size instead of the full display\n"
               "  --scale N|auto|fit    draw everything N times larger (at most what the display\n"
               "                        holds); auto, the default, takes the largest whole\n"
               "                        factor that fits; fit fills the display keeping 4:3\n"
               "  --smooth              with --scale fit: enlarge pictures smoothly, not sharp\n"
               "  --pixel-exact         the original's look: the whole screen drawn at 1x and\n"
               "                        enlarged, text and fields included\n"
               "  --config FILE         vendor settings printed on the order form (default\n"
               "                        $XDG_CONFIG_HOME/ombrix/ombrix.ini)\n"
               "  --print-to FILE.pdf   print the order form into a PDF file, not on the printer\n"
               "  --exe-runner CMD      run the disc's Windows programs through CMD (default: "
               "wine\n"
               "                        when installed)\n"
               "  --script FILE|-       run a script of user actions (- reads standard input)\n"
               "  --trace FILE|-        write what happens as JSON Lines (- to standard output)\n"
               "  --virtual-time        a clock that moves only with the script; silent players\n"
               "  --date YYYY-MM-DD     the day the virtual clock shows (default 2000-01-01)\n"
               "  --kiosk               for exhibitions: the end buttons start over at the\n"
               "                        launcher, Alt+F4 and window close requests do nothing,\n"
               "                        only the settings' quit_key ends the catalogue\n"
               "  --idle-reset MINUTES  start over at the launcher after so long without input,\n"
               "                        the visitor's order forgotten (default 3 with --kiosk,\n"
               "                        else never; 0: never)\n"
               "  --check-disc DIR|FILE.iso\n"
               "                        check a disc instead of running it: a table of what is\n"
               "                        missing or damaged; exit code 1 when it has problems\n"
               "  --against SHA256SUMS|manifest.json\n"
               "                        with --check-disc: compare the disc's files with a dump's\n"
               "                        sums instead; exit code 1 when any is missing, extra or\n"
               "                        different\n"
               "  --json                with --check-disc: the report as JSON\n"
               "  --export OUTDIR       write the disc's catalogue as a web site with its data as\n"
               "                        JSON and the sums of every file (SHA256SUMS, "
               "manifest.json)\n"
               "  --force               with --export: write into OUTDIR even if it is not empty\n"
               "  --help, --version     this help, and the program's version\n");
}

// Whole-number division drops the part of a factor that does not fit, and the smaller of the two
// factors wins. A display of 1920 x 1080 gives 3 across and 2 down, so 2. One of 800 x 400 gives 1
// and 0, which the lower bound lifts to 1, so the canvas is then taller than the display.
int AutoScale(int displayWidth, int displayHeight)
{
    return std::max(1, std::min(displayWidth / 640, displayHeight / 480));
}

// The same choice as AutoScale without rounding: 1920 x 1080 gives 3.0 and 2.25, so 2.25. The
// result can fall below 1, as 320 x 240 gives 0.5. A size of zero or less counts as factor 1, so a
// caller never gets a zero or negative factor.
double FitScale(int displayWidth, int displayHeight)
{
    if (displayWidth <= 0 || displayHeight <= 0)
        return 1;
    return std::min(displayWidth / 640.0, displayHeight / 480.0);
}

// An option given twice keeps its last value. *error is written only on failure, and error may be
// null when the caller does not want the reason.
std::optional<CommandLine> ParseCommandLine(const QStringList& args, QString* error)
{
    CommandLine c;
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    for (int i = 0; i < args.size(); ++i) {
        // A copy, because the name is cut out of it below while args[i] keeps the argument as
        // typed.
        QString opt = args[i];
        QString value;
        bool inlineValue = false;
        // Only long options can carry their value after an equals sign; "-h=1" stays whole and
        // ends as an unknown option.
        if (opt.startsWith(QLatin1String("--")) && opt.contains(QLatin1Char('='))) {
            // Everything after the first equals sign belongs to the value, so "--exe-runner=env
            // A=1 wine" gives "env A=1 wine". The value has to be taken before the next line cuts
            // opt down to the name.
            value = opt.section(QLatin1Char('='), 1);
            opt = opt.section(QLatin1Char('='), 0, 0);
            inlineValue = true;
        }
        // This list must agree with the branches below. An option that reads value but is not
        // named here would find it empty, and its argument would be parsed as an option of its
        // own.
        const bool takesValue =
            opt == QLatin1String("--disc") || opt == QLatin1String("--scale") ||
            opt == QLatin1String("--config") || opt == QLatin1String("--print-to") ||
            opt == QLatin1String("--exe-runner") || opt == QLatin1String("--script") ||
            opt == QLatin1String("--trace") || opt == QLatin1String("--date") ||
            opt == QLatin1String("--check-disc") || opt == QLatin1String("--against") ||
            opt == QLatin1String("--export") || opt == QLatin1String("--idle-reset");
        if (takesValue && !inlineValue) {
            if (i + 1 >= args.size())
                return fail(QStringLiteral("%1 needs a value").arg(opt));
            // The next argument is taken whatever it looks like, which is how "--trace -" gets its
            // dash. Moving i here keeps the loop from reading the value again as an option.
            value = args[++i];
        } else if (!takesValue && inlineValue) {
            return fail(QStringLiteral("%1 takes no value").arg(opt));
        }
        // Catches "--disc=" and an empty argument alike. The checks after the loop rely on this:
        // an empty checkDisc, against or exportDir can only mean that the option was not given.
        if (takesValue && value.isEmpty())
            return fail(QStringLiteral("%1 needs a value").arg(opt));

        if (opt == QLatin1String("--disc")) {
            c.disc = value;
        } else if (opt == QLatin1String("--window")) {
            c.window = true;
        } else if (opt == QLatin1String("--scale")) {
            // Cleared first so that the last --scale wins: "--scale fit --scale 2" ends with scale
            // 2 and no fit.
            c.scaleFit = false;
            if (value == QLatin1String("auto")) {
                c.scale = 0;
            } else if (value == QLatin1String("fit")) {
                // Fit also leaves scale at 0, the value of auto, so scaleFit is what tells the two
                // apart.
                c.scale = 0;
                c.scaleFit = true;
            } else {
                bool ok = false;
                const int n = value.toInt(&ok);
                // toInt clears ok for anything but a whole number, such as "2.5". Zero is refused
                // too, because in the record it stands for auto.
                if (!ok || n < 1 || n > 16)
                    return fail(
                        QStringLiteral("--scale takes a whole number 1 to 16, auto or fit, not '%1'")
                            .arg(value));
                c.scale = n;
            }
        } else if (opt == QLatin1String("--smooth")) {
            c.smooth = true;
        } else if (opt == QLatin1String("--pixel-exact")) {
            c.pixelExact = true;
        } else if (opt == QLatin1String("--config")) {
            c.config = value;
        } else if (opt == QLatin1String("--print-to")) {
            c.printTo = value;
        } else if (opt == QLatin1String("--exe-runner")) {
            c.exeRunner = Processes::SplitCommand(value);
            // The test above only rules out an empty value; this one refuses a value that splits
            // into no words, so a given runner always has at least a program.
            if (c.exeRunner.isEmpty())
                return fail(QStringLiteral("--exe-runner needs a command"));
        } else if (opt == QLatin1String("--script")) {
            c.script = value;
        } else if (opt == QLatin1String("--trace")) {
            c.trace = value;
        } else if (opt == QLatin1String("--virtual-time")) {
            c.virtualTime = true;
        } else if (opt == QLatin1String("--date")) {
            // A day that is not in the calendar, such as 2001-02-30, also gives an invalid date
            // and is refused.
            c.date = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
            if (!c.date.isValid())
                return fail(
                    QStringLiteral("--date takes a day as YYYY-MM-DD, not '%1'").arg(value));
        } else if (opt == QLatin1String("--help") || opt == QLatin1String("-h")) {
            // Parsing goes on after --help and --version, so a bad option later in the line still
            // fails the whole call.
            c.help = true;
        } else if (opt == QLatin1String("--version")) {
            c.version = true;
        } else if (opt == QLatin1String("--check-disc")) {
            c.checkDisc = value;
        } else if (opt == QLatin1String("--json")) {
            c.json = true;
        } else if (opt == QLatin1String("--against")) {
            c.against = value;
        } else if (opt == QLatin1String("--export")) {
            c.exportDir = value;
        } else if (opt == QLatin1String("--force")) {
            c.force = true;
        } else if (opt == QLatin1String("--kiosk")) {
            c.kiosk = true;
        } else if (opt == QLatin1String("--idle-reset")) {
            bool ok = false;
            const int minutes = value.toInt(&ok);
            // Zero is a valid answer here and differs from leaving the option out, which keeps the
            // field at -1.
            if (!ok || minutes < 0 || minutes > MaxIdleResetMinutes)
                return fail(QStringLiteral("--idle-reset takes whole minutes 0 to %1, not '%2'")
                                .arg(MaxIdleResetMinutes)
                                .arg(value));
            // The message above fills in the limit first and the typed value last, so a "%1"
            // inside that value is printed as it is.
            c.idleResetMinutes = minutes;
        } else {
            // Options without a value do not move i, so args[i] is still the argument that was not
            // recognised.
            return fail(QStringLiteral("unknown option '%1'").arg(args[i]));
        }
    }
    // The combinations are tested after the loop so that order does not matter: "--smooth --scale
    // fit" passes, while "--scale fit --smooth --scale 2" fails because the last scale is not fit.
    if (c.smooth && !c.scaleFit)
        return fail(QStringLiteral("--smooth needs --scale fit"));
    if (c.json && c.checkDisc.isEmpty())
        return fail(QStringLiteral("--json needs --check-disc"));
    if (!c.against.isEmpty() && c.checkDisc.isEmpty())
        return fail(QStringLiteral("--against needs --check-disc"));
    if (c.force && c.exportDir.isEmpty())
        return fail(QStringLiteral("--force needs --export"));
    if (!c.exportDir.isEmpty() && !c.checkDisc.isEmpty())
        return fail(QStringLiteral("--export and --check-disc are two runs of their own"));
    // A real run's day is the machine's own.
    if (c.date.isValid() && !c.virtualTime)
        return fail(QStringLiteral("--date needs --virtual-time"));
    return c;
}

} // namespace ombrix
