#include "pictures/bmpbe.h"

// Placeholder until the BMP loader lands.
kep bmpki(int, int, const char*, int) { return kep{0, 0}; }
