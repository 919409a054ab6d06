// The four pages of the ordering guide: the next arrows act as the mouse button goes down,
// the back buttons lead to the first page and from there to the screen that opened the
// guide, and the third page's buttons record the order method.
#include "OrderDisc.h"

namespace ombrix::test {
namespace {

using OrderGuide = OrderDisc;

// Where the busy cursor came on relative to the click, in the events since the log was
// cleared: "busy click" or "click busy".
QString BusyAndClickOrder(const RecordingLog& log)
{
    QStringList seen;
    for (const QJsonObject& e : log.events) {
        if (e[QStringLiteral("ev")] == QStringLiteral("cursor") &&
            e[QStringLiteral("busy")].toBool() && !seen.contains(QStringLiteral("busy")))
            seen << QStringLiteral("busy");
        if (e[QStringLiteral("ev")] == QStringLiteral("media") &&
            e[QStringLiteral("player")] == QStringLiteral("MM1") &&
            e[QStringLiteral("op")] == QStringLiteral("play") &&
            !seen.contains(QStringLiteral("click")))
            seen << QStringLiteral("click");
    }
    return seen.join(QLatin1Char(' '));
}

TEST_F(OrderGuide, WalksThePagesAndReturnsToTheScreenThatOpenedIt)
{
    ASSERT_NE(load(ScreenId::Junle1), nullptr);
    click(QStringLiteral("Image2")); // the order button
    ASSERT_EQ(topName(), "HANBAI");
    EXPECT_EQ(st().OrderReturnScreen, ScreenId::Junle1);
    EXPECT_EQ(h->shell->screens().find(ScreenId::Junle1), nullptr);
    EXPECT_EQ(st().MusicName, "bgm2");

    struct Step {
        const char* control;
        bool pressOnly; // the page moves on as the button goes down
        const char* next;
    };
    const Step steps[] = {
        {"Image5", true, "HANBAI2"}, {"Image5", true, "HANBAI3"},  {"Image5", true, "HANBAI4"},
        {"Image5", true, "HANBAI3"}, {"Image6", false, "HANBAI2"}, {"Image3", false, "HANBAI"},
        {"Image5", true, "HANBAI2"}, {"Image5", true, "HANBAI3"},  {"Image5", true, "HANBAI4"},
        {"Image3", false, "HANBAI"}, {"Image3", false, "Junle1"},
    };
    for (const Step& s : steps) {
        const QString from = topName();
        SCOPED_TRACE(from.toStdString() + " " + s.control);
        h->log.clear();
        if (s.pressOnly) {
            press(QString::fromLatin1(s.control));
        } else {
            // A click-acting button does nothing on the press alone.
            press(QString::fromLatin1(s.control));
            ASSERT_EQ(topName(), from);
            Release(widget(QString::fromLatin1(s.control)));
            settle();
        }
        ASSERT_EQ(topName(), QString::fromLatin1(s.next));
        // Every page change restarts the music; the guide turns the busy cursor on first.
        if (QString::fromLatin1(s.next).startsWith(QLatin1String("HANBAI"))) {
            EXPECT_TRUE(
                h->log.lines(QStringLiteral("media")).contains("MM2 play parts/WAV/bgm2.wav"));
            EXPECT_EQ(BusyAndClickOrder(h->log), "busy click");
        }
        EXPECT_EQ(h->shell->screens().loaded().size(), 1);
    }
}

TEST_F(OrderGuide, TheNextArrowActsOnAnyMouseButton)
{
    ASSERT_NE(load(ScreenId::HANBAI), nullptr);
    Press(widget(QStringLiteral("Image5")), Qt::RightButton);
    settle();
    EXPECT_EQ(topName(), "HANBAI2");
}

TEST_F(OrderGuide, TheNextArrowOfTheFirstPageLightsWithItsHiddenHolder)
{
    Window* w = load(ScreenId::HANBAI);
    ASSERT_NE(w, nullptr);
    Control* holder = w->control(QStringLiteral("Image2"));
    EXPECT_FALSE(holder->widget()->isVisible());
    EXPECT_GE(holder->designRect().top(), 480);
    MoveOn(widget(QStringLiteral("Image5")));
    EXPECT_EQ(w->control(QStringLiteral("Image5"))->as<ImageButton>()->pictureName(),
              "parts/menu/han_p3.bmp");
    MoveOn(widget(QStringLiteral("Image1")));
    EXPECT_FALSE(w->control(QStringLiteral("Image5"))->as<ImageButton>()->hasPicture());
    EXPECT_EQ(w->control(QStringLiteral("Image1"))->as<ImageButton>()->pictureName(),
              "parts/menu/icon_p1.bmp#2");
}

TEST_F(OrderGuide, TheOrderMethodButtonsSetTheMethodAndOpenTheOrderList)
{
    // Top to bottom: telephone, fax, post.
    for (int i : {1, 2, 0}) {
        SCOPED_TRACE(i);
        st().OrderMethod = -1;
        ASSERT_NE(load(ScreenId::HANBAI3), nullptr);
        Window* page = top();
        MoveOn(widget(QStringLiteral("Image7"), i));
        EXPECT_EQ(page->control(QStringLiteral("Image7"), i)->as<ImageButton>()->pictureName(),
                  QStringLiteral("parts/menu/han_p1.bmp#%1").arg(i));
        h->log.clear();
        click(QStringLiteral("Image7"), i);
        EXPECT_EQ(st().OrderMethod, i);
        ASSERT_EQ(topName(), "HANBAI5");
        EXPECT_EQ(BusyAndClickOrder(h->log), "busy click");
        // The order list's back button returns to the method page.
        click(QStringLiteral("Image3"));
        ASSERT_EQ(topName(), "HANBAI3");
        EXPECT_EQ(st().OrderMethod, i);
        h->shell->screens().unloadAll();
        settle();
    }
    const std::array<double, 3> tops = {326 + 1.0 / 3, 250, 288};
    Window* page = load(ScreenId::HANBAI3);
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(page->control(QStringLiteral("Image7"), i)->designRect().top(),
                         tops[size_t(i)]);
}

TEST_F(OrderGuide, MenuAndEndButtonsOfAPage)
{
    ASSERT_NE(load(ScreenId::HANBAI2), nullptr);
    h->log.clear();
    click(QStringLiteral("Image4"));
    EXPECT_EQ(topName(), "Menu");
    EXPECT_EQ(BusyAndClickOrder(h->log), "busy click");
    h->shell->screens().unloadAll();
    settle();
    ASSERT_NE(load(ScreenId::HANBAI4), nullptr);
    click(QStringLiteral("Image1"));
    EXPECT_EQ(topName(), "ENDing");
}

} // namespace
} // namespace ombrix::test
