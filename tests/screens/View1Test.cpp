// The title detail screen on the test disc: picture, text, counter, title size, arrows,
// demonstration button and the ways out.
#include "BrowseDisc.h"

#include "app/DiscData.h"
#include "app/Texts.h"
#include "catalog/Loaders.h"
#include "catalog/Selection.h"
#include "catalog/TitleText.h"
#include "screens/detail/View1.h"

#include <QDir>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace ombrix::test {
namespace {

// Genre 3 of the test disc, by position in its selection.
enum Pos {
    // Values are zero-based, so open() stores them in CurrentTitle unchanged and the counter shows
    // one more: DemoI is 1 and reads "02/12". The order has to match the selection on the disc.
    // Tests also use bare numbers such as 4 and 11 and fixed counter texts, so an entry added in
    // the middle shifts those too.
    DemoA = 0,
    DemoI,
    DemoV,
    DemoLower,
    DemoBlank,
    DemoOther,
    LongTitle,
    MissingPicture,
    BlankPicture,
    UnreadablePicture,
    OutsideDatabase,
    GarbageTitleNo
};

// googletest builds a new fixture for each test, so every test starts with its own disc folder,
// shell and state, and nothing it changes there reaches the next one.
class View1Screen : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteBrowseDisc(disc);
        h = std::make_unique<Harness>(disc);
        h->shell->loadSoundWindow();
        // A fatal failure here returns from SetUp() and googletest then skips the test body, so no
        // test runs on an index that failed to load.
        ASSERT_TRUE(LoadIndex(*h->shell, QStringLiteral("index_j.txt")));
        select(3);
    }
    // Refills SelectionList and SelectionCount in the shared state from the browse table. It has
    // to run after LoadIndex() and before open(), because the position given to open() counts
    // within this selection.
    void select(int genre)
    {
        AppState& s = h->shell->state;
        SelectTitles(1, static_cast<qint16>(genre), s.BrowseTable, s.BrowseCount, s.SelectionList,
                     s.SelectionCount);
    }
    // The screen takes its title from the state, so CurrentTitle is set before load(). The result
    // is null if no View1 was loaded, which is why callers assert on it first. The shell's screen
    // list manages the screen: end it with unload() or unloadAll(), not with delete.
    View1* open(int position)
    {
        h->shell->state.CurrentTitle = static_cast<qint16>(position);
        h->shell->state.ReturnScreen = ScreenId::list1;
        return dynamic_cast<View1*>(h->shell->screens().load(ScreenId::View1));
    }
    // The name must belong to a control of that window, since the lookup result is used without a
    // check.
    QWidget* widget(Window* w, const char* name)
    {
        return w->control(QLatin1String(name))->widget();
    }
    // toPlainText() separates lines with LF alone, so expected texts go through Shown() before
    // they are compared with this.
    QString text(Window* w)
    {
        return w->control(QStringLiteral("Text1"))->as<MultiLineText>()->toPlainText();
    }
    // Reads only the first print and needs at least one. Leftover prints from an earlier title
    // would not show up here, so tests that care check the size of the list as well.
    QString counter(Window* w) { return PrintsOf(w, QStringLiteral("Picture3")).at(0).text; }
    AppState& st() { return h->shell->state; }

    // Declared before h so that it is destroyed after it: the harness keeps a reference to the
    // disc and unloads its screens in its destructor, while the folder still exists.
    TestDisc disc;
    std::unique_ptr<Harness> h;
};

