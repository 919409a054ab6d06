// The two back ends answer every command alike: the decoding player (heard) and the silent
// one on the virtual clock (scripted runs). The same cases run over both; only the way time
// passes differs.
#include "MediaFixtures.h"

#include "platform/SilentPlayer.h"
#include "platform/VirtualClock.h"
#include "platform/media/FfmpegBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>

using namespace ombrix;
using namespace ombrix::test;

namespace {

// One back end with one player and a way to let time pass.
class Rig {
public:
    virtual ~Rig() = default;
    MediaPlayer& player() const { return *player_; }
    virtual void pass(int ms) = 0;

protected:
    std::unique_ptr<MediaPlayer> player_;
};

class SilentRig : public Rig {
public:
    SilentRig()
    {
        clock_.setSettle({});
        player_.reset(backend_.createPlayer(QStringLiteral("MM2"), nullptr));
    }
    void pass(int ms) override { clock_.advance(ms); }

private:
    VirtualClock clock_;
    SilentBackend backend_{clock_};
};

class FfmpegRig : public Rig {
public:
    FfmpegRig() { player_.reset(backend_->createPlayer(QStringLiteral("MM2"), nullptr)); }
    void pass(int ms) override
    {
        waitUntil([] { return false; }, ms);
    }

private:
    std::unique_ptr<MediaBackend> backend_ = createFfmpegBackend();
};

// Steps, one a string:
//   "file a" / "file b" / "file missing"  the next Open's file (a 0.5 s, b 1 s); reports
//                                          name it a, b or missing
//   "Open", "play", "STOP", "bogus" ...    a command by name
//   "wait Play"                            the same, waiting for it to complete
//   "=525", "!525"                         the mode reads 525, or anything else
//   "pos 500"                              the position, within 30
//   "pass 200"                             time passes
// Expected: the player's reports as "op file" ("!" after op when it waited), and errors as
// "error TEXT".
struct Case {
    const char* name;
    std::vector<const char*> steps;
    std::vector<const char*> reports;
};

const Case Cases[] = {
    {"OpenTwiceKeepsTheOpenFile",
     {"file a", "Open", "Play", "file b", "Open", "!525", "wait Play", "=525", "pos 500", "close",
      "!525", "Open", "=525", "pos 0", "wait Play", "pos 1000"},
     {"open a", "play a", "fail b", "play! a", "end a", "close a", "open b", "play! b", "end b"}},
    {"MissingFileThenGoodFile",
     {"file missing", "Open", "!525", "file a", "Open", "=525", "wait Play", "=525", "pos 500"},
     {"fail missing", "open a", "play! a", "end a"}},
    {"StopCloseAndPrevOnANeverOpenedPlayer",
     {"stop", "close", "Prev", "!525", "file a", "stop", "close", "Prev", "Play", "pass 700",
      "!525", "pos 0"},
     {}},
    {"PlayAfterAFailedOpenNeverPlays",
     {"file missing", "Open", "Play", "wait Play", "pass 700", "!525", "pos 0", "stop", "close",
      "Prev"},
     {"fail missing"}},
    {"ModeReads525OnlyWhenOpenAndStopped",
     {"file b",   "!525", "Open", "=525",  "Play",  "!525",      "pass 200",
      "!525",     "stop", "=525", "Play",  "!525",  "pass 2000", "=525",
      "pos 1000", "Prev", "=525", "pos 0", "close", "!525"},
     {"open b", "play b", "stop b", "play b", "end b", "prev b", "close b"}},
    {"PlayWhilePlayingWaitsForTheSameEnd",
     {"file a", "Open", "Play", "pass 100", "wait Play", "=525", "pos 500"},
     {"open a", "play a", "play! a", "end a"}},
    {"UnknownCommandNamesAreErrorsAndChangeNothing",
     {"file a", "Open", "pause", "wait seek", "=525", "Play", "!525", "stop"},
     {"open a", "error MM2: unknown media command \"pause\"",
      "error MM2: unknown media command \"seek\"", "play a", "stop a"}},
};

struct Param {
    const char* backEnd;
    const Case* c;
};

void PrintTo(const Param& p, std::ostream* os)
{
    *os << p.backEnd << " " << p.c->name;
}

class PlayerConformance : public ::testing::TestWithParam<Param> {};

std::unique_ptr<Rig> makeRig(const QString& backEnd)
{
    if (backEnd == QLatin1String("silent"))
        return std::make_unique<SilentRig>();
    return std::make_unique<FfmpegRig>();
}

QString fileFor(const QString& symbol)
{
    const MediaFiles& f = mediaFiles();
    if (symbol == QLatin1String("a"))
        return f.tone500;
    if (symbol == QLatin1String("b"))
        return f.tone1000;
    return f.missing;
}

} // namespace

TEST_P(PlayerConformance, AnswersLikeEveryOtherBackEnd)
{
    std::unique_ptr<Rig> rig = makeRig(QString::fromLatin1(GetParam().backEnd));
    MediaPlayer& p = rig->player();
    QStringList reports;
    QObject::connect(&p, &MediaSource::mediaEvent,
                     [&](const QString&, const QString& op, const QString& file, bool wait) {
                         reports << op + (wait ? "! " : " ") + file;
                     });
    QObject::connect(&p, &MediaSource::mediaError, [&](const QString&, const QString& text) {
        reports << QStringLiteral("error ") + text;
    });

    int n = 0;
    for (const char* raw : GetParam().c->steps) {
        const QString step = QString::fromLatin1(raw);
        const QString arg = step.section(QLatin1Char(' '), 1);
        SCOPED_TRACE(QStringLiteral("step %1: %2").arg(++n).arg(step).toStdString());
        if (step.startsWith(QLatin1String("file "))) {
            p.setFileName(fileFor(arg), arg);
        } else if (step == QLatin1String("=525")) {
            EXPECT_EQ(p.mode(), MediaPlayer::ModeStopped);
        } else if (step == QLatin1String("!525")) {
            EXPECT_NE(p.mode(), MediaPlayer::ModeStopped);
        } else if (step.startsWith(QLatin1String("pos "))) {
            EXPECT_LE(std::abs(p.position() - arg.toLongLong()), 30) << p.position();
        } else if (step.startsWith(QLatin1String("pass "))) {
            rig->pass(arg.toInt());
        } else if (step.startsWith(QLatin1String("wait "))) {
            p.setWait(true);
            p.commandByName(arg);
        } else {
            p.commandByName(step);
        }
    }
    QStringList expected;
    for (const char* r : GetParam().c->reports)
        expected << QString::fromLatin1(r);
    // As lines of text, so that a difference reads plainly.
    EXPECT_EQ(reports.join(QLatin1Char('\n')).toStdString(),
              expected.join(QLatin1Char('\n')).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Media, PlayerConformance, ::testing::ValuesIn([] {
                             std::vector<Param> params;
                             for (const char* backEnd : {"silent", "ffmpeg"})
                                 for (const Case& c : Cases)
                                     params.push_back({backEnd, &c});
                             return params;
                         }()),
                         [](const auto& info) {
                             return std::string(info.param.backEnd) + "_" + info.param.c->name;
                         });
