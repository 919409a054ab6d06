#include "screens/detail/Dummy.h"

#include "app/Screens.h"
#include "app/Shell.h"
#include "app/SoundCue.h"

namespace ombrix {

Dummy::Dummy(Shell& shell) : Screen(shell, ScreenId::Dummy, -3)
{
    setInitiallyEnabled(true);
    Picture1 = declare(PictureRow("Picture1", {246, 348, 157, 64}));
}

void Dummy::loadRoutine()
{
    FitToScreen();
    Picture1->setBackColor(Qt::black);
    loadBackground(QStringLiteral("PRE_DEMO.bmp"));
    SoundCue(shell(), 2);
}

void Dummy::repaintCover()
{
    Picture1->repaint();
}

bool Dummy::keyPreview(int key, Qt::KeyboardModifiers)
{
    // Only while the game runs: a demonstration brings its title page back by itself, and a
    // main menu shown beside it would never be put right again.
    if (key != Qt::Key_Escape || shell().screens().find(ScreenId::Demosetu))
        return true;
    revealCaller(ScreenId::Menu);
    shell().screens().unload(this);
    return true;
}

} // namespace ombrix
