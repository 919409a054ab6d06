// The genre road on the project's sample disc: its real pictures and catalogue data.
// With OMBRIX_SHOTS=DIR the screens are also saved as pictures to look at.
#include "platform/FormFont.h"
#include "support/Harness.h"
#include "app/automation/SyntheticInput.h"

#include "app/DiscData.h"
#include "app/Screen.h"
#include "catalog/Selection.h"
#include "screens/browse/list1.h"
#include "screens/detail/View1.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QScrollBar>

namespace ombrix::test {
using namespace ombrix::input;
namespace {

// Walks the genre, list and detail screens on the real sample disc, and skips its tests where that
// disc is not there. One test goes by mouse from a genre to a title and back; the other fills the
// state itself and loads the detail screen directly. The expected counts, positions and file names
// come from the data of that disc, so a change to its catalogue changes them too.
class SampleDiscBrowse : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping returns from SetUp before the harness is made, and the test body is not run.
        // The disc path must be a string literal, since it is joined to its neighbours at compile
        // time.
        if (!QFileInfo::exists(QStringLiteral(OMBRIX_SAMPLE_DISC "/db/index_j.txt")))
            GTEST_SKIP() << "no sample disc at " OMBRIX_SAMPLE_DISC;
        EnsureFormFont();
        h = std::make_unique<Harness>(disc);
        // Has to come before LoadIndex, which would otherwise look for the index on the empty test
        // disc.
        h->useDisc(QStringLiteral(OMBRIX_SAMPLE_DISC));
        h->shell->loadSoundWindow();
        ASSERT_TRUE(LoadIndex(*h->shell, QStringLiteral("index_j.txt")));
    }
    // Does nothing unless OMBRIX_SHOTS is set. The directory must exist already, as save() does
    // not create it.
    void shot(Window* w, const char* name)
    {
        const QByteArray dir = qgetenv("OMBRIX_SHOTS");
        if (!dir.isEmpty())
            w->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name));
    }
    Window* top() { return h->shell->screens().topVisible(); }
    QWidget* widget(Window* w, const QString& name, int index = -1)
    {
        // The control has to exist: its pointer is used without a check.
        return w->control(name, index)->widget();
    }
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    TestDisc disc; // unused: the harness needs one, the sample disc replaces it
    std::unique_ptr<Harness> h;
};

TEST_F(SampleDiscBrowse, GenreListDetailAndBackAgain)
{
    Window* j = h->shell->screens().load(ScreenId::Junle1);
    ASSERT_NE(j, nullptr);
    MoveOn(widget(j, QStringLiteral("Image5"), 2));
    shot(j, "Junle1.png");

    // A press is enough to open a genre, while the quiz buttons wait for the release.
    Press(widget(j, QStringLiteral("Image5"), 0));
    settle();
    auto* l = dynamic_cast<list1*>(top());
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(h->shell->state.SelectionCount, 32);
    const int hu = l->lineHeight();
    // Scrolls down twelve lines, a position the list must come back to after the detail screen.
    l->control(QStringLiteral("VScroll1"))->as<ScrollBar>()->setValue(12 * hu);
    QWidget* strip = widget(l, QStringLiteral("Picture3"));
    // Half a line past 29 aims at the middle of the line at position 29. The point is measured on
    // the strip itself, so the twelve scrolled lines are not taken off.
    SendMouse(strip, QEvent::MouseButtonPress, QPointF(30, 29.5 * hu / 15.0), Qt::LeftButton,
              Qt::LeftButton);
    settle();
    auto* v = dynamic_cast<View1*>(top());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(h->shell->state.CurrentTitle, 29);
    EXPECT_EQ(v->control(QStringLiteral("Picture3"))->as<PictureBox>()->prints().at(0).text, "30/32");
    EXPECT_EQ(v->control(QStringLiteral("Picture2"))->as<PictureBox>()->pictureName(),
              "parts/large/L030.bmp");
    MoveOn(widget(v, QStringLiteral("Image6")));
    shot(v, "View1.png");

    Click(widget(v, QStringLiteral("Image3")));
    settle();
    // The list is looked up again, as the old pointer may be gone after the visit to the detail
    // screen.
    l = dynamic_cast<list1*>(top());
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->control(QStringLiteral("VScroll1"))->as<ScrollBar>()->value(), 12 * hu);
    const auto& prints = l->control(QStringLiteral("Picture3"))->as<PictureBox>()->prints();
    // The 32 lines and one more: the title last opened, number 29 from zero, is printed a second
    // time in blue.
    ASSERT_EQ(prints.size(), 33u);
    EXPECT_EQ(prints.back().color, QColor(Qt::blue));
    EXPECT_EQ(prints.back().text, prints[29].text);
    shot(l, "list1.png");
}

TEST_F(SampleDiscBrowse, DetailEdgeTitles)
{
    // Genre 1 holds titles 1..32 in order: position = title number - 1.
    AppState& st = h->shell->state;
    // Fills the selection as a click on the genre would. It and CurrentTitle must be set before
    // View1 is loaded, which shows the title they point to.
    SelectTitles(1, 1, st.BrowseTable, st.BrowseCount, st.SelectionList, st.SelectionCount);
    st.ReturnScreen = ScreenId::list1;
    st.CurrentTitle = 11; // title 12: 25 double-byte characters
    auto* v = dynamic_cast<View1*>(h->shell->screens().load(ScreenId::View1));
    ASSERT_NE(v, nullptr);
    const auto& name = v->control(QStringLiteral("Picture1"))->as<PictureBox>()->prints();
    ASSERT_EQ(name.size(), 1u);
    EXPECT_EQ(name[0].text.size(), 25);
    // The long name is printed smaller than size 26.
    EXPECT_LT(name[0].size, 26);
    shot(v, "View1-long-name.png");

    st.CurrentTitle = 7; // title 8: its large picture is missing
    // Shows the new CurrentTitle in the window that is already loaded.
    v->Scrl();
    const auto& msg = v->control(QStringLiteral("Picture2"))->as<PictureBox>()->prints();
    ASSERT_EQ(msg.size(), 2u);
    EXPECT_TRUE(msg[1].text.startsWith(QStringLiteral("FILE Not Found : ")));
    // Only the end of the path is compared, because its beginning depends on where the sample disc
    // lies.
    EXPECT_TRUE(msg[1].text.endsWith(QStringLiteral("/parts/large/L008.bmp")))
        << msg[1].text.toStdString();
    shot(v, "View1-missing-picture.png");
}

} // namespace
} // namespace ombrix::test
