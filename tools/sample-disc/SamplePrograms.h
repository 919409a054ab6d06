#pragma once

// The small programs that the sample disc carries: demonstrations (kinds "A" and "I"), the
// game and the installer. One executable is copied under every name below; when it runs it
// looks itself up here by its file name to know what to say and how to end.

namespace ombrix::disc {

struct SampleProgram {
    const char* name;   // file name without ".exe"
    const char* folder; // folder on the disc
    const char* what;   // the text its window shows (UTF-8)
    int exitStatus;     // status it ends with
};

inline constexpr SampleProgram SamplePrograms[] = {
    {"gamerobo", "game", "ゲーム「ロボロボ大行進」　サンプル版", 0},
    {"setup", "setup", "CD-ROM Ombrix セットアップ（サンプル）", 0},
    {"robopuz", "demo", "デモ：ロボットパズル大作戦", 0},
    {"hoshirc", "demo", "デモ：星くずレーサー", 0},
    {"obake", "demo", "デモ：おばけ屋敷のなぞ", 0},
    {"kaitei", "demo", "デモ：海底たんけん隊（終了コード 1 で終わります）", 1},
    {"eigo", "demo", "デモ：はじめてのえいご", 0},
    {"piano", "demo", "デモ：ピアノ教室ドレミ", 0},
    {"ryori", "demo", "デモ：きょうの料理帳", 0},
    {"tabi", "demo", "デモ：にっぽん列車の旅", 0},
    {"uchu", "demo", "デモ：宇宙ステーション物語", 0},
    {"kanji", "demo", "デモ：かんじマスター", 0},
};

// How long a sample program stays open when nobody closes it. The environment variable
// OMBRIX_SAMPLE_PROGRAM_MS overrides it (tests use a short time).
inline constexpr int SampleProgramDefaultMs = 3000;

} // namespace ombrix::disc
