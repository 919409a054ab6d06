// The order list on the sample disc: clicks on the list box toggle titles in and out of the
// cart, the panel shows names, prices and totals, the seventh pick is unmarked again, and
// the cart, marks and totals come back on every visit.
#include "OrderDisc.h"

#include "order/HANBAI5.h"

#include <QListWidget>

namespace ombrix::test {
namespace {

// The sample disc's genre index: entry k is title k + 1.
enum Entry {
    RobotPuzzle = 0,  // 9,800
    StarRacer = 1,    // 9,800
    HauntedHouse = 2, // 10,000
    SeaBed = 3,       // 6,800
    DragonCastle = 4, // 7,800
    Ninja = 5,        // 5,800
    Goldfish = 6,     // 3,980
    FlagAtlas = 36,   // price 0
    Budget = 47,      // its name field holds a NUL
};

class OrderList : public OrderDisc {
protected:
    HANBAI5* open()
    {
        auto* s = dynamic_cast<HANBAI5*>(load(ScreenId::HANBAI5));
        EXPECT_NE(s, nullptr);
        return s;
    }
    QListWidget* list() { return top()->control(QStringLiteral("List3"))->as<ListBox>(); }
    // A real click on entry k, scrolled into view first as a user would.
    void pick(int k)
    {
        QListWidget* l = list();
        l->scrollToItem(l->item(k));
        const QPointF at = l->visualItemRect(l->item(k)).center();
        SendMouse(l->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        SendMouse(l->viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton, {});
        settle();
    }
    QList<int> marked()
    {
        QList<int> out;
        for (int i = 0; i < list()->count(); ++i)
            if (list()->item(i)->isSelected())
                out << i;
        return out;
    }
    QString label(int i) { return top()->control(QStringLiteral("Label1"), i)->as<Label>()->text(); }
    QString rowName(int i)
    {
        const auto& prints = top()->control(QStringLiteral("Picture2"), i)->as<PictureBox>()->prints();
        return prints.empty() ? QString() : prints.front().text.trimmed();
    }
    QString yen(const char* digits) { return QString(QChar(0x5C)) + QLatin1String(digits); }
};

TEST_F(OrderList, ListsEveryTitleOfTheGenreIndex)
{
    open();
    EXPECT_EQ(st().OrderCount, 50);
    ASSERT_EQ(list()->count(), 50);
    EXPECT_EQ(list()->item(RobotPuzzle)->text(), "ロボットパズル大作戦");
    EXPECT_EQ(list()->item(Budget)->text(), "かんたん家計簿");
    EXPECT_EQ(list()->selectionMode(), QAbstractItemView::MultiSelection);
    EXPECT_TRUE(marked().isEmpty());
    EXPECT_EQ(list()->font().pointSizeF(), 9.6);
    // The panel's rows stay empty with an empty cart.
    for (int i = 0; i < 11; ++i) {
        EXPECT_TRUE(label(i).isEmpty()) << i;
        EXPECT_TRUE(rowName(i).isEmpty()) << i;
    }
    EXPECT_EQ(st().MusicName, "bgm2");
}

TEST_F(OrderList, ClicksToggleTitlesInAndOutOfTheCart)
{
    open();
    pick(RobotPuzzle);
    EXPECT_EQ(order().CartCount, 1);
    EXPECT_EQ(rowName(0), "ロボットパズル大作戦");
    EXPECT_EQ(label(0), yen("9,800"));
    EXPECT_TRUE(label(7).isEmpty()); // one title: no discount
    EXPECT_EQ(label(6), yen("9,800"));
    EXPECT_EQ(label(8), yen("500"));
    EXPECT_EQ(label(9), yen("309"));
    EXPECT_EQ(label(10), yen("10,609"));
    // The cart keeps the name as the list wrote it back: padded to the field's 50 bytes.
    EXPECT_EQ(order().CartNames[0], QStringLiteral("ロボットパズル大作戦") + QString(30, u' '));
    EXPECT_EQ(order().CartAmounts[0], 9800);

    pick(StarRacer);
    EXPECT_EQ(label(7), QStringLiteral("-") + yen("1,960"));
    EXPECT_EQ(label(6), yen("17,640"));
    EXPECT_EQ(label(8), yen("0"));
    EXPECT_EQ(label(9), yen("529"));
    EXPECT_EQ(label(10), yen("18,169"));
    EXPECT_EQ(marked(), (QList<int>{RobotPuzzle, StarRacer}));

    // A click on a marked title takes it out; the line after it moves up.
    h->log.clear();
    pick(RobotPuzzle);
    EXPECT_EQ(order().CartCount, 1);
    EXPECT_EQ(order().CartIndexes[0], StarRacer);
    EXPECT_EQ(order().CartIndexes[1], -1);
    EXPECT_EQ(order().CartAmounts[1], 0);
    EXPECT_EQ(rowName(0), "星くずレーサー");
    EXPECT_TRUE(rowName(1).isEmpty());
    EXPECT_TRUE(label(1).isEmpty());
    EXPECT_EQ(marked(), QList<int>{StarRacer});
    // Each click clicks, then the music starts again.
    const QStringList media = h->log.lines(QStringLiteral("media"));
    EXPECT_TRUE(media.contains("MM1 play parts/WAV/pi.wav"));
    EXPECT_EQ(media.filter(QStringLiteral("MM2 play")).last(), "MM2 play parts/WAV/bgm2.wav");
}

TEST_F(OrderList, ASeventhPickIsUnmarkedAndChangesNothing)
{
    open();
    for (int k : {SeaBed, RobotPuzzle, Goldfish, HauntedHouse, Ninja, StarRacer})
        pick(k);
    ASSERT_EQ(order().CartCount, 6);
    const OrderState before = order();
    QStringList labels;
    for (int i = 0; i < 11; ++i)
        labels << label(i);
    pick(DragonCastle);
    EXPECT_EQ(order().CartIndexes, before.CartIndexes);
    EXPECT_EQ(order().CartCount, 6);
    EXPECT_FALSE(list()->item(DragonCastle)->isSelected());
    EXPECT_EQ(marked().size(), 6);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(label(i), labels[i]) << i;
    EXPECT_TRUE(h->dialogs.shown.empty()); // a full cart is not reported

    // Removing the third line moves the later ones up in their order.
    pick(Goldfish);
    EXPECT_EQ(order().CartIndexes,
              (std::array<qint16, 6>{SeaBed, RobotPuzzle, HauntedHouse, Ninja, StarRacer, -1}));
    EXPECT_EQ(rowName(2), "おばけ屋敷のなぞ");
    EXPECT_EQ(label(2), yen("10,000"));
    EXPECT_EQ(rowName(4), "星くずレーサー");
    EXPECT_TRUE(rowName(5).isEmpty());
    pick(DragonCastle);
    EXPECT_EQ(order().CartIndexes[5], DragonCastle);
    EXPECT_TRUE(list()->item(DragonCastle)->isSelected());
}

TEST_F(OrderList, TheNextButtonNeedsATitleInTheCart)
{
    Window* s = open();
    MoveOn(widget(QStringLiteral("Image2")));
    EXPECT_FALSE(s->control(QStringLiteral("Image2"))->as<ImageButton>()->hasPicture());
    h->log.clear();
    click(QStringLiteral("Image2"));
    EXPECT_EQ(topName(), "HANBAI5");
    EXPECT_TRUE(h->log.lines(QStringLiteral("media")).filter("MM1").isEmpty());

    pick(FlagAtlas);
    // A price of 0: the line shows the sign alone and no totals.
    EXPECT_EQ(label(0), yen(""));
    EXPECT_TRUE(label(10).isEmpty());
    MoveOn(widget(QStringLiteral("Image2")));
    EXPECT_EQ(s->control(QStringLiteral("Image2"))->as<ImageButton>()->pictureName(),
              "parts/menu/han_p6.bmp");
    // Over the list every button goes dark.
    MoveOn(list()->viewport());
    EXPECT_FALSE(s->control(QStringLiteral("Image2"))->as<ImageButton>()->hasPicture());
}

TEST_F(OrderList, NextLeadsToTheCustomerScreenOfTheMethodAndTheCartComesBack)
{
    const struct {
        qint16 method;
        const char* screen;
    } cases[] = {{0, "HANBAI6P"}, {1, "HANBAI6T"}, {2, "HANBAI6F"}};
    open();
    pick(Budget);
    pick(HauntedHouse);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        st().OrderMethod = c.method;
        click(QStringLiteral("Image2"));
        ASSERT_EQ(topName(), QString::fromLatin1(c.screen));
        click(QStringLiteral("Image3"));
        ASSERT_EQ(topName(), "HANBAI5");
        EXPECT_EQ(marked(), (QList<int>{HauntedHouse, Budget}));
        EXPECT_EQ(rowName(0), "かんたん家計簿");
        EXPECT_EQ(rowName(1), "おばけ屋敷のなぞ");
        EXPECT_EQ(label(7), QStringLiteral("-") + yen("1,480"));
        EXPECT_EQ(label(6), yen("13,320"));
        EXPECT_EQ(label(8), yen("0"));
        EXPECT_EQ(label(9), yen("399"));
        EXPECT_EQ(label(10), yen("13,719"));
    }
    // Back to the menu keeps the cart too.
    click(QStringLiteral("Image4"));
    EXPECT_EQ(topName(), "Menu");
    EXPECT_EQ(order().CartCount, 2);
}

} // namespace
} // namespace ombrix::test
