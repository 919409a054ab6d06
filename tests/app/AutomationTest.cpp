// The pieces of automation that need no running program: script lines, trace lines, state.
#include "app/AppState.h"
#include "app/TraceLog.h"
#include "app/automation/Dump.h"
#include "app/automation/Script.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ombrix;

// Covers what the parser drops and what it keeps: whole-line comments and blank lines yield no
// command, yet they still count towards the line numbers.
TEST(Script, ParsesCommandsCommentsAndFreeText)
{
    const Script s = Script::parse(QStringLiteral("# a comment\n"
                                                  "\n"
                                                  "  click Image3(0) right   # why\r\n"
                                                  "type Text1(0) 東京都 #3-5\n"
                                                  "wait 500\n"));
    ASSERT_EQ(s.commands.size(), 3u);
    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_EQ(s.commands[0].verb, QStringLiteral("click"));
    // The run of spaces, the trailing comment and the carriage return all stay out of the
    // arguments.
    EXPECT_EQ(s.commands[0].args, (QStringList{"Image3(0)", "right"}));
    // The text of type keeps its "#".
    EXPECT_EQ(s.commands[1].rest, QStringLiteral("Text1(0) 東京都 #3-5"));
    EXPECT_EQ(s.commands[2].args, (QStringList{"500"}));
}

// Compares the raw text, because a parsed QJsonObject would lose the order in which the fields
// were written.
TEST(TraceLog, WritesFieldsInOrderAsUtf8)
{
    // The wall time is written with one decimal, so 31.26 must come out as 31.3.
    const QByteArray line =
        TraceLog::line(1250, 31.26, QStringLiteral("message"),
                       {{QStringLiteral("text"), QStringLiteral("よろしいですか")},
                        {QStringLiteral("icon"), QStringLiteral("question")},
                        {QStringLiteral("answer"), QStringLiteral("ok")}});
    EXPECT_EQ(
        QString::fromUtf8(line),
        QStringLiteral("{\"t\":1250,\"wall\":31.3,\"ev\":\"message\",\"text\":\"よろしいですか\","
                       "\"icon\":\"question\",\"answer\":\"ok\"}"));
    EXPECT_FALSE(QJsonDocument::fromJson(line).isNull());
}

// Every value is written as the JSON writer writes it, whichever way it goes.
TEST(TraceLog, WritesEachValueAsTheJsonWriterDoes)
{
    // All 128 ASCII characters in one string, from NUL up, so each control character, the quote
    // and the backslash pass through the escaping.
    const QString ascii = [] {
        QString s;
        for (char16_t c = 0; c < 0x80; ++c)
            s += QChar(c);
        return s;
    }();
    // Edge cases for a hand-written line: surrogate pairs and lone halves, noncharacters, integers
    // at and beyond 2^53 where a double stops being exact, negative zero, and infinity and NaN,
    // which JSON has no number for.
    const QJsonValue values[] = {
        QStringLiteral("parts/WAV/pi.wav"), QString(), QStringLiteral("見本 花子 ＶＩＳＡ"),
        ascii, QStringLiteral("a \"quoted\" name"), QStringLiteral("D:\\demo\\game.exe"),
        QStringLiteral("tab\there"), QString(QChar(0x1f)),
        QString(QChar(0x7f)), QString(QChar(0x2028)) + QChar(0x2029), QString(QChar(0xfeff)),
        QString(QChar(0xfffe)) + QChar(0xffff), QStringLiteral("𠮷野家 😀"),
        QString(QChar(0xd842)) /* a lone high half */, QString(QChar(0xdfb7)) + QStringLiteral("x"),
        QStringLiteral("x") + QChar(0xd842), true, false, QJsonValue(), QJsonValue(QJsonValue::Undefined),
        0, -1, 307426, QJsonValue(qint64(1) << 53) , QJsonValue(std::numeric_limits<qint64>::max()),
        QJsonValue(std::numeric_limits<qint64>::min()), 0.5, 3.0, -0.0, 1e21, 0.1, 1.0 / 3,
        std::numeric_limits<double>::infinity(), std::nan(""),
        QJsonArray{1, QStringLiteral("a")}, QJsonObject{{QStringLiteral("k"), 2}}};
    for (const QJsonValue& v : values) {
        // A QJsonDocument holds only an array or an object, so the value goes in a one-element
        // array and the brackets are cut off: [true] has 6 bytes, and the 4 from index 1 are true.
        const QByteArray doc = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
        const QByteArray written = doc.mid(1, doc.size() - 2);
        // toString() gives an empty string for a value that is not a string, so 0.5 is expected as
        // {"t":7,"wall":1.0,"ev":"","":0.5}, while a string also tests the escaping of the event
        // name and the key.
        const QByteArray key = QJsonDocument(QJsonArray{v.toString()}).toJson(QJsonDocument::Compact);
        const QByteArray line = TraceLog::line(7, 1.04, v.toString(), {{v.toString(), v}});
        EXPECT_EQ(line, "{\"t\":7,\"wall\":1.0,\"ev\":" + key.mid(1, key.size() - 2) + ',' +
                            key.mid(1, key.size() - 2) + ':' + written + '}')
            << doc.constData();
        EXPECT_FALSE(QJsonDocument::fromJson(line).isNull()) << line.constData();
    }
}

