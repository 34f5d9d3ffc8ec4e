#include "frame/fo.h"

// Placeholder until the help page lands.
void info(ember) {}
