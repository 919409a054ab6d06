#pragma once

#include "platform/MediaPlayer.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

class QAbstractButton;

namespace ombrix {

// The buttons of a video player's bar, left to right, numbered from 1 as the bar counts
// them; automation calls them by these names.
enum class BarButton {
    None = 0,
    Eject, // no command
    Play,  // Play
    Pause, // Stop: the player holds its position
    Stop,  // Stop
    Step,  // no command
    Back,  // no command
    Next,  // no command: the player has no seeking
    Prev,  // Prev: back to the start
};

// The button bar of a video player, for any MediaPlayer. Each button first raises
// buttonClicked, then runs its own command on the player.
// The owner places it with move/resize (left and width follow the video area).
class MediaBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int ButtonCount = 8;

    explicit MediaBar(MediaPlayer* player, QWidget* parent = nullptr);

    // The command a button runs after its notification; nothing for none.
    static std::optional<MediaCommand> commandOf(BarButton button);
    // The buttons' names, left to right: "Eject", "Play", "Pause", "Stop", "Step", "Back",
    // "Next", "Prev". A button's widget carries its name as its object name.
    static QStringList buttonNames();
    // The button of that name (exact spelling), None for none.
    static BarButton buttonNamed(const QString& name);

    QAbstractButton* button(BarButton which) const;
    QAbstractButton* button(const QString& name) const;

    // Clicks the button of that name as a user would (notification first, then its
    // command). False when there is no such button or it cannot be clicked now (disabled,
    // also when the bar or its window is).
    bool clickByName(const QString& name);
    // The names of the buttons that would take a click now, left to right.
    QStringList enabledButtons() const;

signals:
    void buttonClicked(ombrix::BarButton which);

private:
    void press(BarButton which);

    MediaPlayer* player_;
    std::vector<QAbstractButton*> buttons_;
};

} // namespace ombrix