// Text1 shows the built text with Qt's line breaks.
QString Shown(const QString& built)
{
    // replace() edits the string in place, so it works on a copy of the const argument.
    QString s = built;
    return s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

TEST_F(View1Screen, ShowsPictureTextCounterAndTitleOfTheCurrentTitle)
{
    View1* v = open(DemoI);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->isEnabled());
    EXPECT_EQ(PictureOf(v, QStringLiteral("BasePicture")), "parts/menu/view_b.bmp");
    EXPECT_EQ(PictureOf(v, QStringLiteral("Picture1")), "parts/menu/moji_b.bmp");
    // "  L02  " is trimmed before the path is built.
    EXPECT_EQ(PictureOf(v, QStringLiteral("Picture2")), "parts/large/L02.bmp");
    EXPECT_EQ(v->shownRow(), 46 + 5);

    // The expected text is built from the raw record on the disc, apart from the screen's own
    // reading. Position 1 holds title number 52, as positions here run from title 51.
    const FileBytes db = FolderDiscFiles(disc.root()).read(QStringLiteral("db/dbdata.txt"));
    ASSERT_TRUE(db.ok());
    TitleRecord rec;
    ParseTitle(db.bytes.mid(TitleRecordOffset(52), TitleRecord::RecordLength), rec);
    EXPECT_EQ(text(v), Shown(BuildTitleText(rec)));
    // The dump gives the text as it was built, CR LF between lines.
    QJsonObject dumped;
    v->control(QStringLiteral("Text1"))->as<MultiLineText>()->describeInto(dumped);
    EXPECT_EQ(dumped[QStringLiteral("text")].toString(), BuildTitleText(rec));
    EXPECT_TRUE(text(v).startsWith(QStringLiteral("＜解説＞\n説明 52\n")));

    // Counter: "02/12", centred once in its box, 12 point bold.
    const auto& c = PrintsOf(v, QStringLiteral("Picture3"));
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].text, "02/12");
    EXPECT_EQ(c[0].size, 12);
    EXPECT_TRUE(c[0].font.bold());
    PictureBox* box = v->control(QStringLiteral("Picture3"))->as<PictureBox>();
    // The box is taken as 88 by 22, so equal space is left on both sides of the text and above and
    // below it.
    EXPECT_DOUBLE_EQ(c[0].x, (88 - box->textWidth(QStringLiteral("02/12"))) / 2);
    EXPECT_DOUBLE_EQ(c[0].y, (22 - box->textHeight()) / 2);

    // A short name fits at the largest size, centred.
    const auto& t = PrintsOf(v, QStringLiteral("Picture1"));
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].text, ListName(52));
    EXPECT_EQ(t[0].size, 26);
    PictureBox* strip = v->control(QStringLiteral("Picture1"))->as<PictureBox>();
    EXPECT_DOUBLE_EQ(t[0].x, (559 - strip->textWidth(ListName(52))) / 2);

    // Music only.
    EXPECT_EQ(st().NarrationName, "bgm4b");
    EXPECT_EQ(st().MusicName, "bgm4b");
}

// Checks the chosen size from both sides: the name must fit at that size and must no longer fit
// one point larger. The range 8 to 25 keeps the larger size within 26, the size a short name gets.
TEST_F(View1Screen, ALongTitleStepsDownToTheLargestSizeThatFits)
{
    View1* v = open(LongTitle);
    ASSERT_NE(v, nullptr);
    const auto& t = PrintsOf(v, QStringLiteral("Picture1"));
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].text, LongName());
    const int s = static_cast<int>(t[0].size);
    EXPECT_LT(s, 26);
    EXPECT_GE(s, 8);
    // Starting from the printed font keeps its family and weight, so only the size differs between
    // the two measurements.
    QFont f = t[0].font;
    f.setPointSize(s);
    // Measuring against the widget uses its resolution, on which the width of a point size
    // depends.
    const double w = QFontMetricsF(f, widget(v, "Picture1")).horizontalAdvance(LongName());
    EXPECT_LT(w, 559);
    f.setPointSize(s + 1);
    EXPECT_GE(QFontMetricsF(f, widget(v, "Picture1")).horizontalAdvance(LongName()), 559);
    EXPECT_DOUBLE_EQ(t[0].x, (559 - w) / 2);
}

