/*
 * Answers a fixed processor count of one without asking the system.
 */
#include "Processors.h"

namespace korvanta {

unsigned UsableProcessors() { return 1; }

} // namespace korvanta
