#pragma once
// How many processors this process may run on: those of its CPU affinity (taskset, a
// container's share, Windows' affinity mask), at least 1; 1 in the page, which runs no threads.

namespace korvanta {

unsigned UsableProcessors();

} // namespace korvanta
