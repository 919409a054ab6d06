#pragma once

namespace ombrix {

// Gives the screen framework the class of every screen. The program calls it once at
// start-up; a test program that loads real screens calls it too.
void RegisterScreens();

} // namespace ombrix
