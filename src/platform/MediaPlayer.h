#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

#include <optional>

class QWidget;

namespace ombrix {

// What a media player can be told to do.
enum class MediaCommand { Open, Play, Prev, Stop, Close };

// The command a name stands for, as names arrive from outside the program (a script, a
// setting): case-insensitive, surrounding blanks ignored ("Play", "play", " STOP "). Nothing
// for an unknown name.
std::optional<MediaCommand> ParseMediaCommand(const QString& name);
// The name a command is written with: "Open", "Play", "Prev", "stop", "close".
QString MediaCommandName(MediaCommand command);

// Anything that plays media under a name ("MM1" .. "MM3", "AVI", "simple") and reports
// what it does, so that one place can put it into the trace.
class MediaSource : public QObject {
    Q_OBJECT
public:
    explicit MediaSource(const QString& name, QObject* parent = nullptr)
        : QObject(parent), name_(name)
    {
    }
    ~MediaSource() override = default;

    QString name() const { return name_; }

signals:
    // op is open, play, stop, close, prev, end or fail; file is the path as the program
    // spelt it.
    void mediaEvent(const QString& player, const QString& op, const QString& file, bool wait);
    // A request the player could not make sense of, such as a command name it does not know.
    void mediaError(const QString& player, const QString& text);

protected:
    void report(const QString& op, const QString& file, bool wait)
    {
        emit mediaEvent(name_, op, file, wait);
    }

private:
    QString name_;
};

// One media player object, driven by MediaCommand. Failures are silent towards the caller
// (they are reported as "fail" for the trace): a player that failed to open stays unopened,
// and every later command on it does nothing until an Open succeeds.
//
// Open on a player that already has a file open is refused: the open file stays open and
// goes on as it was (playing or stopped), the refusal is reported as "fail" with the name
// that was asked for, and the name set for it waits for the next Open. A player takes a new
// file only through Close and Open, so no Open ever cuts short a sound that is playing.
class MediaPlayer : public MediaSource {
    Q_OBJECT
public:
    static constexpr int ModeStopped = 525;

    explicit MediaPlayer(const QString& name, QObject* parent = nullptr) : MediaSource(name, parent)
    {
    }
    ~MediaPlayer() override = default;

    // The file that the next Open opens, and the name reports give it: the path as the
    // program spelt it (the file itself when spelt is empty).
    void setFileName(const QString& file, const QString& spelt = QString())
    {
        fileName_ = file;
        speltName_ = spelt.isEmpty() ? file : spelt;
    }
    QString fileName() const { return fileName_; }
    QString speltName() const { return speltName_; }

    // When on, the next command only returns once it has completed (Play returns at the end
    // of the file, with no user input handled meanwhile). Applies to one command.
    void setWait(bool wait) { wait_ = wait; }

    // Settings that callers make and rely on for nothing observable.
    void setNotify(bool notify) { notify_ = notify; }
    void setShareable(bool shareable) { shareable_ = shareable; }

    // Runs one command: the back end's step for it, told whether to wait for it to complete.
    void command(MediaCommand command);
    // Runs a command given by name (ParseMediaCommand). An unknown name changes nothing and
    // is reported as a mediaError. Returns whether the name was known.
    bool commandByName(const QString& name);

    // 525 while a file is open and stopped (stopped, or played to its end); any other
    // value while it plays or when no file is open.
    virtual int mode() const = 0;

    // Grows while the file plays; stays below 3 until playback has really begun.
    virtual qint64 position() const = 0;

    // The widget that video is drawn into (centred, at the file's own size). May be null.
    virtual void setVideoWindow(QWidget* window) { videoWindow_ = window; }
    QWidget* videoWindow() const { return videoWindow_; }

    bool isOpen() const { return open_; }

    // The file named for the next Open, into the video window set now, starts opening in the
    // background, so that the Open waits less. Nothing is reported or changes until that
    // Open, which reports as ever; an Open of another file opens that one instead.
    virtual void prepareOpen() {}

protected:
    // The back end's step for each command; wait: return only once it has completed.
    virtual void open(bool wait) = 0;
    virtual void play(bool wait) = 0;
    virtual void prev(bool wait) = 0;
    virtual void stop(bool wait) = 0;
    virtual void close(bool wait) = 0;

    // Takes the wait flag for the command now running and clears it.
    bool takeWait()
    {
        bool w = wait_;
        wait_ = false;
        return w;
    }
    // Reports an event of the open file (named as it was when it opened).
    void report(const QString& op, bool wait = false)
    {
        MediaSource::report(op, openedName_, wait);
    }
    // Reports a failed Open of the file that was asked for.
    void reportFail(bool wait) { MediaSource::report(QStringLiteral("fail"), speltName_, wait); }
    // The file set for Open is now open.
    void markOpened()
    {
        open_ = true;
        openedName_ = speltName_;
    }

    bool open_ = false;

private:
    QString fileName_;
    QString speltName_;
    QString openedName_;
    QWidget* videoWindow_ = nullptr;
    bool wait_ = false;
    bool notify_ = false;
    bool shareable_ = false;
};

// The simple asynchronous wave-file call used before the sound window exists ("simple" in
// traces).
class SimpleSound : public MediaSource {
    Q_OBJECT
public:
    explicit SimpleSound(QObject* parent = nullptr) : MediaSource(QStringLiteral("simple"), parent)
    {
    }
    ~SimpleSound() override = default;

    // Stops what this call is playing, then plays the file without waiting. Reports name it
    // spelt (the file itself when spelt is empty).
    virtual void play(const QString& file, const QString& spelt = QString()) = 0;
    virtual void stop() = 0;
};

// Makes the players: the real FFmpeg back end, or virtual players under --virtual-time.
class MediaBackend {
public:
    virtual ~MediaBackend() = default;
    virtual MediaPlayer* createPlayer(const QString& name, QObject* parent) = 0;
    virtual SimpleSound* simpleSound() = 0;
    // A video may be opened soon (its screen is a click away): whatever its first open would
    // load is loaded now, in the background, so that the video's screen comes up as fast as
    // ever. What a user never comes near is never loaded.
    virtual void prepareVideo() {}
};

} // namespace ombrix
