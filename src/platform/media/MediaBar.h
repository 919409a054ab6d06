#pragma once

#include <QString>
#include <QWidget>

#include <vector>

class QAbstractButton;

namespace ombrix {

class MediaPlayer;

// The button bar of a video player, for any MediaPlayer. Each button first raises
// buttonClicked with its number (1-based, left to right), then runs its own command on the
// player. Buttons, left to right:
//   1 eject (no command), 2 play ("Play"), 3 pause ("stop"), 4 stop ("stop"),
//   5 step, 6 back, 7 next (no command: the player has no seeking), 8 rewind ("Prev").
// The owner places it with move/resize (left and width follow the video area).
class MediaBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int ButtonCount = 8;

    explicit MediaBar(MediaPlayer* player, QWidget* parent = nullptr);

    // The command a button runs after its notification, "" for none.
    static QString commandOf(int button);
    QAbstractButton* button(int number) const;

signals:
    void buttonClicked(int number);

private:
    void press(int number);

    MediaPlayer* player_;
    std::vector<QAbstractButton*> buttons_;
};

} // namespace ombrix
