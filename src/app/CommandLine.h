#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace ombrix {

struct CommandLine {
    QString disc;          // --disc DIR|FILE.iso; empty: look for the disc in the drives
    bool window = false;   // --window
    int scale = 0;         // --scale N; 0 = auto
    bool scaleFit = false; // --scale fit: the largest 4:3 that the display holds, any factor
    bool smooth = false;   // --smooth: pictures enlarged smoothly where the factor is not whole
    bool pixelExact = false; // --pixel-exact: the canvas drawn at 1x and enlarged as a whole
    QString config;        // --config FILE
    QString printTo;       // --print-to FILE.pdf
    QStringList exeRunner; // --exe-runner CMD, split into program and arguments
    QString script;        // --script FILE
    QString trace;         // --trace FILE or "-"
    bool virtualTime = false;
    QDate date; // --date YYYY-MM-DD: the day of the virtual clock
    bool help = false;
    bool version = false;
    QString checkDisc; // --check-disc DIR|FILE.iso: check the disc instead of running
    bool json = false; // --json: the check's report for machines
    QString against;   // --against SHA256SUMS|manifest.json: compare the disc with a dump
    QString exportDir; // --export OUTDIR: write the disc's catalogue as a web site
    bool force = false; // --force: export into a folder that is not empty
    bool kiosk = false;  // --kiosk: visitors cannot end or leave the catalogue
    int idleResetMinutes = -1; // --idle-reset MINUTES; -1: as the settings or kiosk mode say
};

// Parses the arguments after the program name. On a bad option or value returns nothing
// and says why in *error (one line).
std::optional<CommandLine> ParseCommandLine(const QStringList& args, QString* error);

QString Usage();
// The usage and a line on what each option does (--help).
QString Help();

// The largest whole factor at which the 640 x 480 canvas fits a display of this size (1 at
// least).
int AutoScale(int displayWidth, int displayHeight);
// The factor at which the canvas fills as much of the display as 4:3 allows (--scale fit).
double FitScale(int displayWidth, int displayHeight);

} // namespace ombrix
