#include "frame/fo.h"

// Placeholder until the settings screen lands.
ember valtoztat(ember man) { return man; }
