/*
 * Builds a row of tool buttons from one table and turns clicks into player commands. A button's
 * number n is its BarButton value and belongs to table row n - 1; the lookups and the widgets in
 * buttons_ rely on that order. A user's click and clickByName both end in press(), which notifies
 * first and then runs the command.
 */
#include "platform/media/MediaBar.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QStyle>
#include <QToolButton>

namespace ombrix {

namespace {

BarButton Numbered(int n)
{
    return static_cast<BarButton>(n);
}

int NumberOf(BarButton b)
{
    return static_cast<int>(b);
}

struct ButtonDef {
    QStyle::StandardPixmap icon;
    const char* name;
    std::optional<MediaCommand> command;
};

// Rows must follow the order of BarButton, which starts at Eject = 1: Pause is 3, so Buttons[2]
// gives it MediaCommand::Stop.
const ButtonDef Buttons[MediaBar::ButtonCount] = {
    {QStyle::SP_TitleBarShadeButton, "Eject", std::nullopt},
    {QStyle::SP_MediaPlay, "Play", MediaCommand::Play},
    {QStyle::SP_MediaPause, "Pause", MediaCommand::Stop},
    {QStyle::SP_MediaStop, "Stop", MediaCommand::Stop},
    {QStyle::SP_MediaSeekForward, "Step", std::nullopt},
    {QStyle::SP_MediaSeekBackward, "Back", std::nullopt},
    {QStyle::SP_MediaSkipForward, "Next", std::nullopt},
    {QStyle::SP_MediaSkipBackward, "Prev", MediaCommand::Prev},
};

} // namespace

MediaBar::MediaBar(MediaPlayer* player, QWidget* parent) : QWidget(parent), player_(player)
{
    setObjectName(QStringLiteral("MediaBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int n = 1; n <= ButtonCount; ++n) {
        const ButtonDef& def = Buttons[n - 1];
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(def.name));
        b->setIcon(style()->standardIcon(def.icon));
        b->setToolTip(QString::fromLatin1(def.name));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        b->setFocusPolicy(Qt::NoFocus);
        // n is captured by value, as the loop variable is gone by the time of a click.
        connect(b, &QToolButton::clicked, this, [this, n] { press(Numbered(n)); });
        layout->addWidget(b);
        buttons_.push_back(b);
    }
}

std::optional<MediaCommand> MediaBar::commandOf(BarButton button)
{
    const int n = NumberOf(button);
    // None is 0 and would index row -1; values past the last button are turned away too.
    if (n < 1 || n > ButtonCount)
        return std::nullopt;
    return Buttons[n - 1].command;
}

QStringList MediaBar::buttonNames()
{
    QStringList names;
    for (const ButtonDef& def : Buttons)
        names << QString::fromLatin1(def.name);
    return names;
}

BarButton MediaBar::buttonNamed(const QString& name)
{
    for (int n = 1; n <= ButtonCount; ++n)
        if (name == QLatin1String(Buttons[n - 1].name))
            return Numbered(n);
    return BarButton::None;
}

QAbstractButton* MediaBar::button(BarButton which) const
{
    const int n = NumberOf(which);
    return n >= 1 && n <= ButtonCount ? buttons_[size_t(n - 1)] : nullptr;
}

QAbstractButton* MediaBar::button(const QString& name) const
{
    return button(buttonNamed(name));
}

bool MediaBar::clickByName(const QString& name)
{
    QAbstractButton* b = button(name);
    // click() does nothing on a disabled button, so without this test the result would be true for
    // a click that never happened.
    if (!b || !b->isEnabled())
        return false;
    b->click();
    return true;
}

QStringList MediaBar::enabledButtons() const
{
    QStringList names;
    for (int n = 1; n <= ButtonCount; ++n)
        if (buttons_[size_t(n - 1)]->isEnabled())
            names << QString::fromLatin1(Buttons[n - 1].name);
    return names;
}

void MediaBar::press(BarButton which)
{
    // The notification comes first; its handler may close the player or delete this bar.
    QPointer<MediaBar> self(this);
    // Copied before the signal, because player_ cannot be read once a handler has deleted the bar.
    QPointer<MediaPlayer> player(player_);
    emit buttonClicked(which);
    // commandOf is static, so this call works even when the bar is gone.
    const std::optional<MediaCommand> command = commandOf(which);
    if (self && player && command)
        player->command(*command);
}

} // namespace ombrix
