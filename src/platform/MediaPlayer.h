#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

class QWidget;

namespace ombrix {

// One media player object driven by string commands: "Open", "Play", "Prev", "stop",
// "close" (case-insensitive). Failures are silent: a player that failed to open stays
// unopened and every later command on it does nothing.
class MediaPlayer : public QObject {
    Q_OBJECT
public:
    static constexpr int ModeStopped = 525;

    explicit MediaPlayer(const QString& name, QObject* parent = nullptr)
        : QObject(parent), name_(name)
    {
    }
    ~MediaPlayer() override = default;

    // The player's name in traces: "MM1", "MM2", "MM3", "AVI".
    QString name() const { return name_; }

    // Full path of the file that the next "Open" opens.
    virtual void setFileName(const QString& path) { fileName_ = path; }
    QString fileName() const { return fileName_; }

    // When on, the next command only returns once it has completed ("Play" returns at the
    // end of the file, with no user input handled meanwhile). Applies to one command.
    void setWait(bool wait) { wait_ = wait; }

    // Settings that callers make and rely on for nothing observable.
    void setNotify(bool notify) { notify_ = notify; }
    void setShareable(bool shareable) { shareable_ = shareable; }

    // Runs one command. Unknown commands are ignored.
    virtual void command(const QString& cmd) = 0;

    // 525 while a file is open and stopped (stopped, or played to its end); any other
    // value while it plays or when no file is open.
    virtual int mode() const = 0;

    // Grows while the file plays; stays below 3 until playback has really begun.
    virtual qint64 position() const = 0;

    // The widget that video is drawn into (centred, at the file's own size). May be null.
    virtual void setVideoWindow(QWidget* window) { videoWindow_ = window; }
    QWidget* videoWindow() const { return videoWindow_; }

    bool isOpen() const { return open_; }

signals:
    // Reported for the trace: op is open, play, stop, close, prev, end or fail; file is the
    // path as the program spelt it.
    void mediaEvent(const QString& player, const QString& op, const QString& file, bool wait);

protected:
    // Takes the wait flag for the command now running and clears it.
    bool takeWait()
    {
        bool w = wait_;
        wait_ = false;
        return w;
    }
    void report(const QString& op, bool wait = false)
    {
        emit mediaEvent(name_, op, fileName_, wait);
    }

    bool open_ = false;

private:
    QString name_;
    QString fileName_;
    QWidget* videoWindow_ = nullptr;
    bool wait_ = false;
    bool notify_ = false;
    bool shareable_ = false;
};

// The simple asynchronous wave-file call used before the sound window exists.
class SimpleSound : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~SimpleSound() override = default;

    // Stops what this call is playing, then plays the file without waiting.
    virtual void play(const QString& path) = 0;
    virtual void stop() = 0;

signals:
    void mediaEvent(const QString& player, const QString& op, const QString& file, bool wait);
};

// Makes the players: the real FFmpeg back end, or virtual players under --virtual-time.
class MediaBackend {
public:
    virtual ~MediaBackend() = default;
    virtual MediaPlayer* createPlayer(const QString& name, QObject* parent) = 0;
    virtual SimpleSound* simpleSound() = 0;
};

} // namespace ombrix
