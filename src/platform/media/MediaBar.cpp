#include "platform/media/MediaBar.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QStyle>
#include <QToolButton>

namespace ombrix {

namespace {

struct ButtonDef {
    QStyle::StandardPixmap icon;
    const char* name;
    std::optional<MediaCommand> command;
};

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
        connect(b, &QToolButton::clicked, this, [this, n] { press(n); });
        layout->addWidget(b);
        buttons_.push_back(b);
    }
}

std::optional<MediaCommand> MediaBar::commandOf(int button)
{
    if (button < 1 || button > ButtonCount)
        return std::nullopt;
    return Buttons[button - 1].command;
}

QStringList MediaBar::buttonNames()
{
    QStringList names;
    for (const ButtonDef& def : Buttons)
        names << QString::fromLatin1(def.name);
    return names;
}

int MediaBar::buttonNumber(const QString& name)
{
    for (int n = 1; n <= ButtonCount; ++n)
        if (name == QLatin1String(Buttons[n - 1].name))
            return n;
    return 0;
}

QAbstractButton* MediaBar::button(int number) const
{
    return number >= 1 && number <= ButtonCount ? buttons_[size_t(number - 1)] : nullptr;
}

QAbstractButton* MediaBar::button(const QString& name) const
{
    return button(buttonNumber(name));
}

bool MediaBar::clickByName(const QString& name)
{
    QAbstractButton* b = button(name);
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

void MediaBar::press(int number)
{
    // The notification comes first; its handler may close the player or delete this bar.
    QPointer<MediaBar> self(this);
    QPointer<MediaPlayer> player(player_);
    emit buttonClicked(number);
    const std::optional<MediaCommand> command = commandOf(number);
    if (self && player && command)
        player->command(*command);
}

} // namespace ombrix
