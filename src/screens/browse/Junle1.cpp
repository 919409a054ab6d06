/*
 * Turns a press on one of six pictures into a list of titles. The constructor ties each picture to
 * its index; genre turns that index into a selection and a header picture in the shared state, and
 * list1 takes over from there. The browse table must already hold the genre index, which the menu
 * loads before it opens this screen.
 */
#include "screens/browse/Junle1.h"

#include "app/Accessible.h"
#include "app/Shell.h"
#include "catalog/Selection.h"

namespace ombrix {

Junle1::Junle1(Shell& shell) : Screen(shell, ScreenId::Junle1)
{
    declareStrip(3, strips::suba_p1);

    // A lambda that makes lambdas: pick(2) gives a handler that calls genre(2), with the index
    // stored by value.
    const auto pick = [this](int i) { return [this, i] { genre(i); }; };
    const auto cell = [](int n) { return Hover::Cell(3, n); };
    constexpr Acts Press = Acts::OnPress;
    Picture1 = declare(PictureRow("Picture1", {40, 24, 559, 46}));
    Image5[0] = declare(ImageRow({"Image5", 0}, {80, 128, 154, 103}, cell(0), Press, pick(0)));
    Image5[1] = declare(ImageRow({"Image5", 1}, {248, 128, 154, 103}, cell(1), Press, pick(1)));
    Image5[2] = declare(ImageRow({"Image5", 2}, {416, 128, 154, 103}, cell(2), Press, pick(2)));
    Image5[3] = declare(ImageRow({"Image5", 3}, {80, 256, 154, 103}, cell(3), Press, pick(3)));
    Image5[4] = declare(ImageRow({"Image5", 4}, {248, 256, 154, 103}, cell(4), Press, pick(4)));
    Image5[5] = declare(ImageRow({"Image5", 5}, {416, 256, 154, 103}, cell(5), Press, pick(5)));
    // Back and main menu both return to the main menu.
    declareStandardBar(
        {.end = true, .menu = true, .back = [this] { leaveTo(ScreenId::Menu); }, .guide = true});
    // The genres are drawn in the pictures; the catalogue knows them by their numbers.
    for (int i = 0; i < int(Image5.size()); ++i)
        speak({{Image5[size_t(i)], QStringLiteral("ジャンル%1").arg(i + 1)}});
    speak({{Picture1, ScreenTitle(ScreenId::Junle1)}});
}

// Inverts HeaderFor by trying each button's file name, ignoring case: "004.bmp" matches i = 2 and
// gives number 3.
QString Junle1::HeaderName(const QString& picture)
{
    for (int i = 0; i < Genres; ++i)
        if (picture.compare(HeaderFor(i), Qt::CaseInsensitive) == 0)
            return QStringLiteral("ジャンル%1").arg(i + 1);
    return {};
}

QString Junle1::HeaderFor(int i)
{
    // The number is padded with zeros to three digits: button 0 gives 2, hence "002.bmp".
    // "001.bmp" is this screen's own header.
    return QStringLiteral("%1.bmp").arg(i + 2, 3, 10, QLatin1Char('0'));
}

void Junle1::loadRoutine()
{
    FitToScreen();
    loadBackground(QStringLiteral("suba_b.bmp"));
    loadStrips();
    loadPictureInto(Picture1, QStringLiteral("001.bmp"));
    showAndSpeak(QStringLiteral("file02"), QStringLiteral("bgm3"));
}

void Junle1::genre(int i)
{
    leaveTo(ScreenId::list1, [this, i] {
        AppState& st = shell().state;
        // The first argument names the way of browsing: 1 here, 2 for keywords. The second counts
        // from 1, so button 0 asks for genre 1.
        SelectTitles(1, static_cast<qint16>(i + 1), st.BrowseTable, st.BrowseCount,
                     st.SelectionList, st.SelectionCount);
        st.HeaderPicture = HeaderFor(i);
        // A new list has no chosen line yet, even when the same genre comes again.
        st.ListMarkY = -1;
        return true;
    });
}

} // namespace ombrix
