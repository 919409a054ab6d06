// Key, change and lost-focus handlers of a control table, and the script's type and choose,
// which must reach them through the same input a user gives.
#include "support/Harness.h"
#include "support/Input.h"

#include "app/Screen.h"
#include "app/automation/Script.h"
#include "app/automation/ScriptRunner.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QRegularExpressionValidator>
#include <gtest/gtest.h>

using namespace ombrix;
using namespace ombrix::test;

namespace {

// A small entry form: a number box with a validator and a maximum length, a free text box,
// and a choice-only drop-down, each reporting what its handlers saw.
class Form : public Screen {
public:
    explicit Form(Shell& shell) : Screen(shell, ScreenId::HANBAI6P)
    {
        Number = declare(TextRow({"Text1", 0}, {10, 10, 200, 20})
                             .onKey([this](int key, Qt::KeyboardModifiers) {
                                 keys << key;
                                 return key == Qt::Key_Exclam; // the form swallows "!"
                             })
                             .onChange([this] { changes++; })
                             .onLostFocus([this] { lost << Number->text(); }));
        Name = declare(
            TextRow({"Text1", 1}, {10, 40, 200, 20}).onLostFocus([this] { lost << Name->text(); }));
        Combo1 = declare(ComboRow("Combo1", {10, 70, 200, 20}).onChange([this] {
            chosen << Combo1->currentText();
        }));
        Number->setMaxLength(4);
        Number->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
        Combo1->addItems(
            {QStringLiteral("現金"), QStringLiteral("カード"), QStringLiteral("振込")});
        Combo1->setEditable(false);
        Combo1->setCurrentIndex(-1);
        chosen.clear();
    }

    TextHandle Number;
    TextHandle Name;
    ComboHandle Combo1;
    QList<int> keys;
    int changes = 0;
    QStringList lost;
    QStringList chosen;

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
        h->shell->screens().addFactory(ScreenId::HANBAI6P, [](Shell& s) { return new Form(s); });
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
    EXPECT_EQ(form->Number->text(), QStringLiteral("1234"));
    EXPECT_EQ(form->lost, QStringList{QStringLiteral("1234")});
    EXPECT_TRUE(form->keys.contains(Qt::Key_A));
    EXPECT_TRUE(form->keys.contains(Qt::Key_Exclam));
    EXPECT_EQ(form->changes, 4);
    EXPECT_FALSE(form->Number->hasFocus());
}

TEST_F(InputHandlers, JapaneseComesInAsAnInputMethodCommit)
{
    ASSERT_EQ(run(QStringLiteral("type Text1(1) Yamada 山田 太郎 #1\n")), 0)
        << errors().join('\n').toStdString();
    EXPECT_EQ(form->Name->text(), QStringLiteral("Yamada 山田 太郎 #1"));
    EXPECT_EQ(form->lost, QStringList{QStringLiteral("Yamada 山田 太郎 #1")});
    // No key produces the kanji: the number box's key handler saw nothing of it either.
    EXPECT_TRUE(form->keys.isEmpty());
}

TEST_F(InputHandlers, ChooseGoesThroughTheDropDown)
{
    ASSERT_EQ(run(QStringLiteral("choose Combo1 カード\n")), 0)
        << errors().join('\n').toStdString();
    EXPECT_EQ(form->Combo1->currentIndex(), 1);
    EXPECT_EQ(form->chosen, QStringList{QStringLiteral("カード")});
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
    };
    for (const auto& c : cases) {
        // A program ends once: each script runs on a fresh one.
        h.reset();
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
    const int changes = form->changes;
    h->shell->screens().unload(form);
    // Hiding it took the focus away and the text may still change: nobody listens.
    form->Number->clearFocus();
    form->Number->setText(QStringLiteral("99"));
    EXPECT_TRUE(form->lost.isEmpty());
    EXPECT_EQ(form->changes, changes);
}

TEST_F(InputHandlers, ACloseRequestIsIgnoredWhereNoScreenAnswersIt)
{
    QCloseEvent e;
    QApplication::sendEvent(form, &e);
    EXPECT_FALSE(e.isAccepted());
    EXPECT_EQ(h->shell->screens().find(ScreenId::HANBAI6P), form);
    EXPECT_EQ(h->shell->screens().find(ScreenId::ENDing), nullptr);
}
