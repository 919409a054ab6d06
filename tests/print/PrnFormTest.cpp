/*
 * Loads the order-form print window through the shell against a recording printer, then checks the
 * outcome, the texts printed, the logged order of events and the state left behind. Loading the
 * window is what runs the print, so a test sets up printer, clock and disc content first and reads
 * results once load() has returned. The fixture supplies a two-line fax order; the configuration
 * test builds its own harness because its options must exist before the harness does. Tests that
 * print twice unload the window in between.
 */
#include "print/PrnForm.h"
#include "app/Controls.h"
#include "support/Harness.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

using namespace ombrix;
using namespace ombrix::test;

namespace {

class PrnFormTest : public ::testing::Test {
protected:
    TestDisc disc;
    // Declared after disc and so destroyed before it: the harness is built on the disc and must
    // not outlive it.
    std::unique_ptr<Harness> h;
    QStringList musicWhileDrawing; // what the music was set to while the page was drawn

    void SetUp() override
    {
        disc.menuSet();
        // After a print the shell cues bgm2, and the first test expects this very file to be
        // opened.
        disc.wave(QStringLiteral("parts/WAV/bgm2.wav"), 2000);
        h = std::make_unique<Harness>(disc);
        h->shell->loadSoundWindow();
        OrderState& order = h->shell->state.OrderState;
        order.CartNames[0] = QStringLiteral("見本ゲーム");
        order.CartAmounts[0] = 9800;
        order.CartIndexes[0] = 0;
        order.CartNames[1] = QStringLiteral("見本事典");
        order.CartAmounts[1] = 9800;
        order.CartIndexes[1] = 1;
        order.CartCount = 2;
        order.PrintMode = OrderState::PrintFax;
        // Both names start as bgm1, so finding them empty during drawing and bgm2 afterwards shows
        // that the print run changed them.
        h->shell->state.NarrationName = h->shell->state.MusicName = QStringLiteral("bgm1");
        // The refusal hook serves as a probe: it runs for a print operation while the page is
        // being drawn, and returning false lets that operation through.
        h->printer.setRefuse([this](const PrintOp&) {
            // Joins the two names with a bar: "bgm1|bgm1" while music is set, a bare "|" once both
            // are empty.
            musicWhileDrawing << h->shell->state.MusicName + "|" + h->shell->state.NarrationName;
            return false;
        });
    }

    // Gives null when the screen is missing or of another type, hence the ASSERT_NE in the tests
    // before the form is used.
    PrnForm* load() { return qobject_cast<PrnForm*>(h->shell->screens().load(ScreenId::PrnForm)); }
};

} // namespace

TEST_F(PrnFormTest, LoadingPrintsTheOrderWithTheMusicSilenced)
{
    PrnForm* form = load();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->outcome(), PrintOutcome::Printed);

    EXPECT_EQ(form->windowTitle(), QStringLiteral("Ombrix"));
    EXPECT_FALSE(form->windowIcon().isNull());
    EXPECT_EQ(form->size(), QSize(262, 118));
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->isVisible());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // A window of even width and height has no middle pixel, so its centre may be one off in x and
    // one in y; a Manhattan distance of 2 allows for both.
    EXPECT_LE((form->frameGeometry().center() - screen.center()).manhattanLength(), 2);

    Label* label = form->control(QStringLiteral("Label1"))->as<Label>();
    EXPECT_EQ(label->text(), QStringLiteral("    印刷中．．．"));
    EXPECT_EQ(label->geometry(), QRect(0, 43, 262, 40));
    EXPECT_TRUE(label->font().bold());
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 14.4);
    // QFontInfo tells which font was really matched, not which was asked for, so a machine without
    // this family fails here.
    EXPECT_EQ(QFontInfo(label->font()).family(), QStringLiteral("IPAPGothic"));

    // The fax form went to the printer; the music was off while it was drawn.
    EXPECT_EQ(h->printer.documentsEnded(), 1);
    // Stops the test if the hook never ran; otherwise first() would read an empty list and the
    // filter check below would pass without proving anything.
    ASSERT_FALSE(musicWhileDrawing.isEmpty());
    EXPECT_EQ(musicWhileDrawing.first(), QStringLiteral("|"));
    EXPECT_TRUE(musicWhileDrawing.filter("bgm").isEmpty());
    EXPECT_EQ(h->shell->state.MusicName, QStringLiteral("bgm2"));
    EXPECT_EQ(h->shell->state.NarrationName, QStringLiteral("bgm2"));
    EXPECT_FALSE(h->shell->isBusy());

    // Busy cursor around the print, and the music cued again with bgm2 afterwards.
    QStringList order;
    // Flattens the log into one list of short lines so that events of different kinds can be
    // compared by position. A print event with op "end", mode 2 and target "printer recording"
    // becomes "print end 2 printer recording"; events of other kinds, and of other players, are
    // dropped.
    for (const QJsonObject& o : h->log.events) {
        const QString ev = o[QStringLiteral("ev")].toString();
        if (ev == QLatin1String("print"))
            order << ev + ' ' + o[QStringLiteral("op")].toString() + ' ' +
                         QString::number(o[QStringLiteral("mode")].toInt()) + ' ' +
                         o[QStringLiteral("target")].toString();
        else if (ev == QLatin1String("cursor"))
            order << (o[QStringLiteral("busy")].toBool() ? "busy" : "default");
        else if (ev == QLatin1String("media") && o[QStringLiteral("player")].toString() == "MM2")
            order << "MM2 " + o[QStringLiteral("op")].toString() + ' ' +
                         o[QStringLiteral("file")].toString();
    }
    // indexOf gives -1 for a line that is not there, and -1 is greater than no index, so a missing
    // end line fails the comparison with the start.
    const qsizetype end = order.indexOf("print end 2 printer recording");
    // mid(0, 1) is valid on an empty list, where first() would not be.
    EXPECT_EQ(order.mid(0, 1), QStringList{"busy"});
    EXPECT_GT(end, order.indexOf("print start 2 printer recording"));
    // The cursor goes back directly after the document ends, with no other collected event in
    // between.
    EXPECT_EQ(order.indexOf("default"), end + 1);
    // The music may be cued anywhere after the end line, so the whole tail is searched.
    EXPECT_TRUE(order.mid(end).contains("MM2 open parts/WAV/bgm2.wav"))
        << order.join('\n').toStdString();
    EXPECT_TRUE(h->dialogs.shown.empty());
}

