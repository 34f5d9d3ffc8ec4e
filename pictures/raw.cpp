#include "pictures/raw.h"

// Placeholder until the raw picture reader lands.
void rajz(int, int, const char*, int) {}
void man_rajz(int, int, ember, int) {}
void nagy_rajz(int, int, const char*, int) {}
