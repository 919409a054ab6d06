// Key, change and lost-focus handlers of a control table, and the script's type and choose,
// which must reach them through the same input a user gives.
#include "support/Harness.h"
#include "app/automation/SyntheticInput.h"

#include "app/PlayerTrace.h"
#include "app/Screen.h"
#include "app/automation/Script.h"
#include "app/automation/ScriptRunner.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QRegularExpressionValidator>
#include <gtest/gtest.h>

using namespace ombrix;
using namespace ombrix::test;
using namespace ombrix::input;

namespace {

// What the form's handlers saw. It outlives the form, which the end of a script unloads.
struct Seen {
    QList<int> barButtons;
    QList<int> keys;
    int changes = 0;
    QStringList lost;
    QStringList chosen;
    QString number;
    QString name;
    int comboIndex = -1;
};

// A small entry form: a number box with a validator and a maximum length, a free text box,
// a choice-only drop-down and a player's bar, each reporting what its handlers saw.
class Form : public Screen {
public:
    Form(Shell& shell, Seen& seen) : Screen(shell, ScreenId::HANBAI6P)
    {

        Number = declare(TextRow({"Text1", 0}, {10, 10, 200, 20})
                             .onKey([&seen](int key, Qt::KeyboardModifiers) {
                                 seen.keys << key;
                                 return key == Qt::Key_Exclam; // the form swallows "!"
                             })
                             .onChange([this, &seen] {
                                 seen.changes++;
                                 seen.number = Number->text();
                             })
                             .onLostFocus([this, &seen] { seen.lost << Number->text(); }));
        Name = declare(TextRow({"Text1", 1}, {10, 40, 200, 20}).onLostFocus([this, &seen] {
            seen.name = Name->text();
            seen.lost << Name->text();
        }));
        Combo1 = declare(ComboRow("Combo1", {10, 70, 200, 20}).onChange([this, &seen] {
            seen.chosen << Combo1->currentText();
            seen.comboIndex = Combo1->currentIndex();
        }));
        MMControl2 = declare(BarRow("MMControl2", {142, 320, 360, 30}).onBarButton([&seen](BarButton b) {
            seen.barButtons << int(b);
        }));
        player = shell.media().createPlayer(QStringLiteral("AVI"), this);
        WirePlayerToTrace(shell, *player);
        MMControl2->attach(player);
        Number->setMaxLength(4);
        Number->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
        Combo1->addItems(
            {QStringLiteral("現金"), QStringLiteral("カード"), QStringLiteral("振込")});
        Combo1->setEditable(false);
        Combo1->setCurrentIndex(-1);
        seen.chosen.clear();
    }

