#pragma once

#include <QString>

namespace ombrix {

class MediaPlayer;
class MediaSource;
class Shell;

// Puts everything a player reports into the run's trace: its media events as
//   {"ev":"media","player":"MM2","op":"play","file":"parts/WAV/file01.wav","wait":false}
// (the file relative to the disc root, spelt as the program spelt it) and its errors as
// {"ev":"error","text":"..."}. Every player of the program is wired here once, when it is
// made: the sound window's, the simple sound, the video player's.
void WirePlayerToTrace(Shell& shell, MediaSource& player);

// Points a player at a content path (DataRoot + "\parts\WAV\file01.wav"): it opens the file
// found on the disc, and reports name the path as the program spelt it. A path that leads
// to no file is kept as it is, so the player's Open fails on it.
void SetPlayerFile(const Shell& shell, MediaPlayer& player, const QString& contentPath);

// The file behind a content path for a player to open (the path itself when none).
QString PlayerFile(const Shell& shell, const QString& contentPath);

} // namespace ombrix
