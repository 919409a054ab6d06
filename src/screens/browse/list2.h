#pragma once

#include "app/Screen.h"
#include "catalog/Records.h"

namespace ombrix {

// The current selection of titles as pages of six thumbnails (three across, two down) with
// a previous-page and a next-page arrow that wrap around. A press on a thumbnail opens the
// title's detail page; PageIndex and PageCount live in AppState, so a fresh list2 comes back
// on the page it showed. The demonstration catalogue (DEMO) is the same screen with the few
// differences its Variant names.
class list2 : public Screen {
    Q_OBJECT
public:
    explicit list2(Shell& shell);

    static constexpr int PageSize = 6;

    // The thumbnail of the record in the "\parts\small\" folder: its trimmed SmallPicture
    // followed by ".bmp".
    static QString ThumbnailFile(const IndexRecord& record);

protected:
    // Where the demonstration catalogue differs from the keyword's thumbnail pages.
    struct Variant {
        ScreenId id;
        QRectF header;             // Picture1
        double panelLeft;          // where the panel is put once the screen shows
        QRectF previous;           // Image6
        QRectF next;               // Image7
        ScreenId back;             // where Image3 leads
        bool panelFirst;           // the panel's picture is loaded before the strips
        bool singlePageDisables;   // with one page both arrows are disabled
        bool turnRestartsMusic;    // every page turn starts the music from its beginning
        bool enableBeforeSpeaking; // enabled before the narration starts, or after it
        QString narration;
        QString music;
    };
    list2(Shell& shell, const Variant& variant);

    void loadRoutine() override;
    // Page Up and Page Down turn the pages as the arrows on the screen do.
    bool keyPreview(int key, Qt::KeyboardModifiers modifiers) override;

private:
    static Variant Thumbnails();
    // Shows the titles of page PageIndex in the six slots (the slots are empty before).
    void fillPage();
    // Loads the thumbnail of selection position i into slot j.
    void fillSlot(int j, int i);
    void turnPage(bool forward);
    void openTitle(int j);
    void placePanel(double left, double top);

    Variant variant_;
    PictureHandle Picture1;                   // the header
    PictureHandle Picture2;                   // the thumbnail panel
    std::array<ImageHandle, PageSize> Image5; // the thumbnails, inside the panel
    ImageHandle Image6;                       // previous page
    ImageHandle Image7;                       // next page
};

} // namespace ombrix
