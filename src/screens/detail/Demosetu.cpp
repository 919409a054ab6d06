/*
 * Shows an introduction picture for a set time, then runs a demonstration: an outside program for
 * kinds "A" and "I", a video for any other. A program is waited for and the return screen is shown
 * afterwards; a video is handed to the AVI screen, which finds its own way back. Whichever path is
 * taken, the screen then unloads itself, unless the catalogue is ending.
 */
#include "screens/detail/Demosetu.h"

#include "app/RunAndWait.h"
#include "app/Screens.h"
#include "app/Shell.h"
#include "app/SoundCue.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/MediaPlayer.h"
#include "platform/Processes.h"
#include "screens/detail/Dummy.h"

#include <QPointer>

namespace ombrix {

namespace {
const QString DemoFolder = QStringLiteral("\\demo");
} // namespace

Demosetu::Demosetu(Shell& shell)
    : Screen(shell, ScreenId::Demosetu), timer1_(shell.clock().createTimer(this))
{
    // The demonstration must start once per load, not at every interval.
    timer1_->setSingleShot(true);
    connect(timer1_, &Timer::timeout, this, [this] { runDemonstration(); });
}

// Any kind but "I", videos included, gets DEMO_a.bmp.
QString Demosetu::PictureFor(const QString& kind)
{
    return kind == QLatin1String("I") ? QStringLiteral("DEMO_i.bmp") : QStringLiteral("DEMO_a.bmp");
}

void Demosetu::loadRoutine()
{
    FitToScreen();
    basePicture()->setBackColor(Qt::black);
    const QString& kind = shell().state.ActiveDemoKind;
    loadBackground(PictureFor(kind));
    if (kind != QLatin1String("A") && kind != QLatin1String("I"))
        shell().media().prepareVideo(); // the video starts after the introduction
    SoundCue(shell(), 2);
    timer1_->start(IntroMs);
}

void Demosetu::runDemonstration()
{
    AppState& st = shell().state;
    Screens& screens = shell().screens();
    // This screen may be destroyed during the wait for the program; the pointer then becomes null,
    // and no member may be touched.
    QPointer<Demosetu> self(this);
    basePicture()->clearPicture();
    basePicture()->repaint();
    if (st.ActiveDemoKind == QLatin1String("A") || st.ActiveDemoKind == QLatin1String("I")) {
        if (auto* backdrop = qobject_cast<Dummy*>(screens.find(ScreenId::Dummy)))
            backdrop->repaintCover();
        if (!RunAndWait(shell(), st.DemoProgram, {.within = st.CdDrive + DemoFolder}) || !self)
            return; // the catalogue is ending
        showReturnScreen();
    } else if (!playVideo()) {
        // Needed only when the video could not start. Otherwise the player is on display and the
        // return screen must not cover it.
        showReturnScreen();
    }
    screens.unload(ScreenId::Dummy);
    if (Window* back = screens.find(st.DemoReturnScreen))
        back->setScreenEnabled(true);
    // Comes last, since nothing of this object may be used after it.
    screens.unload(this);
}

// Stores both sound names before the cue, after the caller is visible.
void Demosetu::showReturnScreen()
{
    revealCaller(shell().state.DemoReturnScreen);
    basePicture()->repaint();
    shell().state.NarrationName = QStringLiteral("bgm4b");
    shell().state.MusicName = QStringLiteral("bgm4b");
    SoundCue(shell(), 3);
}

bool Demosetu::playVideo()
{
    // With CdDrive "D:" the video must lie within "D:\demo". False tells runDemonstration() to
    // show the return screen itself.
    const AppState& st = shell().state;
    // A video named by the disc's data must lie in its demonstration folder.
    if (!shell().processes().isInside(st.VideoFile, st.CdDrive + DemoFolder)) {
        shell().dialogs().message(CannotStartMessage, MessageIcon::Exclamation, false);
        return false;
    }
    Window* player = shell().screens().load(ScreenId::AVI);
    if (!player)
        return false;
    // The player is shown before this screen hides, so the screens behind do not flash up between
    // them.
    player->showScreen();
    hideScreen();
    return true;
}

} // namespace ombrix
