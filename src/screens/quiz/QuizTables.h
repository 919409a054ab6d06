#pragma once

#include <QString>
#include <QtGlobal>
#include <array>

namespace ombrix {

// What the quiz shows and says: the five questions, and the six results by score (the
// number of questions answered with the left picture). Pictures lie under \parts\menu\,
// narrations are base names of sounds.
struct QuizQuestion {
    const char* picture; // the question screen's background
    const char* narration;
};

struct QuizResult {
    const char* picture; // the result screen's background
    const char* strip;   // hover pictures of the title lines, one row a title
    int stripRows;
    const char* narration;
    const char* commentary; // the commentary screen's background
    const char* commentaryNarration;
};

inline constexpr int QuizQuestionCount = 5;
inline constexpr int QuizScoreCount = 6; // scores 0..5

inline constexpr std::array<QuizQuestion, QuizQuestionCount> QuizQuestions{{
    {"quiz_q1.bmp", "file06a"},
    {"quiz_q2.bmp", "file07"},
    {"quiz_q3.bmp", "file08"},
    {"quiz_q4.bmp", "file09"},
    {"quiz_q5.bmp", "file10"},
}};

inline constexpr std::array<QuizResult, QuizScoreCount> QuizResults{{
    {"quiz_k6.bmp", "quiz_b6.bmp", 3, "file11", "quiz_a6.bmp", "file17"},
    {"quiz_k5.bmp", "quiz_b5.bmp", 2, "file12", "quiz_a5.bmp", "file18"},
    {"quiz_k4.bmp", "quiz_b4.bmp", 2, "file13", "quiz_a4.bmp", "file19"},
    {"quiz_k3.bmp", "quiz_b3.bmp", 3, "file14", "quiz_a3.bmp", "file20"},
    {"quiz_k2.bmp", "quiz_b2.bmp", 3, "file15", "quiz_a2.bmp", "file21"},
    {"quiz_k1.bmp", "quiz_b1.bmp", 2, "file16", "quiz_a1.bmp", "file22"},
}};

// The result of a score; scores outside 0..5 (never made by the quiz) read as the nearest.
inline const QuizResult& QuizResultFor(qint16 score)
{
    const int s = score < 0 ? 0 : (score >= QuizScoreCount ? QuizScoreCount - 1 : score);
    return QuizResults[static_cast<size_t>(s)];
}

} // namespace ombrix
