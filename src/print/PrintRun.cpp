/*
 * Runs one print job from start to finish, with hooks that set the busy cursor and silence the
 * music beforehand and undo both afterwards. The printer has to be open before the layout starts,
 * because the layout takes its font measurements and printable size from it. Success needs both
 * begin and end to accept the job.
 */
#include "print/PrintRun.h"

#include "platform/FormFont.h"
#include "print/OrderForm.h"

namespace ombrix {

namespace {

template <typename F, typename... Args> void call(const F& hook, Args&&... args)
{
    // An empty std::function throws when called, so a hook left unset is skipped.
    if (hook)
        hook(std::forward<Args>(args)...);
}

} // namespace

PrintOutcome RunPrint(const OrderState& order, const VendorSettings& vendor, const QDate& today,
                      Printer& printer, const PrintRunHooks& hooks)
{
    const QString restartMusic = QStringLiteral("bgm2");
    call(hooks.setBusyCursor, true);
    call(hooks.cueMusic, QString());

    if (printer.printerCount() <= 0) {
        call(hooks.showExclamation, NoPrinterMessage);
        call(hooks.setBusyCursor, false);
        call(hooks.cueMusic, restartMusic);
        call(hooks.report, QStringLiteral("abandon"), order.PrintMode, printer.target());
        return PrintOutcome::NoPrinter;
    }

    EnsureFormFont();
    // Failure is the starting value, so a refused begin needs no branch of its own: it reports
    // "abandon" with no "start" before it.
    PrintOutcome outcome = PrintOutcome::PrinterFailed;
    if (printer.begin(FormFontFamily)) {
        call(hooks.report, QStringLiteral("start"), order.PrintMode, printer.target());
        const QList<PrintOp> ops =
            LayOutOrderForm(order, vendor, today, printer, printer.printableSize());
        for (const PrintOp& op : ops)
            printer.draw(op); // a refused step is left out; the page goes on
        if (printer.end())
            outcome = PrintOutcome::Printed;
    }
    call(hooks.report, QString::fromLatin1(outcome == PrintOutcome::Printed ? "end" : "abandon"),
         order.PrintMode, printer.target());

    call(hooks.setBusyCursor, false);
    call(hooks.cueMusic, restartMusic);
    return outcome;
}

} // namespace ombrix