// Needs no fixture: the three rules are static functions that work on their arguments alone,
// without a disc or a shell.
TEST(View1Rules, TitleSizeCounterAndDemonstrationKind)
{
    // Width proportional to the size: the first size whose width the strip exceeds.
    struct SizeCase {
        double perPoint;
        int size;
    };
    // The width must stay strictly below 559. At 21.49 per point, size 26 gives 558.74 and fits;
    // at 21.5 it gives exactly 559, so 25 is taken. At 40, size 14 gives 560 and 13 gives 520. At
    // 70 even size 8 gives 560, but 8 is the floor and is returned although the text is too wide.
    for (const SizeCase& c :
         {SizeCase{10, 26}, SizeCase{21.49, 26}, SizeCase{21.5, 25}, SizeCase{559.0 / 12, 11},
          SizeCase{40, 13}, SizeCase{70, 8}, SizeCase{500, 8}}) {
        SCOPED_TRACE(c.perPoint);
        EXPECT_EQ(View1::FittingTitleSize(559, [&](int s) { return s * c.perPoint; }), c.size);
    }
    struct CounterCase {
        int pos, count;
        const char* text;
    };
    // The position is one-based here. Both numbers are padded to at least two digits, and longer
    // ones keep all their digits, as in "100/120".
    for (const CounterCase& c : {CounterCase{5, 12, "05/12"}, CounterCase{1, 1, "01/01"},
                                 CounterCase{100, 120, "100/120"}, CounterCase{9, 10, "09/10"}})
        EXPECT_EQ(View1::CounterText(c.pos, c.count), c.text);
    for (const char* yes : {"A", "I", "V", "A ", "Vx"})
        EXPECT_TRUE(View1::HasDemonstration(QString::fromUtf8(yes))) << yes;
    for (const char* no : {"", " ", "a", "i", "v", " A", "X", "Ａ"})
        EXPECT_FALSE(View1::HasDemonstration(QString::fromUtf8(no))) << no;
}

TEST_F(View1Screen, ArrowsWrapAroundAndRestartTheMusic)
{
    View1* v = open(11); // the last of 12
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(counter(v), "12/12");
    // Drops what opening the screen logged, so the media lines checked below come from the click.
    h->log.clear();
    Click(widget(v, "Image6"));
    EXPECT_EQ(st().CurrentTitle, 0);
    EXPECT_EQ(counter(v), "01/12");
    EXPECT_EQ(PrintsOf(v, QStringLiteral("Picture1")).at(0).text, "ロボ");
    EXPECT_TRUE(v->isEnabled());
    const QStringList media = h->log.lines(QStringLiteral("media"));
    EXPECT_TRUE(media.contains("MM1 play parts/WAV/pi.wav"));
    // The last play on MM2 is compared, so the music must be what that player was started with
    // most recently.
    EXPECT_EQ(media.filter(QStringLiteral("MM2 play")).last(), "MM2 play parts/WAV/bgm4b.wav");
    Click(widget(v, "Image5"));
    EXPECT_EQ(st().CurrentTitle, 11);
    EXPECT_EQ(counter(v), "12/12");
    Click(widget(v, "Image5"));
    EXPECT_EQ(counter(v), "11/12");
    // Three steps have been made by now. A single print in each box shows that the old text is
    // cleared before the new one is drawn.
    EXPECT_EQ(PrintsOf(v, QStringLiteral("Picture3")).size(), 1u);
    EXPECT_EQ(PrintsOf(v, QStringLiteral("Picture1")).size(), 1u);
}

TEST_F(View1Screen, ASelectionOfOneShowsTheSameTitleOnEitherArrow)
{
    // Genre 4 holds one title. The selection is replaced before the screen opens, so both the
    // position and the count come from it.
    select(4);
    View1* v = open(0);
    ASSERT_NE(v, nullptr);
    for (const char* arrow : {"Image6", "Image5"}) {
        // Cleared for each arrow, so the second pass cannot succeed on the music started by the
        // first.
        h->log.clear();
        Click(widget(v, arrow));
        EXPECT_EQ(st().CurrentTitle, 0);
        EXPECT_EQ(counter(v), "01/01");
        EXPECT_TRUE(h->log.lines(QStringLiteral("media")).contains("MM2 play parts/WAV/bgm4b.wav"));
    }
}

