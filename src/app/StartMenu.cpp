/*
 * Shows the launcher and acts on its three buttons. The constructor only builds the controls;
 * loadRoutine sizes the window and fetches icon and picture, and throws a LoadFailure when either
 * cannot be had, which loadFailed reports. From there start replaces the launcher with the menu,
 * setup runs the disc's installer and cancel ends the program; in kiosk mode the last two do
 * neither.
 */
#include "app/StartMenu.h"

#include "app/Controls.h"
#include "app/Geometry.h"
#include "app/Pictures.h"
#include "app/Screens.h"
#include "app/Shell.h"
#include "app/SoundCue.h"
#include "app/Texts.h"
#include "platform/CanvasDrawing.h"
#include "platform/Dialogs.h"
#include "platform/Processes.h"
#include "platform/TextOutput.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace ombrix {

const QString StartMenu::MissingDiscMessage =
    QStringLiteral("「CD-ROM Ombrix」のCD-ROMがセットされていません。");
const QString StartMenu::SetupFailedMessage =
    QStringLiteral("セットアッププログラムを起動できませんでした。");

namespace {
constexpr double DesignWidth = 335.2;
constexpr double DesignHeight = 292;
} // namespace

StartMenu::StartMenu(Shell& shell) : Window(shell, ScreenId::StartMenu)
{
    // No border, not on the task bar (off any display there is none, and no stacking to do).
    setWindowFlags((onRealDisplay() ? Qt::Tool : Qt::Window) | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    Picture1 = declare(PictureRow("Picture1", {0, 0, 334.4, 291.2}), this);
    Picture1->setBackColor(Qt::black);
    QWidget* holder = Picture1.widget();
    if (shell.options().pixelExact)
        DrawAtOneX(*holder);
    BasePicture = declare(PictureRow("BasePicture", {5, 5, 323, 241}), holder);
    Command3 = declare(ButtonRow("Command3", {15, 255, 88, 28}, [this] { start(); }), holder);
    Command1 = declare(ButtonRow("Command1", {120, 255, 88, 28}, [this] { setup(); }), holder);
    Command4 = declare(ButtonRow("Command4", {225, 255, 88, 28}, [this] { cancel(); }), holder);
    QFont font(GothicFont);
    font.setPointSizeF(10.2);
    font.setBold(true);
    const std::pair<ButtonHandle, const char*> labels[] = {
        {Command3, "START"}, {Command1, "SETUP"}, {Command4, "CANCEL"}};
    for (const auto& [button, text] : labels) {
        button->setText(QString::fromLatin1(text));
        button->setFont(font);
        // The buttons take no focus; Enter reaches START through defaultControl instead.
        button->setFocusPolicy(Qt::NoFocus);
    }
    // At an exhibition nothing is installed and the catalogue is not left from here.
    if (shell.options().kiosk)
        Command1->setVisible(false);
    speak({{Command3, QStringLiteral("カタログをはじめる")},
           {Command1, QStringLiteral("セットアップ")},
           {Command4, QStringLiteral("やめる")},
           {BasePicture, QStringLiteral("CD-ROM Ombrix ソフトウェアカタログ")}});
}

void StartMenu::loadRoutine()
{
    setWindowTitle(QStringLiteral("CD-ROM Ombrix"));
    // Units per pixel times the design size, then centred on the display.
    const double tx = unitsPerPixelX();
    const double ty = unitsPerPixelY();
    // With 15 units per pixel on a 640x480 display, the width is 335.2 x 15 = 5028 units and the
    // height 292 x 15 = 4380; left is (9600 - 5028) / 2 = 2286 and top (7200 - 4380) / 2 = 1410.
    // Back in pixels, each cut to a whole number, that is 335x292 at (152, 94).
    const qint64 wUnits = static_cast<qint64>(std::floor(tx * DesignWidth));
    const qint64 hUnits = static_cast<qint64>(std::floor(ty * DesignHeight));
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect display = s ? s->geometry() : QRect(0, 0, 640, 480);
    const qint64 top = static_cast<qint64>(std::floor((display.height() * ty - hUnits) / 2));
    const qint64 left = static_cast<qint64>(std::floor((display.width() * tx - wUnits) / 2));
    setGeometry(static_cast<int>(std::floor(left / tx)), static_cast<int>(std::floor(top / ty)),
                static_cast<int>(wUnits / tx), static_cast<int>(hUnits / ty));

    const QIcon icon = LoadWindowIcon(shell());
    // Thrown before showScreen, as for the picture below, so loadRoutine never shows a launcher
    // that lacks either one.
    if (icon.isNull())
        throw LoadFailure("missing icon");
    setWindowIcon(icon);

    const Picture pic = LoadPicture(shell(), PictureFolder::Menu, QStringLiteral("open_b.bmp"));
    if (!pic.ok())
        throw LoadFailure(pic.failure().toStdString());
    BasePicture->setPicture(pic.image, pic.name);
    showScreen();
    setScreenEnabled(true);
}

void StartMenu::loadFailed(const LoadFailure& why)
{
    // Either failure counts as a missing disc, the icon as well as the picture.
    discMissing_ = true;
    // The box says the disc is not there; a terminal is told where it was looked for.
    const QString root = shell().state.DataRoot;
    PrintError(QStringLiteral("ombrix: no catalogue disc at %1 (%2)\n")
                   .arg(root.isEmpty() ? QStringLiteral("the current folder or an optical drive")
                                       : root,
                        QString::fromUtf8(why.what())));
    shell().dialogs().message(MissingDiscMessage, MessageIcon::Exclamation, false);
}

void StartMenu::start()
{
    SoundCue(shell(), 0);
    shell().setBusy(true);
    // The sound window has to exist before the menu loads, or cues of modes 1 to 3 made during
    // that load would be silent. After a failed try it is still there, and the next START keeps
    // it.
    shell().loadSoundWindow();
    Window* menu = shell().screens().load(ScreenId::Menu);
    if (!menu) {
        // The menu has said what failed; the launcher stays for another try.
        shell().setBusy(false);
        return;
    }
    menu->showScreen();
    // unload only schedules the deletion, so this object is still valid for the last line. The
    // launcher goes after the menu is up, which is why a failed load can leave it in place.
    shell().screens().unload(this);
    shell().setBusy(false);
}

void StartMenu::setup()
{
    // The button is already hidden in kiosk mode; this check also stops a call that comes by
    // another route.
    if (shell().options().kiosk)
        return;
    SoundCue(shell(), 0);
    // The installer's path starts from CdDrive, not from DataRoot. Any outcome but Started brings
    // the message, and the launcher stays up either way.
    const Processes::Outcome r =
        shell().processes().start(shell().state.CdDrive + QStringLiteral("\\setup\\setup.exe"));
    if (r != Processes::Outcome::Started)
        shell().dialogs().message(SetupFailedMessage, MessageIcon::Exclamation, false);
}

void StartMenu::cancel()
{
    SoundCue(shell(), 0);
    // In kiosk mode CANCEL gives its click and nothing more.
    if (shell().options().kiosk)
        return;
    shell().exitProgram(0);
}

} // namespace ombrix
