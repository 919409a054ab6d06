#include "screens/browse/User.h"

#include "app/Shell.h"
#include "catalog/Selection.h"

namespace ombrix {

User::User(Shell& shell) : Screen(shell, ScreenId::User)
{
    declareStrip(2, strips::voice_p1);

    const auto pick = [this](int k) { return [this, k] { kind(k); }; };
    const auto cell = [](int n) { return Hover::Cell(2, n); };
    constexpr Acts Click = Acts::OnClick;
    Image2[0] = declare(ImageRow({"Image2", 0}, {425, 79, 148, 148}, cell(0), Click, pick(0)));
    Image2[1] = declare(ImageRow({"Image2", 1}, {72, 236, 148, 148}, cell(1), Click, pick(1)));
    Image2[2] = declare(ImageRow({"Image2", 2}, {248, 236, 148, 148}, cell(2), Click, pick(2)));
    Image2[3] = declare(ImageRow({"Image2", 3}, {425, 236, 148, 148}, cell(3), Click, pick(3)));
    for (int k = 0; k < int(Image2.size()); ++k)
        speak({{Image2[size_t(k)], QStringLiteral("ユーザータイプ%1").arg(k + 1)}});
    // Back and main menu both return to the main menu, leaving the cursor as it is. There is
    // no ordering guide here.
    declareStandardBar({.end = true,
                        .menu = true,
                        .back = [this] { leave({.next = {ScreenId::Menu}, .busy = Busy::None}); },
                        .guide = false,
                        .menuBusy = Busy::None});
}

void User::loadRoutine()
{
    FitToScreen();
    loadBackground(QStringLiteral("voice_mn.bmp"));
    loadStrips();
    // From the main menu the greeting, then the music; back from a kind's page the music
    // at once.
    const bool cameBack = shell().state.CameBack != 0;
    showAndSpeak(cameBack ? QStringLiteral("bgm3") : QStringLiteral("file29"),
                 QStringLiteral("bgm3"), Enable::First);
}

void User::kind(int k)
{
    leaveTo(ScreenId::User1, [this, k] {
        AppState& st = shell().state;
        st.UserType = static_cast<qint16>(k);
        SelectTitles(5, static_cast<qint16>(k + 1), st.BrowseTable, st.BrowseCount,
                     st.SelectionList, st.SelectionCount);
        return true;
    });
}

} // namespace ombrix
