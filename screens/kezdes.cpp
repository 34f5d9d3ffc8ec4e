#include "frame/fo.h"

// Placeholder until the title screen lands: ends the program.
int kezdet() { return 3; }
