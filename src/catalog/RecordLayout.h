#pragma once

// Byte layout of the catalogue's fixed-width Shift-JIS records. Offsets and widths are in
// bytes; both the readers and the sample-disc generator use these tables.

namespace ombrix::layout {

struct Field {
    int offset;
    int width;
};

namespace index {
constexpr int RecordLength = 157;
constexpr Field TitleNo{0, 3};
constexpr Field GenreCode{3, 3};
constexpr Field KeywordCode1{6, 3};
constexpr Field KeywordCode2{9, 3};
constexpr Field KeywordCode3{12, 3};
constexpr Field QuizCode{15, 3};
constexpr Field DemoKind{18, 2};
constexpr Field UserTypeCode{20, 2};
constexpr Field LargePicture{22, 20};
constexpr Field SmallPicture{42, 20};
constexpr Field DemoName{62, 24};
constexpr Field TitleName{86, 50};
constexpr Field Spare8{136, 8};
constexpr Field Price{144, 11};
constexpr Field LineEnd{155, 2};
} // namespace index

namespace title {
constexpr int RecordLength = 6303;
// Bytes 0..143 repeat the index layout (not read from this record).
constexpr Field Price{144, 11};
constexpr Field Spare14{155, 14};
constexpr Field Spare10{169, 10};
// TextBlock1 .. TextBlock12 start at 179 and follow one another, 255 bytes each.
constexpr int TextBlockWidth = 255;
constexpr Field TextBlock(int n) // n = 1..24
{
    return n <= 12 ? Field{179 + (n - 1) * TextBlockWidth, TextBlockWidth}
                   : Field{3241 + (n - 13) * TextBlockWidth, TextBlockWidth};
}
constexpr Field MicRequired{3239, 2};
constexpr Field LineEnd{6301, 2};

static_assert(TextBlock(2).offset == 434);
static_assert(TextBlock(12).offset == 2984);
static_assert(TextBlock(13).offset == 3241);
static_assert(TextBlock(21).offset == 5281);
static_assert(TextBlock(24).offset == 6046);
static_assert(TextBlock(24).offset + TextBlockWidth == LineEnd.offset);
} // namespace title

} // namespace ombrix::layout
