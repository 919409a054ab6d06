#include "screens/detail/View1.h"

#include "app/DiscData.h"
#include "app/Screens.h"
#include "app/Shell.h"
#include "app/SoundCue.h"
#include "catalog/TitleText.h"

#include <algorithm>

namespace ombrix {

namespace {
const QString Gothic = QStringLiteral("ＭＳ Ｐゴシック");
const QString Music = QStringLiteral("bgm4b");
constexpr double ArrowTop = 350;
constexpr double ArrowParkedTop = 1210; // below the canvas while the screen first shows
} // namespace

View1::View1(Shell& shell) : Screen(shell, ScreenId::View1)
{
    declareStrip(1, QStringLiteral("icon_p1.bmp"), 1, 3);
    declareStrip(2, QStringLiteral("icon_p2.bmp"), 2, 2);
    declareStrip(3, QStringLiteral("view_p1.bmp"), 2, 2);

    const auto Image = ControlKind::Image;
    const auto Picture = ControlKind::Picture;
    declare({
        {QStringLiteral("Picture1"), -1, Picture, {40, 24, 559, 46}},
        {QStringLiteral("Picture2"), -1, Picture, {40, 104, 320, 240}},
        {QStringLiteral("Picture3"), -1, Picture, {156, 360, 88, 22}},
        {QStringLiteral("Text1"), -1, ControlKind::MultiText, {384, 96, 226, 305}},
        {QStringLiteral("Image5"),
         -1,
         Image,
         {39, ArrowTop, 52, 43},
         Hover::Cell(3, 0),
         Acts::OnClick,
         [this](const MouseAct&) { arrow(false); }},
        {QStringLiteral("Image6"),
         -1,
         Image,
         {317, ArrowTop, 43, 43},
         Hover::Cell(3, 1),
         Acts::OnClick,
         [this](const MouseAct&) { arrow(true); }},
        {QStringLiteral("Image7"),
         -1,
         Image,
         {39, 424, 82, 49},
         Hover::Cell(2, 0),
         Acts::OnClick,
         [this](const MouseAct&) { startDemonstration(); }},
    });
    declareStandardBar({.end = true,
                        .menu = true,
                        .back =
                            [this] {
                                leaveTo(this->shell().state.ReturnScreen, [this] {
                                    // The screen returned to skips its opening narration.
                                    this->shell().state.CameBack = 1;
                                    return true;
                                });
                            },
                        .guide = true});

    MultiLineText* text = control(QStringLiteral("Text1"))->multiText();
    text->setReadOnly(true);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFont f(Gothic);
    f.setPointSizeF(11.4);
    text->setFont(f);
    QPalette pal = text->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    text->setPalette(pal);

    PictureBox* counter = control(QStringLiteral("Picture3"))->picture();
    counter->setFontName(Gothic);
    counter->setFontSize(12);
    counter->setFontBold(true);
    control(QStringLiteral("Picture1"))->picture()->setFontName(Gothic);
    control(QStringLiteral("Picture2"))->picture()->setFontName(Gothic);
}

int View1::FittingTitleSize(double stripWidth, const std::function<double(int)>& width)
{
    for (int s = LargestTitleSize; s >= SmallestTitleSize; --s)
        if (stripWidth > width(s))
            return s;
    return SmallestTitleSize;
}

QString View1::CounterText(int position, int count)
{
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return two(position) + QLatin1Char('/') + two(count);
}

bool View1::HasDemonstration(const QString& demoKind)
{
    if (demoKind.isEmpty())
        return false;
    const QChar k = demoKind.front();
    return k == QLatin1Char('A') || k == QLatin1Char('I') || k == QLatin1Char('V');
}

const IndexRecord& View1::shownRecord() const
{
    const qint16 row = std::clamp<qint16>(ShownRow, 0, TableSlots - 1);
    return shell().state.BrowseTable[static_cast<size_t>(row)];
}

bool View1::shownHasDemo() const
{
    return HasDemonstration(FieldText(shownRecord(), layout::index::DemoKind));
}

void View1::loadRoutine()
{
    FitToScreen();
    loadBackground(QStringLiteral("view_b.bmp"));
    loadStrips();
    loadPictureInto(*control(QStringLiteral("Picture1")), QStringLiteral("moji_b.bmp"));
    Scrl();
    placeArrows(ArrowParkedTop);
    SoundCue(shell(), 2);
    showScreen();
    control(QStringLiteral("Image7"))->widget()->repaint();
    control(QStringLiteral("Text1"))->widget()->repaint();
    placeArrows(ArrowTop);
    // Music only: the detail screen has no narration of its own.
    shell().state.NarrationName = Music;
    shell().state.MusicName = Music;
    SoundCue(shell(), 3);
    setScreenEnabled(true);
}

void View1::placeArrows(double top)
{
    for (const char* name : {"Image5", "Image6"}) {
        Control* c = control(QLatin1String(name));
        QRectF r = c->designRect();
        r.moveTop(top);
        c->setDesignRect(r);
        placeControl(*c);
        c->widget()->repaint();
    }
}

void View1::Scrl()
{
    AppState& st = shell().state;
    const int position = std::clamp<int>(st.CurrentTitle, 0, SelectionSlots - 1);
    ShownRow = st.SelectionList[static_cast<size_t>(position)];
    const IndexRecord& r = shownRecord();

    showLargePicture();

    LoadTitle(shell(), ToInt16(NumericValue(r, layout::index::TitleNo)));
    MultiLineText* text = control(QStringLiteral("Text1"))->multiText();
    // Emptied first, so the box shows the start of the new text.
    text->setPlainText(QString());
    text->setPlainText(BuildTitleText(st.LoadedTitle));

    showCounter();
    showTitleName();

    ImageButton* demo = control(QStringLiteral("Image7"))->image();
    if (shownHasDemo())
        demo->setPicture(strip(2).cell(2), strip(2).cellName(2));
    else
        demo->clearPicture();
}

void View1::showLargePicture()
{
    PictureBox* box = control(QStringLiteral("Picture2"))->picture();
    const QString name = TrimmedFieldText(shownRecord(), layout::index::LargePicture);
    const QString path =
        shell().contentPath(QStringLiteral("\\parts\\large\\"), name + QStringLiteral(".bmp"));
    // A name that would lead out of the disc resolves to nothing, like a missing file.
    const QString real = shell().resolve(path);
    if (real.isEmpty()) {
        box->clearPicture();
        box->cls();
        box->setForeColor(Qt::black);
        box->print(QString());
        box->print(QStringLiteral("FILE Not Found : ") +
                   QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
        return;
    }
    const QImage img(real);
    if (img.isNull())
        return; // unreadable: the previous picture stays
    box->cls();
    box->setPicture(img, shell().relativeName(path));
}

void View1::showCounter()
{
    const AppState& st = shell().state;
    PictureBox* box = control(QStringLiteral("Picture3"))->picture();
    const QRectF r = control(QStringLiteral("Picture3"))->designRect();
    const QString counter = CounterText(st.CurrentTitle + 1, st.SelectionCount);
    box->cls();
    box->setForeColor(Qt::black);
    box->setCurrentY((r.height() - box->textHeight(counter)) / 2);
    box->setCurrentX((r.width() - box->textWidth(counter)) / 2);
    box->print(counter);
}

void View1::showTitleName()
{
    PictureBox* box = control(QStringLiteral("Picture1"))->picture();
    const QRectF r = control(QStringLiteral("Picture1"))->designRect();
    const QString name = TrimmedFieldText(shownRecord(), layout::index::TitleName);
    const int size = FittingTitleSize(r.width(), [box, &name](int s) {
        box->setFontSize(s);
        return box->textWidth(name);
    });
    box->setFontSize(size);
    const double w = box->textWidth(name);
    box->cls();
    box->setForeColor(Qt::black);
    box->setCurrentY((r.height() - box->textHeight(name)) / 2);
    // At the smallest size a name wider than the strip starts left of it and is cut
    // evenly at both ends.
    box->setCurrentX((r.width() - w) / 2);
    box->print(name);
}

void View1::IconReset()
{
    for (const char* name : {"Image1", "Image2", "Image3", "Image4"})
        if (Control* c = control(QLatin1String(name)))
            c->image()->clearPicture();
    control(QStringLiteral("Image5"))->image()->setPicture(strip(3).cell(2), strip(3).cellName(2));
    control(QStringLiteral("Image6"))->image()->setPicture(strip(3).cell(3), strip(3).cellName(3));
    ImageButton* demo = control(QStringLiteral("Image7"))->image();
    if (shownHasDemo())
        demo->setPicture(strip(2).cell(2), strip(2).cellName(2));
    else
        demo->clearPicture();
}

void View1::mouseOverControl(Control& c)
{
    const QString n = c.fullName();
    if (n == QLatin1String("Image7") && !shownHasDemo())
        return; // no demonstration: the button never lights up
    if (c.def().hover.any()) {
        Screen::mouseOverControl(c);
        return;
    }
    if (n == QLatin1String("Text1") || n == QLatin1String("Picture1") ||
        n == QLatin1String("Picture2"))
        IconReset();
}

void View1::arrow(bool next)
{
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
    if (st.CurrentTitle == st.SelectionCount)
        st.CurrentTitle = 0;
    Scrl();
}

void View1::BeforeDisp()
{
    AppState& st = shell().state;
    SoundCue(shell(), 1);
    st.CurrentTitle = static_cast<qint16>(st.CurrentTitle - 1);
    if (st.CurrentTitle < 0)
        st.CurrentTitle = static_cast<qint16>(st.SelectionCount - 1);
    Scrl();
}

void View1::startDemonstration()
{
    setScreenEnabled(false);
    const QString kind = FieldText(shownRecord(), layout::index::DemoKind);
    if (!HasDemonstration(kind)) {
        setScreenEnabled(true);
        return;
    }
    SoundCue(shell(), 1);
    AppState& st = shell().state;
    st.ActiveDemoKind = kind.left(1);
    st.DemoReturnScreen = ScreenId::View1;
    const QString name = TrimmedFieldText(shownRecord(), layout::index::DemoName);
    st.DemoProgram = st.CdDrive + QStringLiteral("\\demo\\") + name + QStringLiteral(".exe");
    st.VideoFile = st.CdDrive + QStringLiteral("\\demo\\") + name; // carries its own extension
    st.MediaCaller = QStringLiteral("VIEW1");

    Window* backdrop = shell().screens().load(ScreenId::Dummy);
    if (!backdrop) {
        // Without its backdrop the demonstration cannot run: stay on the title.
        setScreenEnabled(true);
        return;
    }
    backdrop->showScreen();
    Window* intro = shell().screens().load(ScreenId::Demosetu);
    if (!intro) {
        shell().screens().unload(backdrop);
        setScreenEnabled(true);
        return;
    }
    intro->showScreen();
    intro->repaint();
    // Hidden and disabled, still loaded: the demonstration screens show it again.
    hideScreen();
    control(QStringLiteral("Image5"))->image()->clearPicture();
    control(QStringLiteral("Image6"))->image()->clearPicture();
    control(QStringLiteral("Image7"))->image()->setPicture(strip(2).cell(0), strip(2).cellName(0));
}

} // namespace ombrix
