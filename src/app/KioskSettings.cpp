/*
 * Turns the settings file into KioskSettings and merges that with the command line into the
 * Exhibit a run follows. Parsing collects complaints in problems instead of failing, so one bad
 * value does not stop the others. Optional fields keep "not set" apart from false or 0, which
 * ResolveExhibit needs to choose its defaults. The problems are not carried into the Exhibit; a
 * caller that wants to show them takes them from the settings.
 */
#include "app/KioskSettings.h"

#include "app/CommandLine.h"
#include "platform/IniSection.h"

namespace ombrix {

namespace {

std::optional<bool> readBool(const QString& value)
{
    const QString v = value.toLower();
    if (v == QLatin1String("true") || v == QLatin1String("yes") || v == QLatin1String("on") ||
        v == QLatin1String("1"))
        return true;
    if (v == QLatin1String("false") || v == QLatin1String("no") || v == QLatin1String("off") ||
        v == QLatin1String("0"))
        return false;
    return std::nullopt;
}

// Applies one line over whatever earlier lines set. A key that matches no branch is ignored
// without a complaint.
void apply(KioskSettings& s, const QString& key, const QString& value)
{
    const auto bad = [&s, &key, &value] {
        s.problems << QStringLiteral("%1 = %2 is not understood").arg(key, value);
    };
    if (key == QLatin1String("kiosk")) {
        // A bad value clears an earlier good one, because the result is stored before it is
        // tested; idle_reset below keeps the earlier value instead.
        s.kiosk = readBool(value);
        if (!s.kiosk)
            bad();
    } else if (key == QLatin1String("idle_reset")) {
        bool ok = false;
        const int minutes = value.toInt(&ok);
        if (ok && minutes >= 0 && minutes <= MaxIdleResetMinutes)
            s.idleResetMinutes = minutes;
        else
            bad();
    } else if (key == QLatin1String("quit_key")) {
        // Empty or "none": no way out for staff but ending the session.
        s.quitKey = QKeySequence();
        // The key was cleared just before, so a rejected combination also leaves no quit key, even
        // if an earlier line had set one.
        if (value.isEmpty() || value.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
            return;
        // One combination, with Ctrl, Alt or Meta held: a plain key would be found by visitors.
        const QKeySequence k = QKeySequence::fromString(value, QKeySequence::PortableText);
        // k[0] may be read only when there is exactly one combination. "Ctrl+K, Ctrl+Q" counts two
        // and is refused, as is "Shift+Q", since Shift alone does not qualify.
        const Qt::KeyboardModifiers held =
            k.count() == 1 ? k[0].keyboardModifiers() : Qt::KeyboardModifiers();
        if (k.count() == 1 && k[0].key() != Qt::Key_unknown &&
            (held & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            s.quitKey = k;
        else
            bad();
    } else if (key == QLatin1String("print")) {
        // "printer" restores the default route, so it can undo an earlier "off" or file. The
        // suffix test ignores case: "FORM.PDF" is taken as a file.
        if (value.compare(QLatin1String("off"), Qt::CaseInsensitive) == 0) {
            s.print = PrintRoute::Off;
        } else if (value.compare(QLatin1String("printer"), Qt::CaseInsensitive) == 0) {
            s.print = PrintRoute::AsCommandLine;
        } else if (value.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
            s.print = PrintRoute::File;
            s.printFile = value;
        } else {
            bad();
        }
    }
}

} // namespace

KioskSettings ParseKioskSettings(const QByteArray& bytes)
{
    KioskSettings s;
    // The unnamed section is applied first, so a valid value under [kiosk] overrides the same key
    // above it.
    for (const QString& section : {QString(), QStringLiteral("kiosk")})
        for (const auto& [key, value] : ReadIniSection(bytes, section))
            apply(s, key, value);
    return s;
}

Exhibit ResolveExhibit(const CommandLine& cmd, const KioskSettings& settings)
{
    Exhibit e;
    // Either source can turn kiosk mode on; kiosk = false in the file does not undo the command
    // line.
    e.kiosk = cmd.kiosk || settings.kiosk.value_or(false);
    // A negative number means the command line gave none, while 0 is a real choice that turns the
    // reset off. With neither source set, kiosk mode gets 3 minutes; idle_reset = 0 in the file
    // keeps it off even there.
    if (cmd.idleResetMinutes >= 0)
        e.idleResetMinutes = cmd.idleResetMinutes;
    else if (settings.idleResetMinutes)
        e.idleResetMinutes = *settings.idleResetMinutes;
    else
        e.idleResetMinutes = e.kiosk ? KioskIdleResetMinutes : 0;
    // The quit key comes from the settings alone.
    e.quitKey = settings.quitKey;
    // A file named on the command line wins over the settings.
    if (cmd.printTo.isEmpty()) {
        e.print = settings.print;
        e.printFile = settings.printFile;
    }
    return e;
}

} // namespace ombrix
