#include "platform/media/MediaBar.h"

#include "platform/MediaPlayer.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QStyle>
#include <QToolButton>

namespace ombrix {

namespace {

struct ButtonDef {
    QStyle::StandardPixmap icon;
    const char* tip;
    const char* command;
};

constexpr ButtonDef Buttons[MediaBar::ButtonCount] = {
    {QStyle::SP_TitleBarShadeButton, "Eject", ""},
    {QStyle::SP_MediaPlay, "Play", "Play"},
    {QStyle::SP_MediaPause, "Pause", "stop"},
    {QStyle::SP_MediaStop, "Stop", "stop"},
    {QStyle::SP_MediaSeekForward, "Step", ""},
    {QStyle::SP_MediaSeekBackward, "Back", ""},
    {QStyle::SP_MediaSkipForward, "Next", ""},
    {QStyle::SP_MediaSkipBackward, "Prev", "Prev"},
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
        b->setIcon(style()->standardIcon(def.icon));
        b->setToolTip(QString::fromLatin1(def.tip));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, n] { press(n); });
        layout->addWidget(b);
        buttons_.push_back(b);
    }
}

QString MediaBar::commandOf(int button)
{
    if (button < 1 || button > ButtonCount)
        return {};
    return QString::fromLatin1(Buttons[button - 1].command);
}

QAbstractButton* MediaBar::button(int number) const
{
    return number >= 1 && number <= ButtonCount ? buttons_[size_t(number - 1)] : nullptr;
}

void MediaBar::press(int number)
{
    // The notification comes first; its handler may close the player or delete this bar.
    QPointer<MediaBar> self(this);
    QPointer<MediaPlayer> player(player_);
    emit buttonClicked(number);
    const QString command = commandOf(number);
    if (self && player && !command.isEmpty())
        player->command(command);
}

} // namespace ombrix
