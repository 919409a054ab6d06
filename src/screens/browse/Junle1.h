#pragma once

#include "app/Screen.h"

namespace ombrix {

// The genre choice: six genre pictures in two rows of three. A press on a genre selects
// its titles from the genre index the main menu loaded and opens the genre title list
// under that genre's header picture.
class Junle1 : public Screen {
    Q_OBJECT
public:
    explicit Junle1(Shell& shell);

    // The header picture of genre button i (0..5): "002.bmp" .. "007.bmp".
    static QString HeaderFor(int i);
    // What a screen reader calls a genre's header picture ("ジャンル3"); empty for another.
    static QString HeaderName(const QString& picture);

protected:
    void loadRoutine() override;

private:
    void genre(int i);

    PictureHandle Picture1;            // the header
    static constexpr int Genres = 6;
    std::array<ImageHandle, Genres> Image5; // the genres
};

} // namespace ombrix
