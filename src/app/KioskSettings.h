#pragma once

#include <QByteArray>
#include <QKeySequence>
#include <QString>
#include <QStringList>
#include <optional>

namespace ombrix {

struct CommandLine;

// Where the order form goes: as the command line says (the default printer, or --print-to),
// nowhere (the order screens say there is no printer), or into a PDF file.
enum class PrintRoute { AsCommandLine, Off, File };

// The exhibition settings of the settings file: the lines before any section and the
// [kiosk] section.
//   kiosk = true            visitors cannot end or leave the catalogue
//   idle_reset = MINUTES    start over after so long without input (0: never)
//   quit_key = Ctrl+Alt+Q   the one key combination that ends the catalogue in kiosk mode
//   print = off | FILE.pdf  printing turned off, or into a PDF file
struct KioskSettings {
    std::optional<bool> kiosk;
    std::optional<int> idleResetMinutes;
    QKeySequence quitKey;
    PrintRoute print = PrintRoute::AsCommandLine;
    QString printFile;
    QStringList problems; // values that could not be read, one line each
};

KioskSettings ParseKioskSettings(const QByteArray& bytes);

// What a run does, from the command line first, then the settings file, then the defaults
// (idle reset after three minutes in kiosk mode, never otherwise).
struct Exhibit {
    bool kiosk = false;
    int idleResetMinutes = 0; // 0: never
    QKeySequence quitKey;     // empty: none
    PrintRoute print = PrintRoute::AsCommandLine;
    QString printFile;
};

constexpr int KioskIdleResetMinutes = 3;
constexpr int MaxIdleResetMinutes = 24 * 60;

Exhibit ResolveExhibit(const CommandLine& cmd, const KioskSettings& settings);

} // namespace ombrix
