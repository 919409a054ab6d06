#pragma once

#include <QObject>

namespace ombrix {

class Shell;
class MediaPlayer;
class Timer;

// The hidden sound window: the click player MM1, the narration and music player MM2, MM3
// (opened on "se1.wav" and kept open), and the 500 ms timer that starts the music once a
// narration has ended and restarts it each time it ends.
class NA : public QObject {
    Q_OBJECT
public:
    explicit NA(Shell& shell);
    ~NA() override;

    // Loaded: MM1 and MM3 opened on their files. Unloaded: every player stopped and closed,
    // the music timer off. Each is done once, however often it is asked for.
    void load();
    void unload();
    bool loaded() const { return loaded_; }

    MediaPlayer* MM1() const { return mm1_; }
    MediaPlayer* MM2() const { return mm2_; }
    MediaPlayer* MM3() const { return mm3_; }
    Timer* Timer2() const { return timer2_; }

    // The sound cue of one mode (1 to 3; mode 0 needs no sound window).
    void cue(int mode);
    // The narration (or music) named, which the coming mode 3 starts, opens in the background
    // meanwhile; only where the narration player has nothing open.
    void prepareNarration(const QString& baseName);
    // Alt+F4: every player stops at once.
    void stopAll();

private:
    void tick();
    QString wavePath(const QString& baseName) const;

    Shell& shell_;
    MediaPlayer* mm1_;
    MediaPlayer* mm2_;
    MediaPlayer* mm3_;
    Timer* timer2_;
    bool loaded_ = false;
};

// One routine for every sound of the catalogue:
//   0  start click through the simple sound call (the launcher, before NA exists)
//   1  click: music and narration stop, "pi.wav" plays to its end
//   2  the music timer off
//   3  narration NarrationName, then music MusicName after it
void SoundCue(Shell& shell, int mode);
// NA::prepareNarration, where there is a sound window.
void PrepareNarration(Shell& shell, const QString& baseName);

} // namespace ombrix
