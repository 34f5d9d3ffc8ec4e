// The dice screen owns the mouse reading that the picture and county tasks
// share with it; the tasks' tests run without the board.
#include "platform/peger.h"

eger eg;
