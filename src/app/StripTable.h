#pragma once

#include <QString>
#include <array>

namespace ombrix {

// A picture strip of the disc: its file under \parts\menu\, its grid of rows x columns of
// equal cells, and the smallest cell that covers every hover button showing one of its
// cells (cells are drawn from the button's top-left corner). The screens declare their strips
// from here and the disc check measures the disc's strips against it.
struct StripShape {
    const char* file;
    int rows;
    int cols;
    int minCellWidth;
    int minCellHeight;

    QString fileName() const { return QString::fromLatin1(file); }
};

namespace strips {
inline constexpr StripShape icon_p1{"icon_p1.bmp", 1, 3, 61, 55};
inline constexpr StripShape icon_p2{"icon_p2.bmp", 2, 2, 100, 52};
inline constexpr StripShape menu_p1{"menu_p1.bmp", 3, 1, 319, 106};
inline constexpr StripShape menu_p2{"menu_p2.bmp", 1, 5, 118, 88};
inline constexpr StripShape suba_p1{"suba_p1.bmp", 2, 3, 154, 103};
inline constexpr StripShape subb_p1{"subb_p1.bmp", 3, 4, 145, 97};
inline constexpr StripShape demo_p1{"demo_p1.bmp", 1, 2, 53, 56};
inline constexpr StripShape view_p1{"view_p1.bmp", 2, 2, 52, 43};
inline constexpr StripShape voice_p1{"voice_p1.bmp", 1, 4, 148, 148};
// The title lines of the four kinds of user, one strip a kind.
inline constexpr std::array<StripShape, 4> voiceLines{{
    {"voice1_b.bmp", 3, 1, 214, 24},
    {"voice2_b.bmp", 3, 1, 214, 24},
    {"voice3_b.bmp", 3, 1, 214, 24},
    {"voice4_b.bmp", 3, 1, 214, 24},
}};
inline constexpr StripShape quiz_p2{"quiz_p2.bmp", 1, 2, 148, 103};
inline constexpr StripShape han_p1{"han_p1.bmp", 1, 3, 121, 31};
inline constexpr StripShape han_p2{"han_p2.bmp", 1, 2, 100, 49};
inline constexpr StripShape han_p4{"han_p4.bmp", 1, 3, 148, 34};
// The quiz result strips: one row a recommended title, one column; their rows come with the
// quiz's results. Cells cover the title lines.
inline constexpr int QuizLineWidth = 268;
inline constexpr int QuizLineHeight = 40;
} // namespace strips

} // namespace ombrix
