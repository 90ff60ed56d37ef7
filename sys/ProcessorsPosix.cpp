#include "Processors.h"

#include <sched.h>

#include <cstddef>
#include <thread>

namespace korvanta {

unsigned UsableProcessors() {
  // Sets of more processors than cpu_set_t holds are asked for in growing sizes.
  for (std::size_t count = CPU_SETSIZE; count <= (std::size_t{1} << 16); count *= 2) {
    cpu_set_t* set = CPU_ALLOC(count);
    if (set == nullptr)
      break;
    const std::size_t size = CPU_ALLOC_SIZE(count);
    CPU_ZERO_S(size, set);
    const int got = sched_getaffinity(0, size, set);
    const int usable = got == 0 ? CPU_COUNT_S(size, set) : 0;
    CPU_FREE(set);
    if (got == 0)
      return usable > 0 ? static_cast<unsigned>(usable) : 1U;
  }
  const unsigned all = std::thread::hardware_concurrency();
  return all > 0 ? all : 1U;
}

} // namespace korvanta
