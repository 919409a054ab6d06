/*
 * Plays one video file through a MediaPlayer, then hands control back to the screen that asked for
 * it. loadRoutine opens and starts the file with the canvas parked out of view; startCheck polls
 * the position and brings the canvas back, while endCheck polls for the end. Clicks on the return
 * area, keys, close requests and a played-out video all meet in EndProc, where ending_ lets the
 * shutdown run once. The player's events maintain playedToEnd_, which tells a finished video from
 * a stopped one.
 */
#include "screens/detail/AVI.h"

#include "app/Geometry.h"
#include "app/Ending.h"
#include "app/PlayerTrace.h"
#include "app/Screens.h"
#include "app/Shell.h"
#include "app/SoundCue.h"
#include "platform/media/MediaBar.h"
#include "platform/Clock.h"
#include "platform/MediaPlayer.h"

#include <QPointer>

namespace ombrix {

namespace {
constexpr double VideoTop = 72;
constexpr double VideoHeight = 244;
// The video area ends at 72 + 244 = 316, so the bar starts 4 units below it.
constexpr double BarTop = 320;
constexpr double BarHeight = 30;
// After the player closed by itself, presses meant for it act on nothing for this long.
constexpr int PressesHeldAfterEndMs = 450;
} // namespace

AVI::AVI(Shell& shell)
    : Screen(shell, ScreenId::AVI),
      player_(shell.media().createPlayer(QStringLiteral("AVI"), this)),
      timer1_(shell.clock().createTimer(this)), timer2_(shell.clock().createTimer(this))
{
    setInitiallyEnabled(true);
    // clang-format off
    Picture1 = declare(PictureRow("Picture1", {144, VideoTop, 356, VideoHeight}));
    MMControl2 = declare(BarRow("MMControl2", {142, BarTop, 360, BarHeight}).onBarButton([this](BarButton b) { barButton(b); }));
    Image1 = declare(ImageRow("Image1", {258, 357, 124, 46}, {}, Acts::OnClick, [this] { EndProc(); }));
    speak({{Image1, QStringLiteral("ビデオを閉じる")}});
    // clang-format on
    WirePlayerToTrace(shell, *player_);
    MMControl2->attach(player_);
    // The stopped mode alone does not say why the player stopped. "end" sets the flag; "play" and
    // "prev" clear it, or endCheck could close a replay that the user merely stopped.
    connect(player_, &MediaSource::mediaEvent, this,
            [this](const QString&, const QString& op, const QString&, bool) {
                if (op == QLatin1String("end"))
                    playedToEnd_ = true;
                else if (op == QLatin1String("play") || op == QLatin1String("prev"))
                    playedToEnd_ = false;
            });
    connect(timer1_, &Timer::timeout, this, &AVI::endCheck);
    connect(timer2_, &Timer::timeout, this, &AVI::startCheck);
}

int AVI::VideoWidthFor(const QString& videoFile)
{
    // Case matters and no dot is required: "x.avi" gives 324, "x.AVI" gives 356.
    return videoFile.endsWith(QLatin1String("avi"), Qt::CaseSensitive) ? 324 : 356;
}

void AVI::loadRoutine()
{
    const QString file = shell().state.VideoFile;
    SetPlayerFile(shell(), *player_, file);
    player_->setVideoWindow(Picture1.widget());
    // The video opens on the player's thread while the screen is made ready here.
    player_->prepareOpen();
    // Ticks that come before the video plays close nothing, since playedToEnd_ is still false.
    timer1_->start(EndCheckMs);
    FitToScreen();
    Picture1->setBackColor(QColor(0xC0, 0xC0, 0xC0));
    basePicture()->setBackColor(Qt::black);
    SoundCue(shell(), 2);
    loadBackground(QStringLiteral("PRE_DEMO.bmp"));
    placeVideo(144, VideoWidthFor(file));
    player_->setNotify(false);
    player_->setShareable(false);
    // Read before the canvas is moved away; startCheck returns the canvas to this top.
    SavedTop = baseControl().designRect().top();
    moveCanvas(HiddenTop);
    player_->setWait(true);
    player_->command(MediaCommand::Open);
    // The status-update setting made here has no meaning for this player.
    player_->command(MediaCommand::Play);
    timer2_->start(StartCheckMs);
}

void AVI::moveCanvas(double top)
{
    Control& base = baseControl();
    QRectF r = base.designRect();
    // The base picture moves by the same shift, converted to pixels, so it keeps its offset from
    // the canvas. The cast truncates toward zero, so at an unchanged scale hiding and restoring
    // cancel out.
    const double shift = top - r.top();
    r.moveTop(top);
    base.setDesignRect(r);
    basePicture()->move(basePicture()->x(),
                        basePicture()->y() + static_cast<int>(shift * unitsPerPixelY() / DesignUnitsPerPixel));
}

void AVI::placeVideo(double left, double width)
{
    Picture1.control().setDesignRect({left, VideoTop, width, VideoHeight});
    placeControl(Picture1.control());
}

void AVI::startCheck()
{
    // Below position 3 the canvas stays parked and the next tick asks again.
    if (player_->position() < StartedPosition)
        return;
    timer2_->stop();
    const double width = Picture1.designRect().width();
    // Centres on a width of 640: a 324-wide video gets left 158, a 356-wide one 142. The bar takes
    // the same left and width.
    const double left = (640 - width) / 2;
    placeVideo(left, width);
    MMControl2.control().setDesignRect({left, BarTop, width, BarHeight});
    placeControl(MMControl2.control());
    moveCanvas(SavedTop);
    basePicture()->repaint();
}

void AVI::endCheck()
{
    // Closes once the video has played to its end; a video the user stopped stays.
    if (player_->mode() == MediaPlayer::ModeStopped && playedToEnd_ &&
        player_->position() > StartedPosition) {
        // The player goes while the user may be reaching for its buttons.
        shell().holdPresses(PressesHeldAfterEndMs);
        EndProc();
    }
}

void AVI::EndProc()
{
    // Several triggers can reach this point, and endCheck's timer is not stopped here, so the flag
    // is set before any other step and never cleared.
    if (ending_ || isUnloaded())
        return;
    ending_ = true;
    setScreenEnabled(false);
    moveCanvas(HiddenTop);
    player_->setWait(true);
    player_->command(MediaCommand::Stop);
    player_->command(MediaCommand::Close);
    // View1 sets CalledFromTitle before a demonstration; with any other value the main menu comes
    // back with its own narration and music.
    const bool toTitle = shell().state.MediaCaller == AppState::CalledFromTitle;
    returnToCaller({.caller = toTitle ? ScreenId::View1 : ScreenId::Menu,
                    .narration = toTitle ? QStringLiteral("bgm4b") : QStringLiteral("file31"),
                    .music = toTitle ? QStringLiteral("bgm4b") : QStringLiteral("bgm1"),
                    .hide = false,
                    .enableCallerFirst = true});
}

void AVI::closePlayer()
{
    if (!player_->isOpen())
        return;
    player_->setWait(true);
    player_->command(MediaCommand::Stop);
    player_->command(MediaCommand::Close);
}

void AVI::hideEvent(QHideEvent* event)
{
    Screen::hideEvent(event);
    // A hide without an unload leaves the player open.
    if (isUnloaded())
        closePlayer();
}

void AVI::barButton(BarButton which)
{
    // Eject does nothing at all; Next is left to the bar.
    if (which == BarButton::Eject || which == BarButton::Next)
        return;
    // Buttons other than Play and Prev that get this far receive only the cue and the focus change
    // here.
    SoundCue(shell(), 1);
    Picture1->setFocus();
    if (which == BarButton::Play)
        player_->command(MediaCommand::Play);
    else if (which == BarButton::Prev)
        player_->command(MediaCommand::Prev);
}

bool AVI::keyPreview(int key, Qt::KeyboardModifiers modifiers)
{
    // A modifier alone is not yet a key: Alt+F4 arrives as one.
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
        return true;
    default:
        break;
    }
    EndProc();
    CheckExitKey(*this, key, modifiers);
    return true;
}

bool AVI::closeRequested()
{
    // Closing the window ends the video first, then is judged as if Alt+F4 had been pressed.
    EndProc();
    return CheckExitKey(*this, Qt::Key_F4, Qt::AltModifier);
}

} // namespace ombrix
