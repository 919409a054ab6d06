/*
 * Shows one picture with the standard bar and takes no input of its own; back reopens the order
 * list, and onMenu gives the menu button its own way out, leaveToMenuClosingQuiz.
 */
#include "order/HANBAI6T.h"

#include "app/Shell.h"
#include "order/CustomerEntry.h"

namespace ombrix {

HANBAI6T::HANBAI6T(Shell& shell) : Screen(shell, ScreenId::HANBAI6T)
{
    declareStandardBar(
        {.end = true,
         .menu = true,
         .back = [this] { leave({.next = {ScreenId::HANBAI5}, .busy = Busy::BeforeClick}); },
         .guide = false,
         .onMenu = [this] { leaveToMenuClosingQuiz(); }});
}

void HANBAI6T::loadRoutine()
{
    FitToScreen();
    loadStrips();
    loadBackground(QStringLiteral("han_j04.bmp"));
    const QString music = QStringLiteral("bgm2");
    showAndSpeak(music, music);
}

} // namespace ombrix
