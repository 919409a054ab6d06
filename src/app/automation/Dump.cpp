/*
 * Builds the JSON that the script's dump command puts in the event log. DumpFields lists the
 * loaded windows, the top window's controls and the focused control, then places the result of
 * StateJson under one key. Small helpers turn screen ids, number arrays and fixed-length records
 * into JSON values, so StateJson can stay a flat run of key and member. A reader of the log finds
 * values by these keys, so renaming one changes the output format.
 */
#include "app/automation/Dump.h"

#include "app/Controls.h"
#include "app/Screens.h"
#include "app/Shell.h"
#include "app/SoundCue.h"
#include "app/Window.h"

#include <QJsonArray>

namespace ombrix {

namespace {

// No screen becomes a JSON null, not a string, so a reader cannot take it for a screen's name.
QJsonValue screenValue(ScreenId id)
{
    return id == ScreenId::None ? QJsonValue(QJsonValue::Null) : QJsonValue(ScreenName(id));
}

// The cast gives QJsonValue one integer type to take, whatever T is. All N elements are written,
// used or not, so a list needs its count beside it: SelectionList is read together with
// SelectionCount.
template <class T, std::size_t N> QJsonArray numbers(const std::array<T, N>& a)
{
    QJsonArray out;
    for (const T& v : a)
        out.append(static_cast<qint64>(v));
    return out;
}

// Record must offer RecordLength and text(). The line end takes the last two positions: a record
// of length 100 would give its first 98.
template <class Record> QString recordText(const Record& r)
{
    // The whole record but its line end, decoded.
    return r.text({0, Record::RecordLength - 2});
}

// Stops at the count or at the end of the table, whichever comes first. A count of 3 gives slots 0
// to 2; zero or a negative count gives an empty array.
QJsonArray table(const IndexTable& t, qint16 count)
{
    QJsonArray out;
    for (int i = 0; i < count && i < static_cast<int>(t.size()); ++i)
        out.append(recordText(t[i]));
    return out;
}

} // namespace

// A QJsonObject keeps its keys sorted, so the order of these assignments does not show in the
// output, and a key used twice would keep the later value alone.
QJsonObject StateJson(const AppState& s)
{
    QJsonObject o;
    o[QStringLiteral("DataRoot")] = s.DataRoot;
    o[QStringLiteral("CdDrive")] = s.CdDrive;
    o[QStringLiteral("NarrationName")] = s.NarrationName;
    o[QStringLiteral("MusicName")] = s.MusicName;
    o[QStringLiteral("OrderReturnScreen")] = screenValue(s.OrderReturnScreen);
    o[QStringLiteral("MenuVisits")] = s.MenuVisits;
    o[QStringLiteral("BrowseTable")] = table(s.BrowseTable, s.BrowseCount);
    o[QStringLiteral("BrowseCount")] = s.BrowseCount;
    o[QStringLiteral("OrderTable")] = table(s.OrderTable, s.OrderCount);
    o[QStringLiteral("OrderCount")] = s.OrderCount;
    o[QStringLiteral("LoadedTitle")] = recordText(s.LoadedTitle);
    o[QStringLiteral("SelectionList")] = numbers(s.SelectionList);
    o[QStringLiteral("SelectionCount")] = s.SelectionCount;
    o[QStringLiteral("CurrentTitle")] = s.CurrentTitle;
    o[QStringLiteral("PageIndex")] = s.PageIndex;
    o[QStringLiteral("PageCount")] = s.PageCount;
    o[QStringLiteral("HeaderPicture")] = s.HeaderPicture;
    o[QStringLiteral("ListMarkY")] = s.ListMarkY;
    o[QStringLiteral("ListMarkTop")] = s.ListMarkTop;
    o[QStringLiteral("ListMarkScroll")] = s.ListMarkScroll;
    o[QStringLiteral("ListMarkIndex")] = s.ListMarkIndex;
    o[QStringLiteral("CameBack")] = s.CameBack;
    o[QStringLiteral("UserType")] = s.UserType;
    o[QStringLiteral("QuestionIndex")] = s.QuestionIndex;
    o[QStringLiteral("QuizAnswers")] = numbers(s.QuizAnswers);
    o[QStringLiteral("QuizScore")] = s.QuizScore;
    o[QStringLiteral("ReturnScreen")] = screenValue(s.ReturnScreen);
    o[QStringLiteral("MediaEntry")] = s.MediaEntry;
    o[QStringLiteral("VideoFile")] = s.VideoFile;
    o[QStringLiteral("MediaCaller")] = s.MediaCaller;
    o[QStringLiteral("ActiveDemoKind")] = s.ActiveDemoKind;
    o[QStringLiteral("DemoProgram")] = s.DemoProgram;
    o[QStringLiteral("DemoReturnScreen")] = screenValue(s.DemoReturnScreen);
    o[QStringLiteral("LaunchedProcessId")] = s.LaunchedProcessId;
    o[QStringLiteral("LaunchedProcess")] = s.LaunchedProcess;
    // The cast settles which QJsonValue constructor is meant, whatever integer type the member
    // has.
    o[QStringLiteral("LaunchedExitStatus")] = static_cast<qint64>(s.LaunchedExitStatus);
    o[QStringLiteral("OrderMethod")] = s.OrderMethod;

    const OrderState& c = s.OrderState;
    // Copied by hand, since numbers() casts its elements to integers and these are strings.
    QJsonArray names;
    for (const QString& n : c.CartNames)
        names.append(n);
    o[QStringLiteral("CartNames")] = names;
    o[QStringLiteral("CartIndexes")] = numbers(c.CartIndexes);
    o[QStringLiteral("CartAmounts")] = numbers(c.CartAmounts);
    o[QStringLiteral("CartCount")] = c.CartCount;
    o[QStringLiteral("CustomerName")] = c.CustomerName;
    o[QStringLiteral("AddressLine1")] = c.AddressLine1;
    o[QStringLiteral("AddressLine2")] = c.AddressLine2;
    o[QStringLiteral("Telephone")] = c.Telephone;
    o[QStringLiteral("PaymentMethod")] = c.PaymentMethod;
    o[QStringLiteral("PostalCode")] = c.PostalCode;
    o[QStringLiteral("Instalments")] = c.Instalments;
    // The dump goes into the event log, so the number passes through MaskSecret and is not written
    // in full.
    o[QStringLiteral("CardNumber")] = MaskSecret(c.CardNumber);
    o[QStringLiteral("CardExpiry")] = c.CardExpiry;
    o[QStringLiteral("CardKind")] = c.CardKind;
    o[QStringLiteral("PrintMode")] = c.PrintMode;
    return o;
}

// top may be null: controls is then an empty array and focus a null. The name comes separately
// because what lies on top need not be a Window.
EventFields DumpFields(Shell& shell, Window* top, const QString& topName)
{
    QJsonArray screens;
    for (Window* w : shell.screens().loaded())
        screens.append(QJsonObject{{QStringLiteral("name"), w->screenName()},
                                   {QStringLiteral("visible"), w->isVisible()},
                                   {QStringLiteral("enabled"), w->isEnabled()}});
    // The sound window gets an entry of its own after the loaded screens. Its name and flags are
    // fixed values, not read from the window.
    if (shell.soundWindow())
        screens.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("NA")},
                                   {QStringLiteral("visible"), false},
                                   {QStringLiteral("enabled"), true}});
    QJsonArray controls;
    if (top)
        for (const auto& c : top->controls())
            controls.append(c->describe());
    // The control that keys go to, if it is one of the top window's.
    const Control* focus = top ? top->keyboardControl() : nullptr;
    return {{QStringLiteral("top"),
             topName.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(topName)},
            {QStringLiteral("focus"),
             focus ? QJsonValue(focus->fullName()) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("screens"), screens},
            {QStringLiteral("controls"), controls},
            {QStringLiteral("state"), StateJson(shell.state)}};
}

} // namespace ombrix
