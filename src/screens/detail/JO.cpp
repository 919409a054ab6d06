/*
 * Presents the page for the media entry held in the shared state and carries out its start button.
 * Loading turns MediaEntry into a picture and a narration name. start() reads MediaEntry again, so
 * the value has to stay put while the page is up: entry 3 runs the game through runGame() and
 * waits, and other values load the AVI screen. Both back buttons share one route to the menu.
 */
#include "screens/detail/JO.h"

#include "app/RunAndWait.h"
#include "app/Screens.h"
#include "app/Shell.h"
#include "app/SoundCue.h"
#include "platform/MediaPlayer.h"

#include <QPointer>

namespace ombrix {

// Appended straight to DataRoot, so the leading backslash is the only separator put between the
// two.
const QString JO::GameProgram = QStringLiteral("\\game\\gamerobo.exe");

JO::JO(Shell& shell) : Screen(shell, ScreenId::JO)
{
    declareStrip(1, strips::icon_p1);
    const auto cell = [](int n) { return Hover::Cell(1, n); };
    constexpr Acts Click = Acts::OnClick;
    // clang-format off
    Image5 = declare(ImageRow("Image5", {454 + 2.0 / 3, 312, 124, 43}, Hover::Holder("Image2"), Acts::OnPress, [this] { start(); }));
    Image3 = declare(ImageRow("Image3", {412, 424, 58, 52}, cell(0), Click, [this] { backToMenu(); }));
    Image4 = declare(ImageRow("Image4", {482, 424, 61, 52}, cell(1), Click, [this] { backToMenu(); }));
    Image1 = declare(ImageRow("Image1", {552, 424, 61, 55}, cell(2), Click, [this] { EndButton(); }));
    // Out of sight below the canvas.
    Image2 = declare(ImageRow("Image2", {0, 500, 124, 43}).hidden());
    // clang-format on
    speak({{Image5, QStringLiteral("ビデオをはじめる")},
           {Image3, QStringLiteral("もどる")},
           {Image4, QStringLiteral("メインメニューへ")},
           {Image1, QStringLiteral("おわり")}});
}

// The empty result doubles as the range check: loadRoutine() skips picture, narration and cues
// when it gets one.
QString JO::PictureFor(int entry)
{
    switch (entry) {
    case 1:
        return QStringLiteral("ZEN_int.bmp");
    case 2:
        return QStringLiteral("ZEN_FUR.bmp");
    case 3:
        return QStringLiteral("ZEN_itu.bmp");
    default:
        return {};
    }
}

QString JO::NarrationFor(int entry)
{
    // Entry 1 gives 23 + 1, "file24", and entry 3 gives "file26".
    return entry >= 1 && entry <= 3 ? QStringLiteral("file%1").arg(23 + entry) : QString();
}

void JO::loadRoutine()
{
    FitToScreen();
    basePicture()->setBackColor(Qt::black);
    loadStrips();
    loadPictureInto(Image2, QStringLiteral("startb.bmp"));
    const int entry = shell().state.MediaEntry;
    if (!PictureFor(entry).isEmpty()) {
        loadBackground(PictureFor(entry));
        // Named as the main menu's button that leads here.
        basePicture()->setAccessibleName(QStringLiteral("ビデオ%1 製品紹介").arg(entry));
        showScreen();
        if (entry != 3)
            shell().media().prepareVideo(); // the product video is a click away
        SoundCue(shell(), 2);
        // SoundCue receives only a number, so both names go through the shared state and are set
        // before cue 3.
        shell().state.NarrationName = NarrationFor(entry);
        shell().state.MusicName = QString();
        SoundCue(shell(), 3);
    }
    setScreenEnabled(true);
}

void JO::start()
{
    // Disabled before anything else, so a second press cannot start the video or the game twice.
    setScreenEnabled(false);
    SoundCue(shell(), 1);
    shell().setBusy(true);
    if (shell().state.MediaEntry == 3) {
        if (!runGame())
            return; // the catalogue is ending
    } else {
        Image2->clearPicture();
        IconReset();
        basePicture()->clearPicture();
        Window* avi = shell().screens().load(ScreenId::AVI);
        if (!avi) {
            // The player could not come up (its message has been shown): back to the menu,
            // as at the end of a video, rather than leave nothing on the display.
            shell().setBusy(false);
            // Unlike backToMenu(), this asks for no click, as cue 1 has already been given above.
            returnToCaller({.caller = ScreenId::Menu,
                            .narration = QStringLiteral("file31"),
                            .music = QStringLiteral("bgm1")});
            return;
        }
        avi->showScreen();
    }
    shell().screens().unload(this);
    shell().setBusy(false);
}

bool JO::runGame()
{
    Screens& screens = shell().screens();
    if (Window* backdrop = screens.load(ScreenId::Dummy))
        backdrop->showScreen();
    // This screen can be destroyed while the program is waited for, so both the callback and the
    // code after the wait check the guarded pointer before they touch it.
    QPointer<JO> self(this);
    // The intro stays up until the started callback hides it, by which time the backdrop has been
    // shown.
    const bool goOn = RunAndWait(shell(), shell().state.DataRoot + GameProgram, {.started = [self] {
                                     if (self)
                                         self->hideScreen();
                                 }});
    if (!goOn || !self)
        return false;
    // Escape on the backdrop may have closed it meanwhile: it comes back for a moment.
    Window* backdrop = screens.find(ScreenId::Dummy);
    if (!backdrop)
        backdrop = screens.load(ScreenId::Dummy);
    if (backdrop)
        backdrop->showScreen();
    // The menu may still be disabled from before the game, so it is enabled before it is brought
    // forward.
    if (Window* menu = screens.find(ScreenId::Menu))
        menu->setScreenEnabled(true);
    if (Screen* menu = revealCaller(ScreenId::Menu))
        menu->repaint();
    // The backdrop goes last, after the menu has been revealed and repainted over it.
    screens.unload(ScreenId::Dummy);
    return true;
}

void JO::backToMenu()
{
    returnToCaller({.caller = ScreenId::Menu,
                    .narration = QStringLiteral("file31"),
                    .music = QStringLiteral("bgm1"),
                    .click = true});
}

} // namespace ombrix
