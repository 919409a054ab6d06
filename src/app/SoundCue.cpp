/*
 * Plays the catalogue's sounds through three players and one timer. SoundCue and PrepareNarration
 * pass requests on to the shell's sound window, and cue turns a mode into player commands. Mode 3
 * starts the narration on mm2_ together with the timer, whose tick reuses mm2_ for the music once
 * the narration has stopped. Both cue and tick read the file name from the shell's state at the
 * moment they start a sound.
 */
#include "app/SoundCue.h"

#include "app/PlayerTrace.h"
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
        WirePlayerToTrace(shell_, *p);
    }
    connect(timer2_, &Timer::timeout, this, &NA::tick);
}

NA::~NA()
{
    unload();
}

void NA::load()
{
    if (loaded_)
        return;
    loaded_ = true;
    SetPlayerFile(shell_, *mm1_, wavePath(QStringLiteral("pi")));
    mm1_->command(MediaCommand::Open);
    SetPlayerFile(shell_, *mm3_, wavePath(QStringLiteral("se1")));
    mm3_->command(MediaCommand::Open);
}

void NA::unload()
{
    if (!loaded_)
        return;
    loaded_ = false;
    // With the timer left on, a later tick could open mm2_ again for music after the unload.
    timer2_->stop();
    for (MediaPlayer* p : {mm1_, mm2_, mm3_}) {
        p->command(MediaCommand::Stop);
        p->command(MediaCommand::Close);
    }
}

QString NA::wavePath(const QString& baseName) const
{
    return shell_.contentPath(WaveDir, baseName + QStringLiteral(".wav"));
}

void NA::cue(int mode)
{
    switch (mode) {
    case 1:
        // Stopping mm2_ alone would not end the music, since a tick that finds it stopped starts
        // it again.
        timer2_->stop();
        mm2_->command(MediaCommand::Stop);
        mm1_->setWait(true);
        mm1_->command(MediaCommand::Play);
        // mm1_ stays open between clicks, so it is put back to its beginning for the next one.
        mm1_->command(MediaCommand::Prev);
        mm2_->command(MediaCommand::Close);
        break;
    case 2:
        timer2_->stop();
        break;
    case 3:
        timer2_->stop();
        mm2_->command(MediaCommand::Stop);
        mm2_->command(MediaCommand::Close);
        SetPlayerFile(shell_, *mm2_, wavePath(shell_.state.NarrationName));
        mm2_->command(MediaCommand::Open);
        mm2_->command(MediaCommand::Play);
        timer2_->start(MusicCheckMs);
        break;
    default:
        break;
    }
}

void NA::prepareNarration(const QString& baseName)
{
    // An open player keeps its file and the request is dropped, so preparing never cuts off a
    // sound in progress.
    if (mm2_->isOpen())
        return;
    SetPlayerFile(shell_, *mm2_, wavePath(baseName));
    mm2_->prepareOpen();
}

void NA::tick()
{
    // A player that failed to open is never "stopped", so a missing narration keeps the
    // screen silent even when music is set.
    if (mm2_->mode() != MediaPlayer::ModeStopped || shell_.state.MusicName.isEmpty())
        return;
    // The timer runs on, which loops the music: a piece ending 200 ms after one tick restarts
    // about 300 ms later, at the next.
    mm2_->command(MediaCommand::Stop);
    mm2_->command(MediaCommand::Close);
    SetPlayerFile(shell_, *mm2_, wavePath(shell_.state.MusicName));
    mm2_->command(MediaCommand::Open);
    mm2_->command(MediaCommand::Play);
}

void NA::stopAll()
{
    for (MediaPlayer* p : {mm1_, mm2_, mm3_})
        p->command(MediaCommand::Stop);
}

void SoundCue(Shell& shell, int mode)
{
    if (mode == 0) {
        shell.playSimple(shell.contentPath(WaveDir, QStringLiteral("pi.wav")));
        return;
    }
    // Without a sound window, every mode but 0 does nothing.
    if (NA* na = shell.soundWindow())
        na->cue(mode);
}

void PrepareNarration(Shell& shell, const QString& baseName)
{
    if (NA* na = shell.soundWindow())
        na->prepareNarration(baseName);
}

} // namespace ombrix
