// A finger on a touch screen, through Qt's touch events on a touch-screen device, over the
// real screens on the project's sample disc: taps light and act as the mouse's presses and
// clicks do, nothing stays lit after the finger lifts, and drags scroll the lists.
#include "order/OrderDisc.h"

#include "app/DiscData.h"
#include "catalog/Selection.h"
#include "screens/browse/list1.h"

#include <QListWidget>
#include <QScrollBar>
#include <QTest>

#include <memory>

namespace ombrix::test {
namespace {

class Touch : public OrderDisc {
protected:
    // A screen of each test: a finger left on a window that went stays with its device.
    QPointingDevice* device()
    {
        if (!device_)
            device_.reset(QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen));
        return device_.get();
    }
    // The finger goes down at pt of w, moves to the points given (in w's coordinates, as w
    // stood when the finger went down), and lifts at the last.
    void down(QWidget* w, QPointF pt)
    {
        at_ = w->window();
        origin_ = w->mapTo(at_, QPoint(0, 0));
        QTest::touchEvent(at_, device()).press(0, origin_ + pt.toPoint(), at_);
    }
    void moveTo(QPointF pt)
    {
        QTest::touchEvent(at_, device()).move(0, origin_ + pt.toPoint(), at_);
    }
    // Where the screen under the finger went (a press-acting control left it), the finger
    // lifts over the screen now on top.
    void lift(QPointF pt)
    {
        if (!at_)
            at_ = top();
        QTest::touchEvent(at_, device()).release(0, origin_ + pt.toPoint(), at_);
        settle();
    }
    void tap(QWidget* w) { tap(w, Centre(w)); }
    void tap(QWidget* w, QPointF pt)
    {
        down(w, pt);
        lift(pt);
    }
    // Drags the finger from `from` by dy pixels in small steps.
    void drag(QWidget* w, QPointF from, int dy)
    {
        down(w, from);
        const int steps = 10;
        for (int i = 1; i <= steps; ++i)
            moveTo(from + QPointF(0, dy * i / steps));
        lift(from + QPointF(0, dy));
    }
    QString pictureOf(const QString& name, int index = -1)
    {
        return top()->control(name, index)->as<ImageButton>()->pictureName();
    }
    // Every hover button of the top screen that shows a picture.
    QStringList lit()
    {
        QStringList out;
        for (const auto& c : top()->controls())
            if (c->def().hover.any() && c->as<ImageButton>() && c->as<ImageButton>()->hasPicture())
                out << c->fullName();
        return out;
    }
    list1* openGenreList()
    {
        EXPECT_TRUE(LoadIndex(*h->shell, QStringLiteral("index_j.txt")));
        load(ScreenId::Junle1);
        down(widget(QStringLiteral("Image5"), 0), Centre(widget(QStringLiteral("Image5"), 0)));
        // The genre pictures act on the press: the list is up before the finger lifts.
        EXPECT_EQ(topName(), "list1");
        lift(QPointF(1, 1));
        return dynamic_cast<list1*>(top());
    }

