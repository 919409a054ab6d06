#pragma once

#include "app/Screen.h"

namespace ombrix {

class MediaPlayer;
class Timer;

// The video player: one video of the disc in a frame on the canvas with the player's button
// bar under it. The canvas stays out of sight until the video has really started. Any key,
// or the return area of the picture, closes the player and shows the screen that started
// it (the main menu or the title page); the player also closes by itself once the video has
// played to its end.
class AVI : public Screen {
    Q_OBJECT
public:
    explicit AVI(Shell& shell);

    // Stops and closes the video and returns to the caller.
    void EndProc();

    // The width of the video area for a file: narrower for a name ending in "avi".
    static int VideoWidthFor(const QString& videoFile);

    static constexpr double HiddenTop = 1210; // below the canvas
    static constexpr int StartCheckMs = 100;
    static constexpr int EndCheckMs = 1000;
    static constexpr qint64 StartedPosition = 3;

    MediaPlayer* player() const { return player_; }
    Timer* Timer1() const { return timer1_; }
    Timer* Timer2() const { return timer2_; }

protected:
    void loadRoutine() override;
    bool keyPreview(int key, Qt::KeyboardModifiers modifiers) override;
    bool closeRequested() override;
    // Unloaded with its video still open (the program ending): the video stops and closes.
    void hideEvent(QHideEvent* event) override;

private:
    void startCheck();
    void endCheck();
    void barButton(BarButton which);
    void moveCanvas(double top);
    void placeVideo(double left, double width);
    void closePlayer();

    PictureHandle Picture1; // the video area
    BarHandle MMControl2;   // the player's button bar
    ImageHandle Image1;     // the return area over the picture's return button
    MediaPlayer* player_;
    Timer* timer1_;
    Timer* timer2_;
    double SavedTop = 0;
    bool playedToEnd_ = false;
    bool ending_ = false;
};

} // namespace ombrix
