// The seeded random numbers of the benchmarks' job generators.
#ifndef KALOMAX_BENCH_BENCH_RANDOM_H
#define KALOMAX_BENCH_BENCH_RANDOM_H

#include <cstddef>
#include <cstdint>

namespace kalomax::bench {

// SplitMix64: a fixed sequence for a seed, unlike the standard distributions.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}

    uint64_t Next()
    {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // Uniform in [low, high].
    int64_t Between(int64_t low, int64_t high)
    {
        return low + static_cast<int64_t>(Next() % static_cast<uint64_t>(high - low + 1));
    }
    // True with `percent` per cent.
    bool Chance(int percent) { return Between(1, 100) <= percent; }
    template <typename T, size_t N> T Pick(const T (&choices)[N]) { return choices[Between(0, N - 1)]; }

private:
    uint64_t state_;
};

} // namespace kalomax::bench

#endif
