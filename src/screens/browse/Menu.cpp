#include "screens/browse/Menu.h"

#include "app/DiscData.h"
#include "app/Ending.h"
#include "app/Shell.h"
#include "app/SoundCue.h"
#include "catalog/Selection.h"
#include "platform/Dialogs.h"

namespace ombrix {

namespace {
const QString SetupMessage = QStringLiteral("セットアップしてからやりなおしてください！");
}

Menu::Menu(Shell& shell) : Screen(shell, ScreenId::Menu)
{
    declareStrip(1, QStringLiteral("icon_p1.bmp"), 1, 3);
    declareStrip(2, QStringLiteral("icon_p2.bmp"), 2, 2);
    declareStrip(3, QStringLiteral("menu_p1.bmp"), 3, 1);
    declareStrip(4, QStringLiteral("menu_p2.bmp"), 1, 5);

    const auto large = [this](int i) { return [this, i](const MouseAct&) { largeButton(i); }; };
    const auto small = [this](int i) { return [this, i](const MouseAct&) { smallIcon(i); }; };
    const QString img3 = QStringLiteral("Image3");
    const QString img4 = QStringLiteral("Image4");
    const auto Image = ControlKind::Image;
    declare({
        {img3, 0, Image, {302.4, 92, 319.2, 104}, Hover::Cell(3, 0), Acts::OnPress, large(0)},
        {img3, 1, Image, {302, 196, 319, 106}, Hover::Cell(3, 1), Acts::OnPress, large(1)},
        {img3, 2, Image, {302, 300, 319, 103}, Hover::Cell(3, 2), Acts::OnPress, large(2)},
        {img4, 0, Image, {167, 112, 116, 84.8}, Hover::Cell(4, 0), Acts::OnPress, small(0)},
        {img4, 1, Image, {32, 216, 113, 88}, Hover::Cell(4, 1), Acts::OnPress, small(1)},
        {img4, 2, Image, {167, 216, 118, 88}, Hover::Cell(4, 2), Acts::OnPress, small(2)},
        {img4, 3, Image, {32, 320, 112, 88}, Hover::Cell(4, 3), Acts::OnPress, small(3)},
        {img4, 4, Image, {167, 320, 118, 86}, Hover::Cell(4, 4), Acts::OnPress, small(4)},
    });
    declareStandardBar({.end = true, .menu = false, .back = {}, .guide = true});
}

void Menu::loadRoutine()
{
    FitToScreen();
    loadBackground(QStringLiteral("menu_b1.bmp"));
    loadStrips();
    SoundCue(shell(), 2);
    showScreen();
    repaint();
    AppState& st = shell().state;
    // The long greeting only on the first visit of a run.
    st.NarrationName = st.MenuVisits == 0 ? QStringLiteral("file01") : QStringLiteral("file31");
    st.MusicName = QStringLiteral("bgm1");
    SoundCue(shell(), 3);
    st.MenuVisits = static_cast<qint16>(st.MenuVisits + 1);
    setScreenEnabled(true);
}

void Menu::loadFailed(const LoadFailure&)
{
    shell().setBusy(false);
    shell().dialogs().message(SetupMessage, MessageIcon::Critical, false);
    SoundCue(shell(), 0);
    // Screens unloads the menu once this returns.
}

void Menu::IconReset()
{
    Screen::IconReset();
}

bool Menu::keyPreview(int key, Qt::KeyboardModifiers modifiers)
{
    CheckExitKey(*this, key, modifiers);
    return true; // the menu sees every key; only Alt+F4 does anything
}

bool Menu::loadIndexOrSay(const QString& fileName)
{
    if (LoadIndex(shell(), fileName))
        return true;
    shell().setBusy(false);
    shell().dialogs().message(SetupMessage, MessageIcon::Critical, false);
    return false;
}

void Menu::largeButton(int i)
{
    switch (i) {
    case 0:
        leaveTo(ScreenId::Junle1, [this] { return loadIndexOrSay(QStringLiteral("index_j.txt")); });
        break;
    case 1:
        leaveTo(ScreenId::Key1, [this] { return loadIndexOrSay(QStringLiteral("index_k.txt")); });
        break;
    case 2:
        leaveTo(ScreenId::Quiz0, [this] {
            shell().setBusy(false); // the quiz opens with the normal pointer
            return loadIndexOrSay(QStringLiteral("index_q.txt"));
        });
        break;
    default:
        break;
    }
}

void Menu::smallIcon(int i)
{
    AppState& st = shell().state;
    const QString mpeg = QStringLiteral("\\mpeg\\");
    switch (i) {
    case 0:
        leaveTo(ScreenId::DEMO, [this, &st] {
            if (!loadIndexOrSay(QStringLiteral("index_d.txt")))
                return false;
            SelectTitles(4, 1, st.BrowseTable, st.BrowseCount, st.SelectionList, st.SelectionCount);
            st.HeaderPicture = QStringLiteral("023.bmp");
            st.PageIndex = 0;
            st.PageCount = PageCountFor(st.SelectionCount);
            return true;
        });
        break;
    case 1:
    case 2:
        leaveTo(
            ScreenId::JO,
            [&st, i, mpeg] {
                st.MediaEntry = static_cast<qint16>(i);
                st.VideoFile =
                    st.CdDrive + mpeg +
                    (i == 1 ? QStringLiteral("tolvi03.mpg") : QStringLiteral("tolvi01.mpg"));
                st.MediaCaller = QStringLiteral("MENU");
                return true;
            },
            Then::KeepLoaded);
        break;
    case 3:
        // The game: VideoFile and MediaCaller keep their values.
        leaveTo(
            ScreenId::JO,
            [&st] {
                st.MediaEntry = 3;
                return true;
            },
            Then::KeepLoaded);
        break;
    case 4:
        leaveTo(ScreenId::User, [this, &st] {
            if (!loadIndexOrSay(QStringLiteral("index_u.txt")))
                return false;
            st.CameBack = 0;
            return true;
        });
        break;
    default:
        break;
    }
}

} // namespace ombrix
