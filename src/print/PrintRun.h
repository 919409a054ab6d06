#pragma once

#include "catalog/OrderState.h"
#include "platform/Printer.h"
#include "platform/VendorSettings.h"

#include <QDate>
#include <QString>

#include <functional>

namespace ombrix {

// What the print run needs from the rest of the program.
struct PrintRunHooks {
    // Busy cursor on (true) or back to normal (false).
    std::function<void(bool busy)> setBusyCursor;
    // Sets the narration and the music to this name and cues the music (empty: silence).
    std::function<void(const QString& name)> cueMusic;
    // A message box with the exclamation icon and an OK button; returns when answered.
    std::function<void(const QString& text)> showExclamation;
    // For the trace: op is "start", "end" or "abandon".
    std::function<void(const QString& op, qint16 mode, const QString& target)> report;
};

enum class PrintOutcome {
    Printed,       // the page went to the printer
    NoPrinter,     // no printer installed: the user was told, nothing printed
    PrinterFailed, // the printer could not be opened or did not take the page
};

inline const QString NoPrinterMessage = QStringLiteral("プリンタドライバがセットされていません！");

// Prints the order form of the order on the printer: silences the music, checks that a
// printer exists, lays out and draws the page, sends it, and restarts the music with
// "bgm2" in every case. A drawing step the printer refuses is skipped.
PrintOutcome RunPrint(const OrderState& order, const VendorSettings& vendor, const QDate& today,
                      Printer& printer, const PrintRunHooks& hooks);

} // namespace ombrix