    QPointer<QWidget> at_;
    // The test owns the device that QTest registers for it.
    std::unique_ptr<QPointingDevice> device_;
    QPoint origin_;
};

TEST_F(Touch, PressActingControlsActOnTheTouchItself)
{
    ASSERT_NE(openGenreList(), nullptr);
    EXPECT_EQ(st().SelectionCount, 32);
    EXPECT_TRUE(lit().isEmpty());
}

TEST_F(Touch, ClickActingButtonLightsOnTouchAndActsOnLiftOnlyOnTheButton)
{
    ASSERT_NE(openGenreList(), nullptr);
    QWidget* back = widget(QStringLiteral("Image3"));
    down(back, Centre(back));
    EXPECT_EQ(topName(), "list1") << "a click-acting button waits for the finger to lift";
    EXPECT_EQ(pictureOf(QStringLiteral("Image3")), "parts/menu/icon_p1.bmp#0");
    // Slid off the button: its light goes out, and lifting there does nothing.
    moveTo(QPointF(-80, -80));
    EXPECT_TRUE(lit().isEmpty());
    moveTo(Centre(back));
    EXPECT_EQ(lit(), QStringList{"Image3"});
    moveTo(QPointF(-80, -80));
    lift(QPointF(-80, -80));
    EXPECT_EQ(topName(), "list1");
    EXPECT_TRUE(lit().isEmpty());
    // Lifted on it: back to the genres.
    tap(back);
    EXPECT_EQ(topName(), "Junle1");
    EXPECT_TRUE(lit().isEmpty());
}

TEST_F(Touch, NoLightStaysAfterALiftThatDoesNotLeave)
{
    // A line of a kind's page past its selection opens nothing; the screen stays.
    ASSERT_TRUE(LoadIndex(*h->shell, QStringLiteral("index_u.txt")));
    st().UserType = 0;
    st().SelectionCount = 0;
    load(ScreenId::User1);
    ASSERT_EQ(topName(), "User1");
    QWidget* line = widget(QStringLiteral("Image2"), 1);
    down(line, Centre(line));
    EXPECT_EQ(lit(), QStringList{"Image2(1)"});
    lift(Centre(line));
    EXPECT_EQ(topName(), "User1");
    EXPECT_TRUE(lit().isEmpty());
}

TEST_F(Touch, UserTypeLineOpensOnLiftAndNotWhenTheFingerSlidesOff)
{
    ASSERT_TRUE(LoadIndex(*h->shell, QStringLiteral("index_u.txt")));
    st().UserType = 0;
    SelectTitles(5, 1, st().BrowseTable, st().BrowseCount, st().SelectionList, st().SelectionCount);
    ASSERT_GE(st().SelectionCount, 3);
    load(ScreenId::User1);
    QWidget* line = widget(QStringLiteral("Image2"), 0);
    // A drag across the lines picks none of them.
    drag(line, Centre(line), 60);
    EXPECT_EQ(topName(), "User1");
    EXPECT_TRUE(lit().isEmpty());
    line = widget(QStringLiteral("Image2"), 2);
    tap(line);
    EXPECT_EQ(topName(), "View1");
    EXPECT_EQ(st().CurrentTitle, 2);
}

TEST_F(Touch, DragScrollsTheGenreListAndATapOpensTheLineUnderTheFinger)
{
    list1* l = openGenreList();
    ASSERT_NE(l, nullptr);
    QScrollBar* bar = l->control(QStringLiteral("VScroll1"))->as<ScrollBar>();
    QWidget* strip = l->control(QStringLiteral("Picture3"))->widget();
    const int h = l->lineHeight() / 15;
    ASSERT_GT(h, 0);
    // Five lines' worth of finger upwards shows five lines further down; nothing opens.
    drag(strip, QPointF(40, 10.5 * h), -5 * h);
    EXPECT_EQ(topName(), "list1");
    EXPECT_EQ(bar->value(), 5 * l->lineHeight());
    // And back down past the top stops at the top.
    drag(strip, QPointF(40, 8.5 * h), 20 * h);
    EXPECT_EQ(bar->value(), 0);
    drag(strip, QPointF(40, 10.5 * h), -3 * h);
    ASSERT_EQ(bar->value(), 3 * l->lineHeight());
    // A tap on a line opens the title on it: the strip's line 6 is the fourth in view.
    down(strip, QPointF(40, 6.5 * h));
    EXPECT_EQ(topName(), "list1") << "a tap on a list acts when the finger lifts";
    lift(QPointF(40, 6.5 * h));
    EXPECT_EQ(topName(), "View1");
    EXPECT_EQ(st().CurrentTitle, 6);
}

TEST_F(Touch, DragScrollsTheOrderListAndATapMarksTheEntry)
{
    load(ScreenId::HANBAI5);
    ASSERT_EQ(topName(), "HANBAI5");
    auto* list = top()->control(QStringLiteral("List3"))->as<ListBox>();
    QWidget* vp = list->viewport();
    const int row = list->sizeHintForRow(0);
    ASSERT_GT(row, 0);
    ASSERT_EQ(list->verticalScrollBar()->value(), 0);
    drag(vp, QPointF(40, 6.5 * row), -4 * row);
    EXPECT_EQ(list->verticalScrollBar()->value(), 4);
    EXPECT_TRUE(list->selectedItems().isEmpty()) << "a drag marks no entry";
    EXPECT_EQ(order().CartCount, 0);
    // A tap marks the entry under the finger: the second in view is entry 5.
    tap(vp, QPointF(40, 1.5 * row));
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->row(list->selectedItems().front()), 5);
    EXPECT_EQ(order().CartCount, 1);
}

} // namespace
} // namespace ombrix::test