TEST_F(PrnFormTest, NoPrinterShowsTheMessageAndPrintsNothing)
{
    h->printer.setPrinterCount(0);
    PrnForm* form = load();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->outcome(), PrintOutcome::NoPrinter);
    ASSERT_EQ(h->dialogs.shown.size(), 1u);
    EXPECT_EQ(h->dialogs.shown[0].text, QStringLiteral("プリンタドライバがセットされていません！"));
    EXPECT_EQ(h->dialogs.shown[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(h->printer.documentsBegun(), 0);
    EXPECT_FALSE(h->shell->isBusy());
    // The music goes to bgm2 on this path as well, although nothing was printed.
    EXPECT_EQ(h->shell->state.MusicName, QStringLiteral("bgm2"));
    // A single print event is logged: no start and no end.
    EXPECT_EQ(h->log.lines("print"), QStringList{"abandon"});

    // The caller hides and unloads the window; printing again works.
    h->shell->screens().unload(ScreenId::PrnForm);
    EXPECT_EQ(h->shell->screens().find(ScreenId::PrnForm), nullptr);
    h->printer.setPrinterCount(1);
    PrnForm* again = load();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->outcome(), PrintOutcome::Printed);
}

// The vendor block comes from the configuration file named on the command line.
TEST(PrnFormConfig, VendorFromTheConfigurationFile)
{
    // Vendor settings reach the form through the run options, so the file has to be written before
    // the harness is constructed.
    TestDisc disc;
    disc.menuSet();
    const QString config = disc.write(QStringLiteral("ombrix.ini"),
                                      "[vendor]\ncompany = 設定商事\nfax = 09-8765-4321\n");
    RunOptions options;
    options.configFile = config;
    Harness h(disc, options);
    h.shell->loadSoundWindow();
    auto* form = qobject_cast<PrnForm*>(h.shell->screens().load(ScreenId::PrnForm));
    ASSERT_NE(form, nullptr);
    QStringList texts;
    for (const PrintOp& op : h.printer.ops())
        texts << op.text;
    EXPECT_EQ(texts.count(QStringLiteral("設定商事")), 2); // vendor block and envelope label
    EXPECT_TRUE(texts.contains(QStringLiteral("FAX 09-8765-4321")));
    // The file names no telephone, so the value of a default-constructed VendorSettings must be
    // printed.
    EXPECT_TRUE(texts.contains(QStringLiteral("TEL ") + VendorSettings().VendorTel));
}

TEST_F(PrnFormTest, MissingIconIsLeftOut)
{
    // The icon goes after the harness is built but before the window loads; its absence must stop
    // neither the window nor the print.
    disc.remove(QStringLiteral("exe/icon1.ico"));
    PrnForm* form = load();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->outcome(), PrintOutcome::Printed);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Ombrix"));
}

// The form is dated with the day of the run's clock, not the machine's.
TEST_F(PrnFormTest, TheFormIsDatedWithTheClocksDay)
{
    h->printer.setRefuse({});
    // Years are written in the Japanese era: 2026 - 2018 = 8 for Reiwa, 2019 - 1988 = 31 for
    // Heisei. 30 April 2019 is Heisei's last day, so the era has to be chosen by the full date and
    // not by the year.
    const std::pair<QDate, QString> cases[] = {
        {QDate(2026, 12, 16), QStringLiteral("令和8年12月16日")},
        {QDate(2019, 4, 30), QStringLiteral("平成31年4月30日")},
    };
    for (const auto& [day, printed] : cases) {
        h->clock.setToday(day);
        PrnForm* form = load();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->outcome(), PrintOutcome::Printed);
        QStringList texts;
        for (const PrintOp& op : h->printer.ops())
            texts << op.text;
        EXPECT_TRUE(texts.contains(printed)) << printed.toStdString();
        // The next case needs a new load, the step that prints.
        h->shell->screens().unload(ScreenId::PrnForm);
    }
}
