/*
 * Drives RunPrint against a RecordingPrinter, with hooks that write everything the run does around
 * the page into one log. Comparing that log as a whole fixes the order of cursor, music, message
 * and report for a printed page, a missing printer and a printer that will not open. What was
 * drawn is read back from the printer itself. The last test turns to the font the form depends on
 * and its measurements.
 */
#include "print/PrintRun.h"
#include "FixedMetrics.h"
#include "platform/FormFont.h"
#include "platform/RecordingPrinter.h"
#include "print/OrderForm.h"

#include <QFontInfo>

#include <gtest/gtest.h>

using namespace ombrix;

namespace {

// Records the run's calls on its collaborators, in order.
struct Calls {
    QStringList log;
    // The hooks hold a pointer to this object, so it has to outlive the run they are passed to.
    PrintRunHooks hooks()
    {
        PrintRunHooks h;
        h.setBusyCursor = [this](bool busy) { log << QStringLiteral("busy %1").arg(busy); };
        h.cueMusic = [this](const QString& name) { log << QStringLiteral("music '%1'").arg(name); };
        h.showExclamation = [this](const QString& text) {
            log << QStringLiteral("message ") + text;
        };
        h.report = [this](const QString& op, qint16 mode, const QString& target) {
            log << QStringLiteral("print %1 %2 %3").arg(op).arg(mode).arg(target);
        };
        return h;
    }
};

OrderState oneTitle()
{
    OrderState order;
    order.CartNames[0] = QStringLiteral("見本タイトル");
    order.CartIndexes[0] = 0;
    order.CartAmounts[0] = 9800;
    order.CartCount = 1;
    // Fax mode shows up as the 2 in the reports and makes the memo text the last thing on the
    // page.
    order.PrintMode = OrderState::PrintFax;
    return order;
}

const QDate Today(2026, 12, 16);

} // namespace

TEST(PrintRun, PrintsThePageBetweenSilenceAndMusic)
{
    RecordingPrinter printer;
    Calls calls;
    const OrderState order = oneTitle();
    EXPECT_EQ(RunPrint(order, {}, Today, printer, calls.hooks()), PrintOutcome::Printed);
    // The empty name comes before the printing and bgm2 after it, once the busy cursor has been
    // taken back.
    EXPECT_EQ(calls.log, (QStringList{"busy 1", "music ''", "print start 2 printer recording",
                                      "print end 2 printer recording", "busy 0", "music 'bgm2'"}));
    EXPECT_EQ(printer.documentsEnded(), 1);
    EXPECT_EQ(printer.fontFamily(), FormFontFamily);
    // What was drawn is the form laid out with the printer's own measurements.
    const QList<PrintOp> expected =
        LayOutOrderForm(order, {}, Today, printer, printer.printableSize());
    ASSERT_EQ(printer.ops().size(), expected.size());
    EXPECT_EQ(printer.ops().first().text, QStringLiteral("令和8年12月16日"));
    EXPECT_EQ(printer.ops().last().text, QStringLiteral(" メモ "));
}

TEST(PrintRun, NoPrinterTellsTheUserAndPrintsNothing)
{
    RecordingPrinter printer;
    printer.setPrinterCount(0);
    Calls calls;
    EXPECT_EQ(RunPrint(oneTitle(), {}, Today, printer, calls.hooks()), PrintOutcome::NoPrinter);
    // The message appears while the cursor is still busy, and the abandon report comes last, after
    // the music is back.
    EXPECT_EQ(calls.log,
              (QStringList{"busy 1", "music ''", "message プリンタドライバがセットされていません！",
                           "busy 0", "music 'bgm2'", "print abandon 2 printer recording"}));
    EXPECT_EQ(printer.documentsBegun(), 0);
    EXPECT_TRUE(printer.ops().isEmpty());
}

TEST(PrintRun, PrinterThatCannotBeOpenedIsSkippedQuietly)
{
    RecordingPrinter printer;
    printer.setBeginFails(true);
    Calls calls;
    EXPECT_EQ(RunPrint(oneTitle(), {}, Today, printer, calls.hooks()), PrintOutcome::PrinterFailed);
    // Here the abandon report precedes the cursor and music being restored, and no message is
    // shown.
    EXPECT_EQ(calls.log, (QStringList{"busy 1", "music ''", "print abandon 2 printer recording",
                                      "busy 0", "music 'bgm2'"}));
}

TEST(PrintRun, RefusedStepsAreLeftOutAndTheRunGoesOn)
{
    RecordingPrinter printer;
    // Refusing every line leaves the texts alone, and the run still counts as printed and ends its
    // document.
    printer.setRefuse([](const PrintOp& op) { return op.kind == PrintOp::Kind::Line; });
    Calls calls;
    EXPECT_EQ(RunPrint(oneTitle(), {}, Today, printer, calls.hooks()), PrintOutcome::Printed);
    EXPECT_EQ(printer.documentsEnded(), 1);
    ASSERT_FALSE(printer.ops().isEmpty());
    for (const PrintOp& op : printer.ops())
        EXPECT_EQ(op.kind, PrintOp::Kind::Text);
    EXPECT_EQ(printer.ops().last().text, QStringLiteral(" メモ "));
}

TEST(PrintRun, RunsWithoutHooks)
{
    RecordingPrinter printer;
    // With no hooks set there is nothing to notify, and the page must still be printed.
    EXPECT_EQ(RunPrint(oneTitle(), {}, Today, printer, {}), PrintOutcome::Printed);
}

// The form's face resolves to the installed Japanese proportional Gothic, and its
// measurements are those of a proportional face.
TEST(FormFont, ResolvesToIpaPGothic)
{
    EnsureFormFont();
    // Called twice on purpose: a repeated call must do no harm.
    EnsureFormFont();
    QFont font(FormFontFamily);
    // QFontInfo tells which font is really used, whereas QFont would just repeat the family asked
    // for.
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("IPAPGothic"));

    RecordingPrinter printer;
    // The measurements below are taken after begin(), which is given the form's face.
    ASSERT_TRUE(printer.begin(FormFontFamily));
    const qreal h12 = printer.lineHeight(12);
    EXPECT_GT(h12, 200);
    EXPECT_LT(h12, 320);
    EXPECT_GT(printer.lineHeight(16), h12);
    // In a fixed-width face both pairs would measure the same.
    EXPECT_LT(printer.textWidth(QStringLiteral("ii"), 12),
              printer.textWidth(QStringLiteral("WW"), 12));
    EXPECT_NEAR(printer.textWidth(QStringLiteral("申"), 12), 240, 1); // a full em at 12 pt
}
