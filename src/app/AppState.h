#pragma once

#include "app/ScreenId.h"
#include "catalog/OrderState.h"
#include "catalog/Records.h"

#include <QString>
#include <QtGlobal>
#include <array>

namespace ombrix {

// The one shared application state, alive for the whole run. Every screen reads and writes
// it; a screen keeps nothing of its own between visits. Members keep the names the rest of
// the system uses for them.
// How the customer orders, as OrderMethod keeps it.
enum class OrderBy : qint16 { Post = 0, Telephone = 1, Fax = 2 };

struct AppState {
    // Disc location: prefixes of content paths and of started programs and videos.
    QString DataRoot;
    QString CdDrive;

    // Sound names for the narration cue (base names under \parts\WAV\).
    QString NarrationName;
    QString MusicName;

    ScreenId OrderReturnScreen = ScreenId::None;
    qint16 MenuVisits = 0;

    // Index tables and the title last read.
    IndexTable BrowseTable{};
    qint16 BrowseCount = 0;
    IndexTable OrderTable{};
    qint16 OrderCount = 0;
    TitleRecord LoadedTitle{};

    // The current selection of titles and its six-title pages.
    SelectionArray SelectionList{};
    qint16 SelectionCount = 0;
    qint16 CurrentTitle = 0;
    qint16 PageIndex = 0;
    qint16 PageCount = 0;
    QString HeaderPicture;

    // The chosen line of the genre list.
    float ListMarkY = 0;
    float ListMarkTop = 0;
    qint16 ListMarkScroll = 0;
    qint16 ListMarkIndex = 0;

    qint16 CameBack = 0;
    qint16 UserType = 0;
    qint16 QuestionIndex = 0;
    std::array<qint16, 6> QuizAnswers{};
    qint16 QuizScore = 0;

    ScreenId ReturnScreen = ScreenId::None;

    // Hand-over to the media and demonstration screens.
    qint16 MediaEntry = 0;
    QString VideoFile;
    QString MediaCaller; // CalledFromMenu or CalledFromTitle
    QString ActiveDemoKind;
    QString DemoProgram;
    ScreenId DemoReturnScreen = ScreenId::None;
    qint32 LaunchedProcessId = 0;
    qint64 LaunchedProcess = 0; // the started process's handle: here its id, 0 when none
    quint32 LaunchedExitStatus = 0;

    qint16 OrderMethod = 0; // an OrderBy
    ombrix::OrderState OrderState;

    static constexpr quint32 StillRunning = 259;

    // Who opened the video screen (MediaCaller): the main menu or a title's page.
    static inline const QString CalledFromMenu = QStringLiteral("MENU");
    static inline const QString CalledFromTitle = QStringLiteral("VIEW1");
};

} // namespace ombrix
