#include "frame/fo.h"

// Placeholder until the result screen lands.
void eredmeny(int, int) {}
