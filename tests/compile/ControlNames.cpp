// A screen reaches its controls through typed members named after them: a misspelt name is
// a compile error, not a control looked up in vain at run time. Built twice by the tests,
// once as it is and once with MISSPELT, which must not compile.
#include "app/Screen.h"

namespace ombrix {

class Named : public Screen {
public:
    explicit Named(Shell& shell) : Screen(shell, ScreenId::Key1)
    {
        Picture1 = declare(PictureRow("Picture1", {40, 24, 559, 46}));
        Image5 = declare(
            ImageRow("Image5", {80, 128, 154, 103}, Hover::Cell(3, 0), Acts::OnPress, [] {}));
#ifdef MISSPELT
        Pictrue1->setFontSize(12);
#else
        Picture1->setFontSize(12);
#endif
        Image5->clearPicture();
    }

protected:
    void loadRoutine() override {}

private:
    PictureHandle Picture1;
    ImageHandle Image5;
};

Screen* MakeNamed(Shell& shell)
{
    return new Named(shell);
}

} // namespace ombrix
