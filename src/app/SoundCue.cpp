#include "app/SoundCue.h"

#include "app/Shell.h"
#include "platform/Clock.h"
#include "platform/MediaPlayer.h"

namespace ombrix {

namespace {
const QString WaveDir = QStringLiteral("\\parts\\WAV\\");
constexpr int MusicCheckMs = 500;
} // namespace

NA::NA(Shell& shell)
    : shell_(shell), mm1_(shell.media().createPlayer(QStringLiteral("MM1"), this)),
      mm2_(shell.media().createPlayer(QStringLiteral("MM2"), this)),
      mm3_(shell.media().createPlayer(QStringLiteral("MM3"), this)),
      timer2_(shell.clock().createTimer(this))
{
    for (MediaPlayer* p : {mm1_, mm2_, mm3_}) {
        p->setNotify(true);
        p->setShareable(false);
        connect(p, &MediaPlayer::mediaEvent, &shell_,
                [this, p](const QString& player, const QString& op, const QString&, bool wait) {
                    shell_.event(QStringLiteral("media"),
                                 {{QStringLiteral("player"), player},
                                  {QStringLiteral("op"), op},
                                  {QStringLiteral("file"), shell_.relativeName(spelt_.value(p))},
                                  {QStringLiteral("wait"), wait}});
                });
    }
    connect(timer2_, &Timer::timeout, this, &NA::tick);
    setFile(mm1_, wavePath(QStringLiteral("pi")));
    mm1_->command(QStringLiteral("Open"));
    setFile(mm3_, wavePath(QStringLiteral("se1")));
    mm3_->command(QStringLiteral("Open"));
}

NA::~NA()
{
    timer2_->stop();
    for (MediaPlayer* p : {mm1_, mm2_, mm3_}) {
        p->command(QStringLiteral("stop"));
        p->command(QStringLiteral("close"));
    }
}

QString NA::wavePath(const QString& baseName) const
{
    return shell_.contentPath(WaveDir, baseName + QStringLiteral(".wav"));
}

void NA::setFile(MediaPlayer* player, const QString& path)
{
    spelt_[player] = path;
    const QString real = shell_.resolve(path);
    player->setFileName(real.isEmpty() ? path : real);
}

void NA::cue(int mode)
{
    switch (mode) {
    case 1:
        timer2_->stop();
        mm2_->command(QStringLiteral("stop"));
        mm1_->setWait(true);
        mm1_->command(QStringLiteral("Play"));
        mm1_->command(QStringLiteral("Prev"));
        mm2_->command(QStringLiteral("close"));
        break;
    case 2:
        timer2_->stop();
        break;
    case 3:
        timer2_->stop();
        mm2_->command(QStringLiteral("stop"));
        mm2_->command(QStringLiteral("close"));
        setFile(mm2_, wavePath(shell_.state.NarrationName));
        mm2_->command(QStringLiteral("Open"));
        mm2_->command(QStringLiteral("Play"));
        timer2_->start(MusicCheckMs);
        break;
    default:
        break;
    }
}

void NA::tick()
{
    // A player that failed to open is never "stopped", so a missing narration keeps the
    // screen silent even when music is set.
    if (mm2_->mode() != MediaPlayer::ModeStopped || shell_.state.MusicName.isEmpty())
        return;
    mm2_->command(QStringLiteral("stop"));
    mm2_->command(QStringLiteral("close"));
    setFile(mm2_, wavePath(shell_.state.MusicName));
    mm2_->command(QStringLiteral("Open"));
    mm2_->command(QStringLiteral("Play"));
}

void NA::stopAll()
{
    for (MediaPlayer* p : {mm1_, mm2_, mm3_})
        p->command(QStringLiteral("stop"));
}

void SoundCue(Shell& shell, int mode)
{
    if (mode == 0) {
        shell.playSimple(shell.contentPath(WaveDir, QStringLiteral("pi.wav")));
        return;
    }
    if (NA* na = shell.soundWindow())
        na->cue(mode);
}

} // namespace ombrix
