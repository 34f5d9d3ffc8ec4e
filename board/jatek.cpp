#include "frame/fo.h"

// Placeholder until the board lands: the game is given up at once.
ponty jatek(ember) { return ponty{-1, 0}; }
