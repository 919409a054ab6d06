#pragma once

#include "app/Screen.h"

namespace ombrix {

// The keyword choice: twelve keyword pictures, four across and three down. A press on a
// keyword selects the titles that carry it from the keyword index the main menu loaded and
// opens the thumbnail pages at their first page under that keyword's header picture.
class Key1 : public Screen {
    Q_OBJECT
public:
    explicit Key1(Shell& shell);

    static constexpr int Keywords = 12;

    // The header picture of keyword k (0..11): "009.bmp" .. "020.bmp".
    static QString HeaderFor(int k);
    // What a screen reader calls a keyword's header picture ("キーワード3"); empty for another.
    static QString HeaderName(const QString& picture);

protected:
    void loadRoutine() override;

private:
    void keyword(int k);

    PictureHandle Picture1;                   // the header
    std::array<ImageHandle, Keywords> Image5; // the keywords, row by row from the top left
};

} // namespace ombrix
