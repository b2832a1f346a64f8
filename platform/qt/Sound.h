#pragma once

// Plays a sound of the desktop's sound theme ("bell", "dialog-information") through
// libcanberra, loaded on the first call; false when none could be played.
bool PlayThemeSound(const char* eventId);
// Stops the sounds playing and returns once every thread playing them has ended; a later
// sound starts afresh. The program's end does it too.
void EndThemeSounds();
