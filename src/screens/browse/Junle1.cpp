#include "screens/browse/Junle1.h"

#include "app/Shell.h"
#include "catalog/Selection.h"

namespace ombrix {

Junle1::Junle1(Shell& shell) : Screen(shell, ScreenId::Junle1)
{
    declareStrip(1, QStringLiteral("icon_p1.bmp"), 1, 3);
    declareStrip(2, QStringLiteral("icon_p2.bmp"), 2, 2);
    declareStrip(3, QStringLiteral("suba_p1.bmp"), 2, 3);

    const auto pick = [this](int i) { return [this, i](const MouseAct&) { genre(i); }; };
    const QString img5 = QStringLiteral("Image5");
    const auto Image = ControlKind::Image;
    declare({
        {QStringLiteral("Picture1"), -1, ControlKind::Picture, {40, 24, 559, 46}},
        {img5, 0, Image, {80, 128, 154, 103}, Hover::Cell(3, 0), Acts::OnPress, pick(0)},
        {img5, 1, Image, {248, 128, 154, 103}, Hover::Cell(3, 1), Acts::OnPress, pick(1)},
        {img5, 2, Image, {416, 128, 154, 103}, Hover::Cell(3, 2), Acts::OnPress, pick(2)},
        {img5, 3, Image, {80, 256, 154, 103}, Hover::Cell(3, 3), Acts::OnPress, pick(3)},
        {img5, 4, Image, {248, 256, 154, 103}, Hover::Cell(3, 4), Acts::OnPress, pick(4)},
        {img5, 5, Image, {416, 256, 154, 103}, Hover::Cell(3, 5), Acts::OnPress, pick(5)},
    });
    // Back and main menu both return to the main menu.
    declareStandardBar(
        {.end = true, .menu = true, .back = [this] { leaveTo(ScreenId::Menu); }, .guide = true});
}

QString Junle1::HeaderFor(int i)
{
    return QStringLiteral("%1.bmp").arg(i + 2, 3, 10, QLatin1Char('0'));
}

void Junle1::loadRoutine()
{
    FitToScreen();
    loadBackground(QStringLiteral("suba_b.bmp"));
    loadStrips();
    loadPictureInto(*control(QStringLiteral("Picture1")), QStringLiteral("001.bmp"));
    showAndSpeak(QStringLiteral("file02"), QStringLiteral("bgm3"));
}

void Junle1::genre(int i)
{
    leaveTo(ScreenId::list1, [this, i] {
        AppState& st = shell().state;
        SelectTitles(1, static_cast<qint16>(i + 1), st.BrowseTable, st.BrowseCount,
                     st.SelectionList, st.SelectionCount);
        st.HeaderPicture = HeaderFor(i);
        // A new list has no chosen line yet, even when the same genre comes again.
        st.ListMarkY = -1;
        return true;
    });
}

} // namespace ombrix
