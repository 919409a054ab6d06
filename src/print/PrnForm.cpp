/*
 * Shows a small notice window and runs the whole print job inside its own load, so the load
 * returns when printing is over. The window is placed, shown and painted first; then the vendor
 * settings are read and RunPrint gets hooks that pass cursor, sound, message and trace calls on to
 * the shell. The result stays in the window for the caller to ask for.
 */
#include "print/PrnForm.h"

#include "app/Controls.h"
#include "app/Pictures.h"
#include "app/Shell.h"
#include "app/SoundCue.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/DiscFiles.h"
#include "platform/FormFont.h"

#include <QApplication>
#include <QScreen>

namespace ombrix {

PrnForm::PrnForm(Shell& shell) : Window(shell, ScreenId::PrnForm)
{
    // A fixed single border with a caption and no minimise or maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setInitiallyEnabled(true);
    EnsureFormFont();
    Label1 = declare(LabelRow("Label1", {0, 43.2, WidthPx, 40}), this);
    Label* label = Label1.widget();
    QFont font(FormFontFamily);
    font.setPointSizeF(14.4);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setAutoFillBackground(false); // transparent: the window shows through
    label->setText(LabelText);
}

PrnForm::~PrnForm() = default;

void PrnForm::placeControl(Control& c)
{
    // This window is measured in pixels, not in display units.
    const QRectF r = c.designRect();
    // Fractions are rounded to whole pixels: the label's top of 43.2 becomes 43 and its width of
    // 262.4 becomes 262.
    c.widget()->setGeometry(qRound(r.x()), qRound(r.y()), qRound(r.width()), qRound(r.height()));
}

void PrnForm::prepareWindow()
{
    const QIcon icon = LoadWindowIcon(shell());
    if (!icon.isNull())
        setWindowIcon(icon); // a missing icon is left out, like any failing step
    setWindowTitle(Caption);
    shell().setBusy(true);
    setFixedSize(qRound(WidthPx), qRound(HeightPx));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    showScreen();
    // Centred again with its frame, which is known once the window is shown.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->geometry().center());
        // move takes the corner of the outer frame, so the frame's own corner is passed; the
        // client area's corner would put the window off centre by the size of the caption and
        // border.
        move(frame.topLeft());
    }
    // Painted at once, not queued: the print run follows in the same call, and a queued update
    // would wait for the next event loop.
    Label1->repaint();
}

void PrnForm::loadRoutine()
{
    prepareWindow();

    Shell& s = shell();
    const QString config = s.options().configFile;
    const VendorSettings vendor =
        LoadVendorSettings(config.isEmpty() ? DefaultConfigPath() : config);
    PrintRunHooks hooks;
    // The hooks hold the shell by reference and are called only while RunPrint runs, so they do
    // not outlive this function.
    hooks.setBusyCursor = [&s](bool busy) { s.setBusy(busy); };
    hooks.cueMusic = [&s](const QString& name) {
        s.state.NarrationName = name;
        s.state.MusicName = name;
        SoundCue(s, 3);
    };
    hooks.showExclamation = [&s](const QString& text) {
        s.dialogs().message(text, MessageIcon::Exclamation, false);
    };
    hooks.report = [&s](const QString& op, qint16 mode, const QString& target) {
        s.event(QStringLiteral("print"), {{QStringLiteral("op"), op},
                                          {QStringLiteral("mode"), mode},
                                          {QStringLiteral("target"), target}});
    };
    // Until this assignment outcome() gives PrinterFailed, its starting value.
    outcome_ = RunPrint(s.state.OrderState, vendor, s.clock().today(), s.printer(), hooks);
}

} // namespace ombrix
