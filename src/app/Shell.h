#pragma once

#include "app/AppState.h"
#include "app/EventLog.h"
#include "app/ScreenId.h"
#include "platform/FileBytes.h"

#include <QKeySequence>
#include <QObject>
#include <QPoint>

#include <functional>
#include <memory>
#include <optional>

namespace ombrix {

class Clock;
class MediaBackend;
class DiscFiles;
class Dialogs;
class Processes;
class Printer;
class Screens;
class NA;
class EventLog;
class SimpleSound;

// Choices made on the command line that screens and the print run read.
struct RunOptions {
    bool windowed = false;    // a window of the canvas size instead of the full display
    QString configFile;       // --config: vendor settings file; empty = the user's default
    bool kiosk = false;       // visitors cannot end the catalogue: the end starts over
    int idleResetMinutes = 0; // start over after so long without input; 0: never
    QKeySequence quitKey;     // in kiosk mode, the one combination that ends the catalogue
    bool pixelExact = false;  // each screen's canvas drawn at 1x and enlarged as a whole
};

// Everything a screen reaches: the shared state and the platform seams, chosen once at
// start-up. Screens get it by reference and never talk to the machine directly.
class Shell : public QObject {
    Q_OBJECT
public:
    struct Seams {
        Clock* clock = nullptr;
        MediaBackend* media = nullptr;
        DiscFiles* disc = nullptr;
        Dialogs* dialogs = nullptr;
        Processes* processes = nullptr;
        Printer* printer = nullptr; // the default printer, a PDF file, or a test's recorder
    };

    explicit Shell(const Seams& seams, RunOptions options = {}, QObject* parent = nullptr);
    ~Shell() override;

    AppState state;

    Clock& clock() const { return *seams_.clock; }
    MediaBackend& media() const { return *seams_.media; }
    DiscFiles& disc() const { return *seams_.disc; }
    Dialogs& dialogs() const { return *seams_.dialogs; }
    Processes& processes() const { return *seams_.processes; }
    Printer& printer() const { return *seams_.printer; }
    Screens& screens() const { return *screens_; }
    const RunOptions& options() const { return options_; }

    // In a window of the canvas size (--window) or on the whole display; Alt+Enter switches
    // every loaded screen between the two.
    bool windowed() const { return windowed_; }
    void toggleWindowed();

    // The hidden sound window; null before START and after Alt+F4.
    NA* soundWindow() const;
    void loadSoundWindow();
    void unloadSoundWindow();

    // DataRoot + dir + name, e.g. contentPath("\\parts\\menu\\", "menu_b1.bmp").
    QString contentPath(const QString& dir, const QString& name) const;
    // The real file behind a content path; empty when it is missing or outside the disc.
    QString resolve(const QString& path) const;
    // A content path as traces and dumps spell it: relative, forward slashes.
    QString relativeName(const QString& path) const;
    // Reads a file of the disc (see DiscFiles::read). Every read of the catalogue's data
    // comes through here and is traced as a "read" event with what it found, so a check can
    // learn which files a run touches.
    FileBytes read(const QString& path, qint64 offset = 0, qint64 length = -1) const;

    // The simple sound call: stops what it plays, then plays this content path.
    void playSimple(const QString& path);

    // The hourglass over the whole display, and back.
    void setBusy(bool busy);
    bool isBusy() const { return busy_; }

    // In a window (--window): where the user left the catalogue's window, so that every
    // screen comes up in the same place.
    std::optional<QPoint> windowPlace() const { return windowPlace_; }
    void setWindowPlace(QPoint place) { windowPlace_ = place; }

    // For a moment after a window that the user was pressing on went away by itself (the
    // video player at the end of its video), presses on the screens act on nothing: they
    // were meant for what is gone.
    void holdPresses(int ms);
    bool pressesHeld() const;

    // Keyboard use starts with the first navigation key and lasts for the session: from then
    // on the controls take the keyboard's focus and the focused one is lit and ringed.
    bool keyboardMode() const { return keyboardMode_; }
    void startKeyboardMode() { keyboardMode_ = true; }

    // Ends the program with this exit code once control returns to the event loop. The
    // sound window, the simple sound and every loaded window stop and go first.
    void exitProgram(int code);
    // Starts over for the next visitor (the end in kiosk mode, idle reset): every sound and
    // video stops, programs started from the disc end with all they started, the shared
    // state (the cart and every customer field with it) is cleared and the launcher shows.
    // reason is written to the trace ("end" or "idle").
    void startOver(const QString& reason);
    // Makes the launcher; set once at start-up.
    void setLauncher(std::function<bool()> showLauncher)
    {
        showLauncher_ = std::move(showLauncher);
    }

    // Input from the user reached the catalogue (any window): the idle time starts again.
    void noteInput() { emit userInput(); }
    // A video plays (or stopped): while it plays the catalogue is not idle.
    void setVideoPlaying(bool playing);
    bool videoPlaying() const { return videoPlaying_; }

    // Called instead of leaving the event loop, where a harness wants to see the exit.
    void setExitHandler(std::function<void(int)> handler) { exitHandler_ = std::move(handler); }

    void setEventLog(EventLog* log) { log_ = log; }
    EventLog* eventLog() const { return log_; }
    void event(const QString& ev, const EventFields& fields) const;

signals:
    void userInput();

private:
    SimpleSound* simpleSound() const;
    // Stops the sound window and the simple sound and unloads every window.
    void closeEverything();

    Seams seams_;
    RunOptions options_;
    std::unique_ptr<Screens> screens_;
    std::unique_ptr<NA> na_;
    EventLog* log_ = nullptr;
    bool busy_ = false;
    bool exiting_ = false;
    bool startingOver_ = false;
    bool videoPlaying_ = false;
    bool windowed_ = false;
    std::function<bool()> showLauncher_;
    qint64 pressesHeldUntilMs_ = -1;
    bool keyboardMode_ = false;
    std::optional<QPoint> windowPlace_;
    std::function<void(int)> exitHandler_;
};

} // namespace ombrix
