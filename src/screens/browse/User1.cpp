#include "screens/browse/User1.h"

#include "app/Shell.h"

namespace ombrix {

User1::User1(Shell& shell) : Screen(shell, ScreenId::User1)
{
    const auto open = [this](int i) { return [this, i] { openLine(i); }; };
    const auto cell = [](int n) { return Hover::Cell(2, n); };
    constexpr Acts Click = Acts::OnClick;
    Image2[0] = declare(ImageRow({"Image2", 0}, {333, 328, 214, 24}, cell(0), Click, open(0)));
    Image2[1] = declare(ImageRow({"Image2", 1}, {333, 349, 214, 24}, cell(1), Click, open(1)));
    Image2[2] = declare(ImageRow({"Image2", 2}, {333, 372, 214, 24}, cell(2), Click, open(2)));
    declareLineButtons(Image2);
    // Neither way out changes the cursor; back returns to the kinds without the greeting.
    declareStandardBar({.end = true,
                        .menu = true,
                        .back = [this] { back(); },
                        .guide = false,
                        .menuBusy = Busy::None});
}

void User1::back()
{
    leave({.next = {ScreenId::User},
           .prepare =
               [this] {
                   shell().state.CameBack = 1;
                   return true;
               },
           .busy = Busy::None});
}

QString User1::BackgroundFor(int k)
{
    return QStringLiteral("voice%1.bmp").arg(k + 1);
}

QString User1::LineStripFor(int k)
{
    return strips::voiceLines[size_t(k)].fileName();
}

void User1::loadRoutine()
{
    FitToScreen();
    const int kind = shell().state.UserType;
    // A kind outside 0..3 has no page of its own: neither picture is loaded.
    if (kind >= 0 && kind <= 3) {
        loadBackground(BackgroundFor(kind));
        declareStrip(2, strips::voiceLines[size_t(kind)]);
    }
    loadStrips();
    for (int k = 0; k < int(Image2.size()); ++k)
        speak({{Image2[size_t(k)], selectionTitle(k)}});
    // Music only, looping.
    showAndSpeak(QStringLiteral("bgm3"), QStringLiteral("bgm3"), Enable::First);
}

void User1::openLine(int i)
{
    // The page always shows three lines; one past the selection opens nothing.
    if (i >= shell().state.SelectionCount)
        return;
    leaveTo(ScreenId::View1, [this, i] {
        AppState& st = shell().state;
        st.CurrentTitle = static_cast<qint16>(i);
        st.ListMarkIndex = static_cast<qint16>(i);
        st.ReturnScreen = ScreenId::User1;
        return true;
    });
}

} // namespace ombrix
