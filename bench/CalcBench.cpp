// Calculate per call, next to the plainest exact-integer computation of the same block count.
#include "CalcRarParUnit.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

using namespace korvanta;

namespace {

std::vector<std::int32_t> SampleSizes() {
  std::mt19937 random(42);
  std::uniform_int_distribution<std::int32_t> sizes(-2147483647, 2147483647);
  std::vector<std::int32_t> v(4096);
  for (auto& s : v)
    s = sizes(random);
  return v;
}

void BM_Calculate(benchmark::State& state) {
  const auto sizes = SampleSizes();
  TCalcRarPar calc;
  calc.SetyEncLines(3000);
  std::size_t i = 0;
  for (auto _ : state) {
    calc.SetRarFilesize(sizes[i++ & 4095]);
    std::int32_t rar = 0, blocksize = 0, blocks = 0;
    calc.Calculate(rar, blocksize, blocks);
    benchmark::DoNotOptimize(rar);
    benchmark::DoNotOptimize(blocks);
  }
}
BENCHMARK(BM_Calculate);

// floor((2n + d) / 2d) with the tie taken back to even, for n >= 0 and mirrored below.
void BM_IntegerReference(benchmark::State& state) {
  const auto sizes = SampleSizes();
  const std::int64_t d = 3000 * 128;
  std::size_t i = 0;
  for (auto _ : state) {
    const std::int64_t n = sizes[i++ & 4095];
    const std::int64_t a = n < 0 ? -n : n;
    std::int64_t q = (2 * a + d) / (2 * d);
    if ((2 * a + d) % (2 * d) == 0 && (q & 1))
      --q;
    const std::int64_t blocks = n < 0 ? -q : q;
    benchmark::DoNotOptimize(blocks * d);
  }
}
BENCHMARK(BM_IntegerReference);

} // namespace
