#pragma once

#include "platform/MediaPlayer.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

class QAbstractButton;

namespace ombrix {

// The button bar of a video player, for any MediaPlayer. Each button first raises
// buttonClicked with its number (1-based, left to right), then runs its own command on the
// player. Buttons, left to right, by the names that automation uses for them:
//   1 Eject (no command), 2 Play (Play), 3 Pause (Stop: the player holds its position),
//   4 Stop (Stop), 5 Step, 6 Back, 7 Next (no command: the player has no seeking),
//   8 Prev (Prev: back to the start).
// The owner places it with move/resize (left and width follow the video area).
class MediaBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int ButtonCount = 8;

    explicit MediaBar(MediaPlayer* player, QWidget* parent = nullptr);

    // The command a button runs after its notification; nothing for none.
    static std::optional<MediaCommand> commandOf(int button);
    // The buttons' names, left to right: "Eject", "Play", "Pause", "Stop", "Step", "Back",
    // "Next", "Prev". A button's widget carries its name as its object name.
    static QStringList buttonNames();
    // The number of the button of that name (exact spelling), 0 for none.
    static int buttonNumber(const QString& name);

    QAbstractButton* button(int number) const;
    QAbstractButton* button(const QString& name) const;

    // Clicks the button of that name as a user would (notification first, then its
    // command). False when there is no such button or it cannot be clicked now (disabled,
    // also when the bar or its window is).
    bool clickByName(const QString& name);
    // The names of the buttons that would take a click now, left to right.
    QStringList enabledButtons() const;

signals:
    void buttonClicked(int number);

private:
    void press(int number);

    MediaPlayer* player_;
    std::vector<QAbstractButton*> buttons_;
};

} // namespace ombrix