TEST_F(View1Screen, MissingBlankEscapingAndUnreadablePictures)
{
    const QString message = QStringLiteral("FILE Not Found : ");
    struct Case {
        int position;
        QString pathEnd;
    };
    const Case cases[] = {
        {MissingPicture, QStringLiteral("/parts/large/LMISSING.bmp")},
        {BlankPicture, QStringLiteral("/parts/large/.bmp")},
        // A name that would lead out of the disc is refused like a missing file.
        {OutsideDatabase, QStringLiteral("/parts/large/../../../etc/x.bmp")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        View1* v = open(c.position);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(PictureOf(v, QStringLiteral("Picture2")), QString());
        const auto& p = PrintsOf(v, QStringLiteral("Picture2"));
        // The first print is empty and only moves down a line; the message follows at the left
        // edge, which is why its x is 0 and its y is above 0.
        ASSERT_EQ(p.size(), 2u);
        EXPECT_EQ(p[0].text, QString());
        // The message shows the path as it was put together, with forward slashes and with any
        // ".." steps left in.
        EXPECT_EQ(p[1].text, message + QDir::fromNativeSeparators(disc.root()) + c.pathEnd);
        EXPECT_EQ(p[1].x, 0);
        EXPECT_GT(p[1].y, 0);
        // The rest of the page is filled as usual.
        EXPECT_EQ(PrintsOf(v, QStringLiteral("Picture1")).at(0).text, ListName(c.position + 51));
        EXPECT_FALSE(text(v).isEmpty());
        h->shell->screens().unload(v);
        // Deferred deletions wait for an event loop, and the test runs none. Sending them here
        // finishes off the old screen before the next pass loads another; v must not be used after
        // this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A picture that exists but cannot be read: the previous one stays; a later good one
    // replaces the message.
    View1* v = open(UnreadablePicture - 1); // blank picture: the message
    ASSERT_NE(v, nullptr);
    Click(widget(v, "Image6"));
    EXPECT_EQ(st().CurrentTitle, UnreadablePicture);
    // The two prints are still those of the blank picture at position 8, since an unreadable
    // picture leaves the box as it was.
    EXPECT_EQ(PrintsOf(v, QStringLiteral("Picture2")).size(), 2u);
    Click(widget(v, "Image6")); // outside the disc again
    Click(widget(v, "Image6")); // L01
    EXPECT_EQ(PictureOf(v, QStringLiteral("Picture2")), "parts/large/L01.bmp");
    EXPECT_TRUE(PrintsOf(v, QStringLiteral("Picture2")).empty());
    Click(widget(v, "Image6")); // wraps to 0 (L01), then 1 (L02), then back to ...
    Click(widget(v, "Image6"));
    EXPECT_EQ(PictureOf(v, QStringLiteral("Picture2")), "parts/large/L02.bmp");
    // The position is set directly because the arrows cannot get from 1 to 9 with L02 still shown:
    // going back passes 10 and going forward passes 7 and 8, and each of those replaces the
    // picture with the message.
    st().CurrentTitle = UnreadablePicture;
    v->Scrl();
    EXPECT_EQ(PictureOf(v, QStringLiteral("Picture2")), "parts/large/L02.bmp");
    // The counter has moved on to position 9, so the page was refilled and only the picture was
    // kept.
    EXPECT_EQ(counter(v), "10/12");
}

TEST_F(View1Screen, TitleNumbersOutsideTheDatabaseShowOnlyTheHeadings)
{
    // A cleared record has no field contents, so the text built from it is the headings alone.
    TitleRecord cleared;
    cleared.clear();
    const QString headings = Shown(BuildTitleText(cleared));
    ASSERT_TRUE(headings.startsWith(QStringLiteral("＜解説＞\n\n＜動作環境＞\n●ＣＰＵ\n")));
    for (int position : {OutsideDatabase, GarbageTitleNo}) {
        SCOPED_TRACE(position);
        View1* v = open(position);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(text(v), headings);
        h->shell->screens().unload(v);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A title number without a record is not reported; only a database that is missing or
    // unreadable brings up a message, as checked next.
    EXPECT_TRUE(h->dialogs.shown.empty());
    // No title database at all, or one that cannot be read: the same page, and a message
    // says that something is wrong with the disc.
    for (const bool unreadable : {false, true}) {
        SCOPED_TRACE(unreadable);
        disc.remove(QStringLiteral("db/dbdata.txt"));
        // A folder under the file's name makes the path exist while it cannot be read as a file.
        if (unreadable)
            QDir(disc.root()).mkpath(QStringLiteral("db/dbdata.txt"));
        h->dialogs.shown.clear();
        View1* v = open(0);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(text(v), headings);
        ASSERT_EQ(h->dialogs.shown.size(), 1u);
        EXPECT_EQ(h->dialogs.shown.front().text, SetupMessage);
        EXPECT_TRUE(v->isEnabled());
        h->shell->screens().unload(v);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(View1Screen, IdlePicturesAndTheDemonstrationButton)
{
    struct Case {
        int position;
        bool demo;
    };
    for (const Case& c : {Case{DemoA, true}, Case{DemoI, true}, Case{DemoV, true},
                          Case{DemoLower, false}, Case{DemoBlank, false}, Case{DemoOther, false}}) {
        SCOPED_TRACE(c.position);
        View1* v = open(c.position);
        ASSERT_NE(v, nullptr);
        // The number after # is the cell of the picture strip. For Image7 cell 2 is the idle look
        // and cell 0 the hover look; the arrows use 2 and 3 when idle, 0 and 1 under the mouse.
        const QString idle = c.demo ? QStringLiteral("parts/menu/icon_p2.bmp#2") : QString();
        // The arrows carry no picture until the mouse first moves.
        EXPECT_EQ(PictureOf(v, QStringLiteral("Image5")), QString());
        EXPECT_EQ(PictureOf(v, QStringLiteral("Image7")), idle);
        MoveOn(widget(v, "Picture2"));
        EXPECT_EQ(PictureOf(v, QStringLiteral("Image5")), "parts/menu/view_p1.bmp#2");
        EXPECT_EQ(PictureOf(v, QStringLiteral("Image6")), "parts/menu/view_p1.bmp#3");
        MoveOn(widget(v, "Image5"));
        EXPECT_EQ(PictureOf(v, QStringLiteral("Image5")), "parts/menu/view_p1.bmp#0");
        MoveOn(widget(v, "Image6"));
        EXPECT_EQ(PictureOf(v, QStringLiteral("Image5")), "parts/menu/view_p1.bmp#2");
        EXPECT_EQ(PictureOf(v, QStringLiteral("Image6")), "parts/menu/view_p1.bmp#1");
        MoveOn(widget(v, "Image7"));
        EXPECT_EQ(PictureOf(v, QStringLiteral("Image7")),
                  c.demo ? QStringLiteral("parts/menu/icon_p2.bmp#0") : QString());
        // Without a demonstration the hover on Image7 changed nothing at all.
        EXPECT_EQ(PictureOf(v, QStringLiteral("Image6")),
                  c.demo ? QStringLiteral("parts/menu/view_p1.bmp#3") : "parts/menu/view_p1.bmp#1");
        // Moves over the text box arrive at its viewport, as a real pointer's do.
        MoveOn(v->control(QStringLiteral("Text1"))->as<MultiLineText>()->viewport());
        EXPECT_EQ(PictureOf(v, QStringLiteral("Image6")), "parts/menu/view_p1.bmp#3");
        EXPECT_EQ(PictureOf(v, QStringLiteral("Image7")), idle);
        h->shell->screens().unload(v);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Stand-ins for the demonstration screens, to see what the button hands over.
class Backdrop : public Screen {
public:
    Backdrop(Shell& s, ScreenId id) : Screen(s, id) {}
    void loadRoutine() override { showScreen(); }
};

TEST_F(View1Screen, TheDemonstrationButtonHandsOverAndHidesTheScreen)
{
    // Without a title demonstration a click does nothing.
    View1* v = open(DemoLower);
    ASSERT_NE(v, nullptr);
    // With the log emptied, the check below also shows that the dead button makes no click sound.
    h->log.clear();
    Click(widget(v, "Image7"));
    EXPECT_TRUE(v->isVisible());
    EXPECT_TRUE(v->isEnabled());
    EXPECT_TRUE(h->log.lines(QStringLiteral("media")).isEmpty());
    EXPECT_EQ(st().DemoProgram, QString());
    h->shell->screens().unload(v);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    struct Case {
        int position;
        const char* kind;
        const char* name;
    };
    for (const Case& c : {Case{DemoA, "A", "robo"}, Case{DemoV, "V", "sora.avi"}}) {
        SCOPED_TRACE(c.kind);
        // Registered before the click, so the button loads these bare screens and the state it set
        // can be read undisturbed.
        h->shell->screens().addFactory(ScreenId::Dummy,
                                       [](Shell& s) { return new Backdrop(s, ScreenId::Dummy); });
        h->shell->screens().addFactory(
            ScreenId::Demosetu, [](Shell& s) { return new Backdrop(s, ScreenId::Demosetu); });
        v = open(c.position);
        ASSERT_NE(v, nullptr);
        Click(widget(v, "Image7"));
        EXPECT_EQ(st().ActiveDemoKind, c.kind);
        EXPECT_EQ(st().DemoReturnScreen, ScreenId::View1);
        // The paths use backslashes, and ".exe" is added to the whole name: "sora.avi" gives a
        // program ending in "sora.avi.exe" and a video file ending in "sora.avi". Both fields are
        // filled for either kind.
        const QString base = disc.root() + QStringLiteral("\\demo\\") + QLatin1String(c.name);
        EXPECT_EQ(st().DemoProgram, base + QStringLiteral(".exe"));
        EXPECT_EQ(st().VideoFile, base);
        EXPECT_EQ(st().MediaCaller, "VIEW1");
        ASSERT_NE(h->shell->screens().topVisible(), nullptr);
        EXPECT_EQ(h->shell->screens().topVisible()->id(), ScreenId::Demosetu);
        EXPECT_EQ(h->shell->screens().find(ScreenId::View1), v); // hidden, still loaded
        EXPECT_FALSE(v->isVisible());
        EXPECT_FALSE(v->isEnabled());
        EXPECT_EQ(PictureOf(v, QStringLiteral("Image5")), QString());
        // Click() sends a press and a release but no move, so this look comes from the click
        // itself and not from hovering.
        EXPECT_EQ(PictureOf(v, QStringLiteral("Image7")), "parts/menu/icon_p2.bmp#0");
        h->shell->screens().unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(View1Screen, BackMenuAndOrderButtonsLeaveTheScreen)
{
    struct Case {
        const char* button;
        ScreenId returnScreen;
        ScreenId expected;
    };
    disc.wave(QStringLiteral("parts/WAV/bgm1.wav"), 1000);
    for (const Case& c : {Case{"Image3", ScreenId::list1, ScreenId::list1},
                          Case{"Image3", ScreenId::Junle1, ScreenId::Junle1},
                          Case{"Image4", ScreenId::list1, ScreenId::Menu}}) {
        SCOPED_TRACE(c.button);
        // Reset in each pass, since the back button sets it to 1 and the menu button is expected
        // to leave it at 0.
        st().CameBack = 0;
        st().HeaderPicture = QStringLiteral("004.bmp");
        View1* v = open(4);
        ASSERT_NE(v, nullptr);
        // Set after open(), which writes list1 itself. The back button must therefore follow the
        // value current at the time of the click, while the menu button goes to Menu whatever it
        // holds.
        st().ReturnScreen = c.returnScreen;
        Click(widget(v, c.button));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(h->shell->screens().find(ScreenId::View1), nullptr);
        ASSERT_NE(h->shell->screens().topVisible(), nullptr);
        EXPECT_EQ(h->shell->screens().topVisible()->id(), c.expected);
        EXPECT_EQ(st().CameBack, c.expected == ScreenId::Menu ? 0 : 1);
        h->shell->screens().unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The order guide records View1 to come back to; coming back shows the same title.
    View1* v = open(4);
    ASSERT_NE(v, nullptr);
    Click(widget(v, "Image6"));
    Click(widget(v, "Image2"));
    EXPECT_EQ(st().OrderReturnScreen, ScreenId::View1);
    h->shell->screens().unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Loaded without open(), which would overwrite CurrentTitle. The position has to survive in
    // the state: the arrow moved it from 4 to 5, so the counter reads "06/12".
    v = dynamic_cast<View1*>(h->shell->screens().load(ScreenId::View1));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(counter(v), "06/12");
}

} // namespace
} // namespace ombrix::test
