#pragma once

#include "app/Screen.h"

namespace ombrix {

// The hub: three large buttons (genre, keyword, quiz), five small icons (demonstrations,
// two videos, the game, kind of user), the ordering guide and the end button. It loads the
// index file a way of browsing needs before handing over, and answers Alt+F4.
class Menu : public Screen {
    Q_OBJECT
public:
    explicit Menu(Shell& shell);

protected:
    void loadRoutine() override;
    void loadFailed(const LoadFailure& failure) override;
    bool keyPreview(int key, Qt::KeyboardModifiers modifiers) override;
    bool closeRequested() override;
    void revealed() override;

private:
    std::array<ImageHandle, 3> Image3; // genre, keyword, quiz
    std::array<ImageHandle, 5> Image4; // demonstrations, two videos, the game, kind of user

    void largeButton(int i);
    void smallIcon(int i);
    // Loads an index file for the next screen; on failure says so and keeps the menu.
    bool loadIndexOrSay(const QString& fileName);
};

} // namespace ombrix
