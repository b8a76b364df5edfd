// Unpacking of the LZ format, in bytes of output a second, beside a plain copy. It should reach 300 MB/s.
#include <benchmark/benchmark.h>

#include <cstring>

#include "lib/cmn/file/lz_pack.h"
#include "lib/cmn/file/unpack.h"
#include "tests/lib/cmn/file/sample_data.h"

namespace {

// The packer matches only within the first 32 KB, so pieces of that size are the most work for the decoder. There are
// many different ones, so that the processor cannot learn their branches by heart.
constexpr size_t kPieceSize = 32'000;
constexpr size_t kPieceCount = 64;

void unpackLz(benchmark::State& state, Bytes (*sample)(size_t size)) {
    std::vector<Bytes> pieces;
    for (size_t i = 0; i < kPieceCount; ++i) pieces.push_back(lzpacked(sample(kPieceSize - i)));
    Bytes destination(kPieceSize);
    int64_t unpacked = 0;
    for (auto _ : state) {
        for (const Bytes& piece : pieces) unpacked += dounpack(piece, destination);
    }
    state.SetBytesProcessed(unpacked);
}

void plainCopy(benchmark::State& state) {
    const Bytes source = randomBytes(kPieceSize * kPieceCount);
    Bytes destination(kPieceSize);
    for (auto _ : state) {
        for (size_t i = 0; i < kPieceCount; ++i) {
            std::memcpy(destination.data(), &source[i * kPieceSize], kPieceSize);
            benchmark::DoNotOptimize(destination.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * source.size());
}

BENCHMARK_CAPTURE(unpackLz, matches, packableBytes);
BENCHMARK_CAPTURE(unpackLz, literals, randomBytes);
BENCHMARK(plainCopy)->Name("memcpy");

}  // namespace
