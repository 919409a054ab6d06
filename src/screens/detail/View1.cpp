/*
 * Shows one title of the current selection and lets the user step through the others or start a
 * demonstration. The shared AppState drives it: CurrentTitle picks an entry of SelectionList,
 * which names the BrowseTable slot held in ShownRow, and Scrl redraws the page from that record.
 * The arrows change CurrentTitle and call Scrl again. Starting a demonstration fills in the
 * program, video and return fields of AppState and leaves this screen loaded; going back sets
 * CameBack for the screen returned to.
 */
#include "screens/detail/View1.h"

#include "app/DiscData.h"
#include "app/Screens.h"
#include "app/Shell.h"
#include "app/SoundCue.h"
#include "app/Texts.h"
#include "catalog/TitleText.h"
#include "platform/Dialogs.h"

#include <algorithm>

namespace ombrix {

namespace {
const QString Music = QStringLiteral("bgm4b");
constexpr double ArrowTop = 350;
constexpr double ArrowParkedTop = 1210; // below the canvas while the screen first shows
} // namespace

View1::View1(Shell& shell) : Screen(shell, ScreenId::View1)
{
    declareStrip(3, strips::view_p1);

    const auto cell = [](int strip, int n) { return Hover::Cell(strip, n); };
    constexpr Acts Click = Acts::OnClick;
    Picture1 = declare(PictureRow("Picture1", {40, 24, 559, 46}));
    Picture2 = declare(PictureRow("Picture2", {40, 104, 320, 240}));
    Picture3 = declare(PictureRow("Picture3", {156, 360, 88, 22}));
    Text1 = declare(MultiTextRow("Text1", {384, 96, 226, 305}));
    // Strip 3 holds two pictures for each arrow: cells 0 and 1 are the hover pictures, cells 2 and
    // 3 the idle ones that IconReset shows.
    Image5 = declare(
        ImageRow("Image5", {39, ArrowTop, 52, 43}, cell(3, 0), Click, [this] { arrow(false); }));
    Image6 = declare(
        ImageRow("Image6", {317, ArrowTop, 43, 43}, cell(3, 1), Click, [this] { arrow(true); }));
    Image7 = declare(
        ImageRow("Image7", {39, 424, 82, 49}, cell(2, 0), Click, [this] { startDemonstration(); }));
    declareStandardBar({.end = true, .menu = true, .back = [this] { back(); }, .guide = true});

    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFont f(GothicFont);
    f.setPointSizeF(11.4);
    Text1->setFont(f);
    QPalette pal = Text1->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    Text1->setPalette(pal);

    Picture3->setFontName(GothicFont);
    Picture3->setFontSize(12);
    Picture3->setFontBold(true);
    Picture1->setFontName(GothicFont);
    Picture2->setFontName(GothicFont);
    speak({{Text1, QStringLiteral("タイトルの説明")},
           {Image5, QStringLiteral("前のタイトル")},
           {Image6, QStringLiteral("次のタイトル")},
           {Image7, QStringLiteral("デモを見る")}});
}

void View1::back()
{
    // ReturnScreen is set by the screen that opened this page, as Quiz2 does in openTitle. Quiz2
    // also reads CameBack and plays its narration only when it is 0.
    leaveTo(shell().state.ReturnScreen, [this] {
        // The screen returned to skips its opening narration.
        shell().state.CameBack = 1;
        return true;
    });
}

int View1::FittingTitleSize(double stripWidth, const std::function<double(int)>& width)
{
    // Tries at most 19 sizes, largest first, and an exact fit is refused. With a strip of 559 and
    // widths of 600 at 26, 559 at 25 and 540 at 24, the result is 24.
    for (int s = LargestTitleSize; s >= SmallestTitleSize; --s)
        if (stripWidth > width(s))
            return s;
    return SmallestTitleSize;
}

QString View1::CounterText(int position, int count)
{
    // Two is a minimum width, not a limit: position 7 of 120 reads "07/120".
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return two(position) + QLatin1Char('/') + two(count);
}

bool View1::HasDemonstration(const QString& demoKind)
{
    // The namespace qualifier is needed: without it the name would find this member and the call
    // would recurse without end.
    return ombrix::HasDemonstration(demoKind);
}

const IndexRecord& View1::shownRecord() const
{
    // Keeps the index inside the table whatever the selection list holds; a row of -1 reads slot
    // 0.
    const qint16 row = std::clamp<qint16>(ShownRow, 0, TableSlots - 1);
    return shell().state.BrowseTable[static_cast<size_t>(row)];
}

bool View1::shownHasDemo() const
{
    return HasDemonstration(FieldText(shownRecord(), layout::index::DemoKind));
}

void View1::loadRoutine()
{
    // Its music opens in the background while the page is read.
    PrepareNarration(shell(), Music);
    FitToScreen();
    loadBackground(QStringLiteral("view_b.bmp"));
    loadStrips();
    // The header picture goes in before Scrl, which prints the title's name on the same box.
    loadPictureInto(Picture1, QStringLiteral("moji_b.bmp"));
    Scrl();
    // The arrows stay parked while the screen appears and the demonstration button and text are
    // repainted; they move into place only after that.
    placeArrows(ArrowParkedTop);
    SoundCue(shell(), 2);
    showScreen();
    Image7->repaint();
    Text1->repaint();
    placeArrows(ArrowTop);
    // Music only: the detail screen has no narration of its own.
    shell().state.NarrationName = Music;
    // Both names must be set before cue 3, as in arrow().
    shell().state.MusicName = Music;
    SoundCue(shell(), 3);
    setScreenEnabled(true);
}

void View1::placeArrows(double top)
{
    for (const ImageHandle& arrow : {Image5, Image6}) {
        Control& c = arrow.control();
        QRectF r = c.designRect();
        // Only the top changes, so each arrow keeps its own left edge and size.
        r.moveTop(top);
        c.setDesignRect(r);
        placeControl(c);
        arrow->repaint();
    }
}

void View1::Scrl()
{
    AppState& st = shell().state;
    // CurrentTitle is a position in the selection, not a table slot: with CurrentTitle 4 and
    // SelectionList[4] equal to 37, the page shows BrowseTable[37]. The clamp guards the array
    // index and leaves CurrentTitle itself unchanged.
    const int position = std::clamp<int>(st.CurrentTitle, 0, SelectionSlots - 1);
    ShownRow = st.SelectionList[static_cast<size_t>(position)];
    // Taken after ShownRow is set, because shownRecord and the show functions below all depend on
    // it.
    const IndexRecord& r = shownRecord();

    showLargePicture();

    // A record past the end reads as empty; a database that is missing or cannot be read is
    // said, and the page shows its headings as for an empty record.
    if (!LoadTitle(shell(), ToInt16(NumericValue(r, layout::index::TitleNo))))
        shell().dialogs().message(SetupMessage, MessageIcon::Critical, false);
    // Emptied first, so the box shows the start of the new text.
    Text1->setPlainText(QString());
    Text1->setPlainText(BuildTitleText(st.LoadedTitle));

    showCounter();
    showTitleName();

    showDemoButton();
    // A screen reader names the page's pictures after the title.
    const QString name = TrimmedFieldText(r, layout::index::TitleName);
    // The spoken counter is the last text printed in Picture3, so showCounter has to run before
    // this.
    const auto& counter = Picture3->prints();
    speak({{Picture1, name},
           {Picture2, name},
           {Picture3, counter.empty() ? QString() : counter.back().text}});
}

void View1::showDemoButton()
{
    // Stepping from a title with a demonstration to one without must remove the old button
    // picture, hence the clearing branch.
    if (shownHasDemo())
        showCell(Image7.widget(), 2, 2);
    else
        Image7->clearPicture();
}

void View1::showLargePicture()
{
    PictureBox* box = Picture2.widget();
    const QString name = TrimmedFieldText(shownRecord(), layout::index::LargePicture);
    // A name that would lead out of the disc reads as missing.
    const Picture p = LoadPicture(shell(), PictureFolder::Large, name + QStringLiteral(".bmp"));
    // A missing file replaces the picture with a message, whereas an unreadable one returns
    // further down before anything is erased.
    if (p.status == FileStatus::Missing) {
        box->clearPicture();
        box->cls();
        box->setForeColor(Qt::black);
        box->print(QString());
        box->print(QStringLiteral("FILE Not Found : ") +
                   QString(p.path).replace(QLatin1Char('\\'), QLatin1Char('/')));
        return;
    }
    if (!p.ok())
        return; // unreadable: the previous picture stays
    box->cls();
    box->setPicture(p.image, p.name);
}

void View1::showCounter()
{
    const AppState& st = shell().state;
    PictureBox* box = Picture3.widget();
    const QRectF r = Picture3.designRect();
    // CurrentTitle counts from 0 and the display from 1, so the first of 12 titles reads "01/12".
    const QString counter = CounterText(st.CurrentTitle + 1, st.SelectionCount);
    box->cls();
    box->setForeColor(Qt::black);
    box->setCurrentY((r.height() - box->textHeight(counter)) / 2);
    // Half the spare room goes on each side: a text 40 wide in the 88-wide box starts at 24.
    box->setCurrentX((r.width() - box->textWidth(counter)) / 2);
    box->print(counter);
}

void View1::showTitleName()
{
    PictureBox* box = Picture1.widget();
    const QRectF r = Picture1.designRect();
    const QString name = TrimmedFieldText(shownRecord(), layout::index::TitleName);
    // Text is measured in the box's current font, so each trial really changes the font size of
    // the box.
    const int size = FittingTitleSize(r.width(), [box, &name](int s) {
        box->setFontSize(s);
        return box->textWidth(name);
    });
    // Set before the width is measured again, since the centring below relies on the width at the
    // chosen size.
    box->setFontSize(size);
    const double w = box->textWidth(name);
    box->cls();
    box->setForeColor(Qt::black);
    box->setCurrentY((r.height() - box->textHeight(name)) / 2);
    // At the smallest size a name wider than the strip starts left of it and is cut
    // evenly at both ends.
    box->setCurrentX((r.width() - w) / 2);
    // For example, a name 600 wide in the 559-wide strip starts at -20.5 and loses 20.5 at each
    // end.
    box->print(name);
}

void View1::IconReset()
{
    for (const ImageHandle& b : {bar().end, bar().guide, bar().back, bar().menu})
        b->clearPicture();
    showCell(Image5.widget(), 3, 2);
    showCell(Image6.widget(), 3, 3);
    showDemoButton();
}

void View1::mouseOverControl(Control& c)
{
    // Has to come before the hover test, which would otherwise pass the button on to the base
    // class to be lit.
    if (&c == &Image7.control() && !shownHasDemo())
        return; // no demonstration: the button never lights up
    if (c.def().hover.any()) {
        Screen::mouseOverControl(c);
        return;
    }
    // These controls have no hover picture of their own, so moving onto them is what puts a lit
    // button back to idle.
    if (&c == &Text1.control() || &c == &Picture1.control() || &c == &Picture2.control())
        IconReset();
}

void View1::arrow(bool next)
{
    // Input stays off until the new page is drawn and its music cue given.
    setScreenEnabled(false);
    if (next)
        NextDisp();
    else
        BeforeDisp();
    shell().state.NarrationName = Music;
    shell().state.MusicName = Music;
    SoundCue(shell(), 3);
    setScreenEnabled(true);
}

void View1::NextDisp()
{
    AppState& st = shell().state;
    SoundCue(shell(), 1);
    st.CurrentTitle = static_cast<qint16>(st.CurrentTitle + 1);
    // The wrap must precede Scrl, which clamps to the size of the list and not to SelectionCount.
    // With 12 titles, position 11 steps to 12 and becomes 0.
    if (st.CurrentTitle == st.SelectionCount)
        st.CurrentTitle = 0;
    Scrl();
}

void View1::BeforeDisp()
{
    AppState& st = shell().state;
    SoundCue(shell(), 1);
    st.CurrentTitle = static_cast<qint16>(st.CurrentTitle - 1);
    // From position 0 the step gives -1, which becomes 11 when there are 12 titles.
    if (st.CurrentTitle < 0)
        st.CurrentTitle = static_cast<qint16>(st.SelectionCount - 1);
    Scrl();
}

void View1::startDemonstration()
{
    const QString kind = FieldText(shownRecord(), layout::index::DemoKind);
    if (!HasDemonstration(kind)) {
        // The press is taken and let go: nothing starts.
        setScreenEnabled(false);
        setScreenEnabled(true);
        return;
    }
    const bool started =
        leave({.next = {ScreenId::Dummy, ScreenId::Demosetu},
               .prepare =
                   [this, &kind] {
                       // The demonstration screens read these fields, so they are filled in during
                       // the prepare step. The lambda holds kind by reference and must therefore
                       // run before this function returns.
                       AppState& st = shell().state;
                       const QString name =
                           TrimmedFieldText(shownRecord(), layout::index::DemoName);
                       // Just the first character is passed on, the same one that decides whether
                       // there is a demonstration.
                       st.ActiveDemoKind = kind.left(1);
                       st.DemoReturnScreen = ScreenId::View1;
                       // Both paths are filled in whatever the kind. With drive "E:", the name
                       // "abc" gives the program "E:\demo\abc.exe"; the name "abc.avi" gives the
                       // video "E:\demo\abc.avi".
                       st.DemoProgram =
                           st.CdDrive + QStringLiteral("\\demo\\") + name + QStringLiteral(".exe");
                       // A video carries its own extension.
                       st.VideoFile = st.CdDrive + QStringLiteral("\\demo\\") + name;
                       // Makes AVI::EndProc return to this page instead of the main menu.
                       st.MediaCaller = AppState::CalledFromTitle;
                       return true;
                   },
               .then = Then::KeepLoaded,
               .busy = Busy::None});
    // When the leave fails the page stays as it was, with its arrows still drawn.
    if (!started)
        return;
    // Hidden and disabled, still loaded: the demonstration screens bring it back.
    Image5->clearPicture();
    Image6->clearPicture();
    // Cell 0 is the button's hover picture, not the idle cell 2 that showDemoButton uses.
    showCell(Image7.widget(), 2, 0);
}

void View1::revealed()
{
    // The arrows come back blank; IconReset draws their idle pictures again.
    Image5->clearPicture();
    Image6->clearPicture();
    for (QWidget* w : std::initializer_list<QWidget*>{
             Image7.widget(), Text1.widget(), Picture2.widget(), Image5.widget(), Image6.widget()})
        w->repaint();
}

} // namespace ombrix
