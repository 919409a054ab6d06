/*
 * Offers a grid of twelve pictures and, on a press, leaves the matching titles and the paging
 * values in the shared state for list2. One index per picture serves as its hover cell, its
 * selection number less one and the key to its header file. The keyword index must be in the
 * browse table before a press, and the menu sees to that.
 */
#include "screens/browse/Key1.h"

#include "app/Accessible.h"
#include "app/Shell.h"
#include "catalog/Selection.h"

namespace ombrix {

Key1::Key1(Shell& shell) : Screen(shell, ScreenId::Key1)
{
    declareStrip(3, strips::subb_p1);

    // Each keyword lights the cell of the strip at its own place in the grid.
    const auto row = [this](int k, QRectF r) {
        Image5[static_cast<size_t>(k)] = declare(ImageRow(
            {"Image5", k}, r, Hover::Cell(3, k), Acts::OnPress, [this, k] { keyword(k); }));
        // The keywords are drawn in the picture; the catalogue knows them by their numbers.
        speak({{Image5[static_cast<size_t>(k)], QStringLiteral("キーワード%1").arg(k + 1)}});
    };
    Picture1 = declare(PictureRow("Picture1", {40, 24, 559, 46}));
    speak({{Picture1, ScreenTitle(ScreenId::Key1)}});
    // The index runs along the rows, so it equals row times 4 plus column: the picture at x 320, y
    // 192 is in row 1, column 2, which gives 6.
    row(0, {32, 96, 144, 97.6});
    row(1, {176, 96, 144.8, 96.8});
    row(2, {320, 96, 145, 97});
    row(3, {464, 96, 145, 97});
    row(4, {32, 192, 144, 94.4});
    row(5, {176, 192, 145, 94});
    row(6, {320, 192, 145, 94});
    row(7, {464, 192, 145, 94});
    row(8, {32, 288, 144.8, 94.4});
    row(9, {176, 288, 145, 94});
    row(10, {320, 288, 145, 94});
    row(11, {464, 288, 145, 94});
    // Back and main menu both return to the main menu.
    declareStandardBar(
        {.end = true, .menu = true, .back = [this] { leaveTo(ScreenId::Menu); }, .guide = true});
}

// Searches the twelve header names for a match, ignoring case, so it stays in step with HeaderFor
// if the numbering changes.
QString Key1::HeaderName(const QString& picture)
{
    for (int k = 0; k < Keywords; ++k)
        if (picture.compare(HeaderFor(k), Qt::CaseInsensitive) == 0)
            return QStringLiteral("キーワード%1").arg(k + 1);
    return {};
}

QString Key1::HeaderFor(int k)
{
    // Keyword 0 gives 9, padded to "009.bmp"; keyword 1 gives 10 and "010.bmp". The numbers follow
    // on from this screen's own "008.bmp".
    return QStringLiteral("%1.bmp").arg(k + 9, 3, 10, QLatin1Char('0'));
}

void Key1::loadRoutine()
{
    FitToScreen();
    loadBackground(QStringLiteral("subb_b.bmp"));
    loadStrips();
    loadPictureInto(Picture1, QStringLiteral("008.bmp"));
    showAndSpeak(QStringLiteral("file03"), QStringLiteral("bgm3"), Enable::First);
}

void Key1::keyword(int k)
{
    leaveTo(ScreenId::list2, [this, k] {
        AppState& st = shell().state;
        SelectTitles(2, static_cast<qint16>(k + 1), st.BrowseTable, st.BrowseCount,
                     st.SelectionList, st.SelectionCount);
        st.HeaderPicture = HeaderFor(k);
        st.PageIndex = 0;
        // Worked out after SelectTitles, since it depends on the new SelectionCount; earlier it
        // would describe the previous selection.
        st.PageCount = PageCountFor(st.SelectionCount);
        return true;
    });
}

} // namespace ombrix
