#pragma once

// Gives back, once the window has kept its size and no dialog has come or gone for a
// moment, what Qt keeps for sizes and texts no longer shown: the font engines of every
// size the window passed through, the style's pixmaps, and the heap's free room.
void ReleaseCachesWhenSettled();
// The release itself, at once.
void ReleaseCaches();