    TextHandle Number;
    TextHandle Name;
    ComboHandle Combo1;
    BarHandle MMControl2;
    MediaPlayer* player = nullptr;

protected:
    void loadRoutine() override
    {
        showScreen();
        setScreenEnabled(true);
    }
};

class InputHandlers : public ::testing::Test {
protected:
    void SetUp() override
    {
        disc.menuSet();
        h = std::make_unique<Harness>(disc);
        h->shell->screens().addFactory(ScreenId::HANBAI6P,
                                       [this](Shell& s) { return new Form(s, seen); });
        form = dynamic_cast<Form*>(h->shell->screens().load(ScreenId::HANBAI6P));
        ASSERT_NE(form, nullptr);
    }
    // Runs a script against the loaded form until it ends; its exit code.
    int run(const QString& text)
    {
        ScriptRunner runner(Script::parse(text), &h->clock);
        runner.start(*h->shell);
        QElapsedTimer t;
        t.start();
        while (!h->exitCode && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return h->exitCode.value_or(-1);
    }
    QStringList errors() const
    {
        QStringList out;
        for (const QJsonObject& e : h->log.events)
            if (e[QStringLiteral("ev")] == QStringLiteral("error"))
                out << e[QStringLiteral("text")].toString();
        return out;
    }
    TestDisc disc;
    Seen seen;
    std::unique_ptr<Harness> h;
    Form* form = nullptr;
};

} // namespace

TEST_F(InputHandlers, TypeGoesThroughKeysValidatorsAndLostFocus)
{
    ASSERT_EQ(run(QStringLiteral("type Text1(0) 1a2!34567\n")), 0)
        << errors().join('\n').toStdString();
    // The validator refused the letter, the key handler took "!", the maximum length
    // stopped the rest; the lost-focus handler saw the result.
    EXPECT_EQ(seen.number, QStringLiteral("1234"));
    EXPECT_EQ(seen.lost, QStringList{QStringLiteral("1234")});
    EXPECT_TRUE(seen.keys.contains(Qt::Key_A));
    EXPECT_TRUE(seen.keys.contains(Qt::Key_Exclam));
    EXPECT_EQ(seen.changes, 4);
}

TEST_F(InputHandlers, JapaneseComesInAsAnInputMethodCommit)
{
    ASSERT_EQ(run(QStringLiteral("type Text1(1) Yamada 山田 太郎 #1\n")), 0)
        << errors().join('\n').toStdString();
    EXPECT_EQ(seen.name, QStringLiteral("Yamada 山田 太郎 #1"));
    EXPECT_EQ(seen.lost, QStringList{QStringLiteral("Yamada 山田 太郎 #1")});
    // Typing into one box reaches no other box's key handler.
    EXPECT_TRUE(seen.keys.isEmpty());
}

TEST_F(InputHandlers, ChooseGoesThroughTheDropDown)
{
    ASSERT_EQ(run(QStringLiteral("choose Combo1 カード\n")), 0)
        << errors().join('\n').toStdString();
    EXPECT_EQ(seen.comboIndex, 1);
    EXPECT_EQ(seen.chosen, QStringList{QStringLiteral("カード")});
}

TEST_F(InputHandlers, APlayersBarIsAControlThatScriptsClickByButton)
{
    disc.wave(QStringLiteral("mpeg/clip.wav"), 2000);
    SetPlayerFile(*h->shell, *form->player, disc.root() + QStringLiteral("\\mpeg\\clip.wav"));
    form->player->command(MediaCommand::Open);
    ASSERT_EQ(run(QStringLiteral("dump\nclick MMControl2.Play\n")), 0)
        << errors().join('\n').toStdString();
    // The notification came first, then the button's own command.
    EXPECT_EQ(seen.barButtons, QList<int>{2});
    EXPECT_TRUE(h->log.lines(QStringLiteral("media")).contains("AVI play mpeg/clip.wav"));
    QJsonObject bar;
    for (const QJsonObject& e : h->log.events)
        if (e[QStringLiteral("ev")] == QStringLiteral("dump"))
            for (const QJsonValue c : e[QStringLiteral("controls")].toArray())
                if (c[QStringLiteral("name")] == QStringLiteral("MMControl2"))
                    bar = c.toObject();
    EXPECT_EQ(bar[QStringLiteral("kind")], QStringLiteral("bar"));
    EXPECT_EQ(bar[QStringLiteral("buttons")].toArray().size(), 8);
    EXPECT_TRUE(bar[QStringLiteral("buttons")].toArray().contains(QStringLiteral("Prev")));
}

TEST_F(InputHandlers, BadTargetsAreScriptErrors)
{
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"type Text9 abc\n", "no control Text9"},
        {"type Combo1 abc\n", "not a text box"},
        {"choose Combo1 小切手\n", "has no item"},
        {"choose Text1(0) 1\n", "not a drop-down"},
        {"click MMControl2.Rewind\n", "has no button Rewind"},
        {"click Combo1.Play\n", "has no button Play"},
    };
    for (const auto& c : cases) {
        // A program ends once: each script runs on a fresh one.
        h.reset();
        seen = Seen{};
        SetUp();
        EXPECT_EQ(run(QString::fromUtf8(c.script)), 3) << c.script;
        ASSERT_EQ(errors().size(), 1) << c.script;
        EXPECT_TRUE(errors()[0].contains(QString::fromUtf8(c.error))) << errors()[0].toStdString();
    }
}

TEST_F(InputHandlers, NoHandlerRunsOnceTheWindowIsUnloading)
{
    form->Number->setFocus();
    form->Number->setText(QStringLiteral("12"));
    const int changes = seen.changes;
    h->shell->screens().unload(form);
    // Hiding it took the focus away and the text may still change: nobody listens.
    form->Number->clearFocus();
    form->Number->setText(QStringLiteral("99"));
    EXPECT_TRUE(seen.lost.isEmpty());
    EXPECT_EQ(seen.changes, changes);
}

TEST_F(InputHandlers, ACloseRequestIsIgnoredWhereNoScreenAnswersIt)
{
    QCloseEvent e;
    QApplication::sendEvent(form, &e);
    EXPECT_FALSE(e.isAccepted());
    EXPECT_EQ(h->shell->screens().find(ScreenId::HANBAI6P), form);
    EXPECT_EQ(h->shell->screens().find(ScreenId::ENDing), nullptr);
}
