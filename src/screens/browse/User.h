#pragma once

#include "app/Screen.h"

namespace ombrix {

// The choice by kind of user: four pictures, one per kind (the top right one is kind 0, the
// bottom row kinds 1 to 3 from left to right). A click on one selects the titles of that
// kind from the user-type index the main menu loaded and opens that kind's page, User1.
class User : public Screen {
    Q_OBJECT
public:
    explicit User(Shell& shell);

    static constexpr int Kinds = 4;

protected:
    void loadRoutine() override;

private:
    void kind(int k);

    std::array<ImageHandle, Kinds> Image2; // the kinds of user
};

} // namespace ombrix