TEST(StateJson, NamesEveryMemberAndHidesTheCardNumber)
{
    AppState s;
    s.OrderState.CardNumber = QStringLiteral("4980123456781234");
    s.ReturnScreen = ScreenId::list1;
    s.SelectionCount = 2;
    const QJsonObject o = StateJson(s);
    // Sixteen digits become twelve stars and the last four digits, so the length still shows.
    EXPECT_EQ(o[QStringLiteral("CardNumber")].toString(), QStringLiteral("************1234"));
    EXPECT_EQ(o[QStringLiteral("ReturnScreen")].toString(), QStringLiteral("list1"));
    // A screen that was not set is written as null. A missing key would read as undefined, for
    // which isNull() is false, so this also proves the key is there.
    EXPECT_TRUE(o[QStringLiteral("OrderReturnScreen")].isNull());
    // The whole table is written, whatever SelectionCount says (2 here).
    EXPECT_EQ(o[QStringLiteral("SelectionList")].toArray().size(), 131);
    EXPECT_EQ(o[QStringLiteral("QuizAnswers")].toArray().size(), 6);
    EXPECT_EQ(o[QStringLiteral("BrowseTable")].toArray().size(), 0);
    EXPECT_EQ(o[QStringLiteral("PaymentMethod")].toString(), QStringLiteral("クレジットカード"));
    const char* members[] = {"DataRoot",          "CdDrive",         "NarrationName",
                             "MusicName",         "MenuVisits",      "BrowseCount",
                             "OrderTable",        "OrderCount",      "LoadedTitle",
                             "CurrentTitle",      "PageIndex",       "PageCount",
                             "HeaderPicture",     "ListMarkY",       "ListMarkTop",
                             "ListMarkScroll",    "ListMarkIndex",   "CameBack",
                             "UserType",          "QuestionIndex",   "QuizScore",
                             "MediaEntry",        "VideoFile",       "MediaCaller",
                             "ActiveDemoKind",    "DemoProgram",     "DemoReturnScreen",
                             "LaunchedProcessId", "LaunchedProcess", "LaunchedExitStatus",
                             "OrderMethod",       "CartNames",       "CartIndexes",
                             "CartAmounts",       "CartCount",       "CustomerName",
                             "AddressLine1",      "AddressLine2",    "Telephone",
                             "PostalCode",        "Instalments",     "CardExpiry",
                             "CardKind",          "PrintMode"};
    // Only presence is checked: contains() is also true for a key whose value is null, so members
    // left at their defaults pass.
    for (const char* m : members)
        EXPECT_TRUE(o.contains(QLatin1String(m))) << m;
}
