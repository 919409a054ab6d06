#include "print/PrnForm.h"
#include "FixedMetrics.h"
#include "app/Controls.h"
#include "app/EventLog.h"
#include "app/Screens.h"
#include "app/Shell.h"
#include "platform/Dialogs.h"
#include "platform/DiscFiles.h"
#include "platform/Processes.h"
#include "platform/RecordingPrinter.h"
#include "platform/SilentPlayer.h"
#include "platform/VirtualClock.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ombrix;

namespace {

struct RecordedLog : EventLog {
    QStringList lines;
    void write(const QString& ev, const EventFields& fields) override
    {
        QStringList parts{ev};
        for (const auto& f : fields)
            parts << f.first + QLatin1Char('=') + f.second.toVariant().toString();
        lines << parts.join(QLatin1Char(' '));
    }
    QStringList of(const QString& ev) const
    {
        return lines.filter(QRegularExpression("^" + ev + " "));
    }
};

struct RecordedDialogs : Dialogs {
    QStringList shown;
    MessageAnswer message(const QString& text, MessageIcon icon, bool okCancel) override
    {
        shown << text + QLatin1Char(' ') + iconName(icon) + (okCancel ? " okcancel" : " ok");
        emit answered(text, icon, MessageAnswer::Ok);
        return MessageAnswer::Ok;
    }
};

// A mono 8 kHz PCM wave of the given length.
void writeWave(const QString& path, int ms)
{
    const quint32 samples = 8 * ms;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QDataStream out(&f);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + samples);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(8000) << quint16(1)
        << quint16(8);
    out.writeRawData("data", 4);
    out << samples;
    for (quint32 i = 0; i < samples; ++i)
        out << quint8(128);
}

class PrnFormTest : public ::testing::Test {
protected:
    QTemporaryDir disc;
    VirtualClock clock;
    SilentBackend media{clock};
    DiscFiles files{disc.path()};
    RecordedDialogs dialogs;
    Processes processes{files};
    RecordingPrinter printer;
    RecordedLog log;
    std::unique_ptr<Shell> shell;

    void SetUp() override
    {
        ASSERT_TRUE(QDir(disc.path()).mkpath("exe"));
        ASSERT_TRUE(QDir(disc.path()).mkpath("parts/WAV"));
        QImage icon(32, 32, QImage::Format_ARGB32);
        icon.fill(Qt::darkBlue);
        ASSERT_TRUE(icon.save(disc.filePath("exe/icon1.ico"), "ICO"));
        writeWave(disc.filePath("parts/WAV/bgm2.wav"), 300);
        writeWave(disc.filePath("parts/WAV/pi.wav"), 50);

        shell = std::make_unique<Shell>(
            Shell::Seams{&clock, &media, &files, &dialogs, &processes, &printer});
        shell->state.DataRoot = disc.path();
        shell->state.CdDrive = disc.path();
        shell->setEventLog(&log);
        shell->loadSoundWindow();
        OrderState& order = shell->state.OrderState;
        order.CartNames[0] = QStringLiteral("見本ゲーム");
        order.CartAmounts[0] = 9800;
        order.CartIndexes[0] = 0;
        order.CartNames[1] = QStringLiteral("見本事典");
        order.CartAmounts[1] = 9800;
        order.CartIndexes[1] = 1;
        order.CartCount = 2;
        order.PrintMode = OrderState::PrintFax;
        // What the music was set to while the page was drawn.
        printer.setRefuse([this](const PrintOp&) {
            musicWhileDrawing << shell->state.MusicName + "|" + shell->state.NarrationName;
            return false;
        });
        shell->state.NarrationName = shell->state.MusicName = QStringLiteral("bgm1");
    }

    QStringList musicWhileDrawing;
};

} // namespace

TEST_F(PrnFormTest, LoadingPrintsTheOrderWithTheMusicSilenced)
{
    auto* form = qobject_cast<PrnForm*>(shell->screens().load(ScreenId::PrnForm));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->outcome(), PrintOutcome::Printed);

    EXPECT_EQ(form->windowTitle(), QStringLiteral("Ombrix"));
    EXPECT_FALSE(form->windowIcon().isNull());
    EXPECT_EQ(form->size(), QSize(262, 118));
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->isVisible());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_LE((form->frameGeometry().center() - screen.center()).manhattanLength(), 2);

    Label* label = form->control(QStringLiteral("Label1"))->label();
    EXPECT_EQ(label->text(), QStringLiteral("    印刷中．．．"));
    EXPECT_EQ(label->geometry(), QRect(0, 43, 262, 40));
    EXPECT_TRUE(label->font().bold());
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 14.4);
    EXPECT_EQ(QFontInfo(label->font()).family(), QStringLiteral("IPAPGothic"));

    // The fax form went to the printer; the music was off while it was drawn.
    EXPECT_EQ(printer.documentsEnded(), 1);
    ASSERT_FALSE(musicWhileDrawing.isEmpty());
    EXPECT_EQ(musicWhileDrawing.first(), QStringLiteral("|"));
    EXPECT_EQ(musicWhileDrawing.filter("bgm").size(), 0);
    EXPECT_EQ(shell->state.MusicName, QStringLiteral("bgm2"));
    EXPECT_EQ(shell->state.NarrationName, QStringLiteral("bgm2"));

    const QStringList events = log.lines;
    const qsizetype busy = events.indexOf("cursor busy=true");
    const qsizetype start = events.indexOf("print op=start mode=2 target=printer recording");
    const qsizetype end = events.indexOf("print op=end mode=2 target=printer recording");
    const qsizetype idle = events.indexOf("cursor busy=false");
    ASSERT_GE(busy, 0);
    EXPECT_LT(busy, start);
    EXPECT_LT(start, end);
    EXPECT_LT(end, idle);
    // Afterwards the music is cued again with bgm2 (the narration player takes it up).
    const QStringList after = events.mid(end);
    EXPECT_FALSE(after.filter("player=MM2").filter("file=parts/WAV/bgm2.wav").isEmpty())
        << after.join('\n').toStdString();
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(PrnFormTest, NoPrinterShowsTheMessageAndPrintsNothing)
{
    printer.setPrinterCount(0);
    auto* form = qobject_cast<PrnForm*>(shell->screens().load(ScreenId::PrnForm));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->outcome(), PrintOutcome::NoPrinter);
    EXPECT_EQ(dialogs.shown,
              QStringList{"プリンタドライバがセットされていません！ exclamation ok"});
    EXPECT_EQ(printer.documentsBegun(), 0);
    EXPECT_FALSE(shell->isBusy());
    EXPECT_EQ(shell->state.MusicName, QStringLiteral("bgm2"));
    EXPECT_EQ(log.of("print"), QStringList{"print op=abandon mode=2 target=printer recording"});

    // The caller hides and unloads the window; printing again works.
    shell->screens().unload(ScreenId::PrnForm);
    EXPECT_EQ(shell->screens().find(ScreenId::PrnForm), nullptr);
    printer.setPrinterCount(1);
    auto* again = qobject_cast<PrnForm*>(shell->screens().load(ScreenId::PrnForm));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->outcome(), PrintOutcome::Printed);
}

TEST_F(PrnFormTest, MissingIconIsLeftOut)
{
    QFile::remove(disc.filePath("exe/icon1.ico"));
    auto* form = qobject_cast<PrnForm*>(shell->screens().load(ScreenId::PrnForm));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->outcome(), PrintOutcome::Printed);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Ombrix"));
}
