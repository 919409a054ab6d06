/*
 * Shows a selection six thumbnails at a time and opens the one pressed. The page number lives in
 * AppState: turnPage() changes it and fillPage() turns it into selection positions, which
 * fillSlot() follows to a record and its picture file. openTitle() does the same sum in reverse,
 * from slot to position. The Variant given to the constructor settles layout, sounds and the order
 * of some loading steps, so a derived screen can reuse the whole flow.
 */
#include "screens/browse/list2.h"

#include "app/Shell.h"
#include "app/Accessible.h"
#include "app/SoundCue.h"
#include "screens/browse/Key1.h"

#include <algorithm>

namespace ombrix {

namespace {
constexpr double PanelTop = 103;
constexpr double PanelParkedTop = 1210; // below the canvas while the page is filled
const QString Placeholder = QStringLiteral("demo_p2.bmp");
} // namespace

// The values for the keyword's pages. The demonstration catalogue passes its own set to the
// protected constructor instead.
list2::Variant list2::Thumbnails()
{
    return {.id = ScreenId::list2,
            .header = {41, 24, 560, 49},
            .panelLeft = 92 + 2.0 / 3,
            .previous = {38, 230, 53, 56},
            .next = {562, 230, 52, 44},
            .back = ScreenId::Key1,
            .panelFirst = false,
            .singlePageDisables = true,
            .turnRestartsMusic = false,
            .enableBeforeSpeaking = true,
            .narration = QStringLiteral("file04"),
            .music = QString()};
}

list2::list2(Shell& shell) : list2(shell, Thumbnails()) {}

list2::list2(Shell& shell, const Variant& variant) : Screen(shell, variant.id), variant_(variant)
{
    declareStrip(3, strips::demo_p1);

    // Makes a handler that remembers its slot number. The title is worked out at the press, so the
    // handlers stay right when the page turns.
    const auto open = [this](int j) { return [this, j] { openTitle(j); }; };
    constexpr Acts Press = Acts::OnPress;
    constexpr Acts Click = Acts::OnClick;
    // Thumbnails never light up; moving onto one turns the lit buttons dark.
    const Hover thumb = Hover::Reset();
    Picture1 = declare(PictureRow("Picture1", variant.header));
    Picture2 = declare(PictureRow("Picture2", {variant.panelLeft, PanelTop, 455, 282}));
    // The thumbnails are children of the panel: their rectangles are relative to it, and
    // placePanel() moves them along with it.
    QWidget* panel = Picture2.widget();
    // clang-format off
    Image5[0] = declare(ImageRow({"Image5", 0}, {9, 11, 137, 103}, thumb, Press, open(0)), panel);
    Image5[1] = declare(ImageRow({"Image5", 1}, {159, 11, 137, 103}, thumb, Press, open(1)), panel);
    Image5[2] = declare(ImageRow({"Image5", 2}, {309, 11, 137, 103}, thumb, Press, open(2)), panel);
    Image5[3] = declare(ImageRow({"Image5", 3}, {9, 149, 137, 103}, thumb, Press, open(3)), panel);
    Image5[4] = declare(ImageRow({"Image5", 4}, {158, 149, 137, 103}, thumb, Press, open(4)), panel);
    Image5[5] = declare(ImageRow({"Image5", 5}, {309, 149, 137, 103}, thumb, Press, open(5)), panel);
    // clang-format on
    declareLineButtons(Image5);
    Image6 = declare(ImageRow("Image6", variant.previous, Hover::Cell(3, 0), Click,
                              [this] { turnPage(false); }));
    Image7 = declare(
        ImageRow("Image7", variant.next, Hover::Cell(3, 1), Click, [this] { turnPage(true); }));
    // Copied by value because the handler outlives the variant argument, which the public
    // constructor passes as a temporary.
    const ScreenId back = variant.back;
    declareStandardBar(
        {.end = true, .menu = true, .back = [this, back] { leaveTo(back); }, .guide = true});
    // The back button is a little wider than the standard one here.
    Control& backButton = bar().back.control();
    // This has to follow declareStandardBar(), which creates the button with its usual size.
    backButton.setDesignRect({412, 424, 58.4, 52});
    placeControl(backButton);
    speak({{Image6, QStringLiteral("前のページ")}, {Image7, QStringLiteral("次のページ")}});
}

// The trimming keeps padding out of the file name: a field holding "ab12" and trailing blanks
// gives "ab12.bmp".
QString list2::ThumbnailFile(const IndexRecord& record)
{
    return TrimmedFieldText(record, layout::index::SmallPicture) + QStringLiteral(".bmp");
}

void list2::placePanel(double left, double top)
{
    Control& c = Picture2.control();
    QRectF r = c.designRect();
    r.moveTo(left, top);
    c.setDesignRect(r);
    placeControl(c);
}

// The panel is parked below the canvas first and brought back after the page is filled and the
// screen painted, so the thumbnails appear together and not one by one.
void list2::loadRoutine()
{
    const AppState& st = shell().state;
    FitToScreen();
    placePanel(variant_.panelLeft, PanelParkedTop);
    loadBackground(QStringLiteral("demo_b.bmp"));
    // panelFirst shifts this load before or after the strips and header; the two opposite tests
    // make sure it happens exactly once.
    if (variant_.panelFirst)
        loadPictureInto(Picture2, QStringLiteral("demo_p3.bmp"));
    loadStrips();
    loadPictureInto(Picture1, st.HeaderPicture);
    speak({{Picture1, variant_.id == ScreenId::DEMO ? ScreenTitle(ScreenId::DEMO)
                                                     : Key1::HeaderName(st.HeaderPicture)}});
    if (!variant_.panelFirst)
        loadPictureInto(Picture2, QStringLiteral("demo_p3.bmp"));

    fillPage();
    showScreen();
    // Paints at once, while the panel is still parked, so the surroundings are on the display
    // before it moves in.
    repaint();
    placePanel(variant_.panelLeft, PanelTop);
    // With one page a turn would only lead back to the same page.
    if (variant_.singlePageDisables && st.PageCount == 1) {
        Image6->setEnabled(false);
        Image7->setEnabled(false);
    }

    SoundCue(shell(), 2);
    if (variant_.enableBeforeSpeaking)
        setScreenEnabled(true);
    // Both names are stored before the cue that follows them, the order turnPage() keeps too.
    shell().state.NarrationName = variant_.narration;
    shell().state.MusicName = variant_.music;
    SoundCue(shell(), 3);
    if (!variant_.enableBeforeSpeaking)
        setScreenEnabled(true);
}

// Page 2 of 15 titles starts at 12: slots 0 to 2 are filled, and slot 3 would be position 15, past
// the last one, so the loop stops. The spoken names are set for all six slots first, so none keeps
// the name from the page before.
void list2::fillPage()
{
    const AppState& st = shell().state;
    const int first = PageSize * st.PageIndex;
    // A screen reader names each thumbnail after its title.
    for (int j = 0; j < PageSize; ++j)
        speak({{Image5[static_cast<size_t>(j)], selectionTitle(first + j)}});
    for (int j = 0; j < PageSize; ++j) {
        const int i = first + j;
        if (i > st.SelectionCount - 1)
            break;
        fillSlot(j, i);
    }
}

// Position i leads to a row through SelectionList, and the row to the record in BrowseTable. An
// index out of range leaves the slot as it is.
void list2::fillSlot(int j, int i)
{
    const AppState& st = shell().state;
    if (i < 0 || i >= SelectionSlots)
        return;
    const int row = st.SelectionList[static_cast<size_t>(i)];
    if (row < 0 || row >= TableSlots)
        return;
    Picture p = LoadPicture(shell(), PictureFolder::Small,
                            ThumbnailFile(st.BrowseTable[static_cast<size_t>(row)]));
    // The placeholder stands in for a missing file only, not for one that fails to load.
    if (p.status == FileStatus::Missing)
        p = LoadPicture(shell(), PictureFolder::Menu, Placeholder);
    // A thumbnail that is there but cannot be read, or no placeholder: the slot stays as
    // it was.
    if (p.ok())
        Image5[static_cast<size_t>(j)]->setPicture(p.image, p.name);
}

// Input is off from the first step to the last, so a second press cannot change PageIndex while
// the slots are being refilled. With three pages, forward from page 2 gives 0 and back from page 0
// gives 2.
void list2::turnPage(bool forward)
{
    setScreenEnabled(false);
    SoundCue(shell(), 1);
    AppState& st = shell().state;
    if (forward)
        st.PageIndex =
            st.PageIndex < st.PageCount - 1 ? static_cast<qint16>(st.PageIndex + 1) : qint16(0);
    else
        // With no page at all the first page stays: PageIndex never goes below 0.
        st.PageIndex = st.PageIndex < 1 ? static_cast<qint16>(std::max(st.PageCount - 1, 0))
                                        : static_cast<qint16>(st.PageIndex - 1);
    // fillPage() does not touch slots past the last title, and fillSlot() leaves a slot alone when
    // its picture fails, so old thumbnails would remain without this.
    for (const ImageHandle& slot : Image5)
        slot->clearPicture();
    if (variant_.turnRestartsMusic) {
        // The narration name takes the music too, so a turn does not ask for the opening narration
        // again.
        st.NarrationName = variant_.music;
        st.MusicName = variant_.music;
        SoundCue(shell(), 3);
    }
    fillPage();
    setScreenEnabled(true);
}

// Slot 3 on page 2 is position 6 * 2 + 3 = 15, which opens a title only if the selection has at
// least 16.
void list2::openTitle(int j)
{
    const AppState& st = shell().state;
    const int position = PageSize * st.PageIndex + j;
    // An empty slot opens nothing.
    if (position < 0 || position >= st.SelectionCount)
        return;
    const ScreenId self = variant_.id;
    // CurrentTitle is a position in the selection, not a row of the table. PageIndex is left
    // alone, so the return finds the same page, and self makes a derived screen the one returned
    // to.
    leaveTo(ScreenId::View1, [this, position, self] {
        AppState& s = shell().state;
        s.CurrentTitle = static_cast<qint16>(position);
        s.ListMarkIndex = static_cast<qint16>(position);
        s.ReturnScreen = self;
        return true;
    });
}

// Pressing the arrow's control runs its own action, so keys and mouse share turnPage(). The key
// counts as handled even when the arrow is disabled; with a modifier it is passed on.
bool list2::keyPreview(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers != Qt::NoModifier || (key != Qt::Key_PageUp && key != Qt::Key_PageDown))
        return false;
    const ImageHandle& arrow = key == Qt::Key_PageDown ? Image7 : Image6;
    if (arrow->isVisible() && arrow->isEnabled())
        press(arrow.control());
    return true;
}

} // namespace ombrix
