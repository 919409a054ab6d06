/*
 * Maps a button number to the next screen and prepares the shared state that screen reads. The
 * browsing buttons give leaveTo a callback that loads their index file first; if that fails, a
 * message appears and the menu stays. The media buttons record which icon was pressed and keep the
 * menu loaded, so that the icon can be put out when the menu is revealed again. Alt+F4 and the
 * desktop's close request go through one common check.
 */
#include "screens/browse/Menu.h"

#include "app/DiscData.h"
#include "app/Ending.h"
#include "app/Shell.h"
#include "app/SoundCue.h"
#include "app/Texts.h"
#include "catalog/Selection.h"
#include "platform/Dialogs.h"

namespace ombrix {

Menu::Menu(Shell& shell) : Screen(shell, ScreenId::Menu)
{
    // Strip 3 holds the lit cells of the three large buttons, strip 4 those of the five small
    // icons; each cell number equals the button's index.
    declareStrip(3, strips::menu_p1);
    declareStrip(4, strips::menu_p2);

    const auto large = [this](int i) { return [this, i] { largeButton(i); }; };
    const auto small = [this](int i) { return [this, i] { smallIcon(i); }; };
    const auto cell = [](int strip, int n) { return Hover::Cell(strip, n); };
    constexpr Acts Press = Acts::OnPress;
    // clang-format off
    Image3[0] = declare(ImageRow({"Image3", 0}, {302.4, 92, 319.2, 104}, cell(3, 0), Press, large(0)));
    Image3[1] = declare(ImageRow({"Image3", 1}, {302, 196, 319, 106}, cell(3, 1), Press, large(1)));
    Image3[2] = declare(ImageRow({"Image3", 2}, {302, 300, 319, 103}, cell(3, 2), Press, large(2)));
    Image4[0] = declare(ImageRow({"Image4", 0}, {167, 112, 116, 84.8}, cell(4, 0), Press, small(0)));
    Image4[1] = declare(ImageRow({"Image4", 1}, {32, 216, 113, 88}, cell(4, 1), Press, small(1)));
    Image4[2] = declare(ImageRow({"Image4", 2}, {167, 216, 118, 88}, cell(4, 2), Press, small(2)));
    Image4[3] = declare(ImageRow({"Image4", 3}, {32, 320, 112, 88}, cell(4, 3), Press, small(3)));
    Image4[4] = declare(ImageRow({"Image4", 4}, {167, 320, 118, 86}, cell(4, 4), Press, small(4)));
    // clang-format on
    declareStandardBar({.end = true, .menu = false, .back = {}, .guide = true});
    speak({{Image3[0], QStringLiteral("ジャンルでさがす")},
           {Image3[1], QStringLiteral("キーワードでさがす")},
           {Image3[2], QStringLiteral("クイズでさがす")},
           {Image4[0], QStringLiteral("デモカタログ")},
           {Image4[1], QStringLiteral("ビデオ1 製品紹介")},
           {Image4[2], QStringLiteral("ビデオ2 製品紹介")},
           {Image4[3], QStringLiteral("ゲーム")},
           {Image4[4], QStringLiteral("ユーザー別でさがす")}});
}

void Menu::loadRoutine()
{
    FitToScreen();
    loadBackground(QStringLiteral("menu_b1.bmp"));
    loadStrips();
    SoundCue(shell(), 2);
    showScreen();
    // Paints now, without waiting for the event loop, so the menu is visible before the greeting
    // is cued.
    repaint();
    AppState& st = shell().state;
    // The long greeting only on the first visit of a run.
    st.NarrationName = st.MenuVisits == 0 ? QStringLiteral("file01") : QStringLiteral("file31");
    st.MusicName = QStringLiteral("bgm1");
    SoundCue(shell(), 3);
    // Counted after the greeting is chosen: the first load reads 0 and takes "file01", the second
    // reads 1 and takes "file31".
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

bool Menu::keyPreview(int key, Qt::KeyboardModifiers modifiers)
{
    // The menu sees every key first; only Alt+F4 is its own, the rest move the keyboard's focus.
    return CheckExitKey(*this, key, modifiers);
}

bool Menu::closeRequested()
{
    // The desktop's close request is its Alt+F4.
    return CheckExitKey(*this, Qt::Key_F4, Qt::AltModifier);
}

void Menu::revealed()
{
    // The media icon that led away was lit when it was pressed.
    const int entry = shell().state.MediaEntry;
    // The range is tested before the cast, because a negative entry would turn into a huge size_t
    // index.
    if (entry >= 0 && entry < static_cast<int>(Image4.size())) {
        Image4[static_cast<size_t>(entry)]->clearPicture();
        Image4[static_cast<size_t>(entry)]->repaint();
    }
}

bool Menu::loadIndexOrSay(const QString& fileName)
{
    if (LoadIndex(shell(), fileName))
        return true;
    // The busy pointer goes before the box opens, so the user answers it with the normal one.
    shell().setBusy(false);
    shell().dialogs().message(SetupMessage, MessageIcon::Critical, false);
    return false;
}

void Menu::largeButton(int i)
{
    switch (i) {
    case 0:
        // The genre screen selects from the browse table, so its index has to be loaded before the
        // change; a false result from the callback keeps the menu.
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
    // The callbacks below copy this local string, while st refers to the shell's own state and can
    // be captured by reference.
    const QString mpeg = QStringLiteral("\\mpeg\\");
    switch (i) {
    case 0:
        leaveTo(ScreenId::DEMO, [this, &st] {
            if (!loadIndexOrSay(QStringLiteral("index_d.txt")))
                return false;
            // Demonstrations have no choice screen in between, so the selection and the paging
            // values that Key1 would set are prepared here. The load above must come first, as it
            // supplies the table searched.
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
                // The value is also the icon's index in Image4, which revealed uses to clear the
                // lit picture.
                st.MediaEntry = static_cast<qint16>(i);
                // With a CdDrive of "D:", icon 1 gives "D:\mpeg\tolvi03.mpg" and icon 2 the same
                // folder with "tolvi01.mpg".
                st.VideoFile =
                    st.CdDrive + mpeg +
                    (i == 1 ? QStringLiteral("tolvi03.mpg") : QStringLiteral("tolvi01.mpg"));
                st.MediaCaller = AppState::CalledFromMenu;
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
            // Zero makes the User screen open with its greeting "file29"; any other value makes it
            // go straight to the music. A failed load returns earlier and leaves the value as it
            // was.
            st.CameBack = 0;
            return true;
        });
        break;
    default:
        break;
    }
}

} // namespace ombrix
