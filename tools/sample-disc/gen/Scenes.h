#pragma once

#include "gen/Art.h"

#include <array>

namespace ombrix::disc {

// Every full-screen picture of the disc, as scenes whose buttons sit at the design
// rectangles of the screens that show them.
struct Scenes {
    Scene menu, junle1, list1, key1, demo, view1;
    Scene user;
    std::array<Scene, 4> user1; // voice1 .. voice4
    Scene quiz0;
    std::array<Scene, 5> quiz1; // quiz_q1 .. quiz_q5
    std::array<Scene, 6> quiz2; // by score 0..5 (quiz_k6 .. quiz_k1)
    std::array<Scene, 6> quiz3; // by score 0..5 (quiz_a6 .. quiz_a1)
    std::array<Scene, 3> jo;    // media entries 1..3
    Scene preDemo, demoI, demoA, ending;
    Scene hanbai, hanbai2, hanbai3, hanbai4, hanbai5, hanbai6t, hanbai6f, hanbai6p;

    QList<const Scene*> all() const;
};

Scenes BuildScenes();

// Rows of the title strip of the quiz result for a score 0..5.
int QuizStripRows(int score);

// Parts of the building, one file each.
void BuildBrowseScenes(Scenes& s);
void BuildQuizScenes(Scenes& s);
void BuildMediaScenes(Scenes& s);
void BuildOrderScenes(Scenes& s);

} // namespace ombrix::disc
