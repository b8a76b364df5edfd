// One memory block that is filled with records from its low end, so that an object is reserved and freed in one piece.
// The creator works out the size with `arenaBytes`; taking more than that is a fault of the program.
#pragma once

#include <algorithm>
#include <cassert>
#include <memory>
#include <span>
#include <string_view>

#include "lib/cmn/core/memory.h"

struct ObjArena {
    uint8_t* block = nullptr;
    size_t used = 0;
    size_t size = 0;
};

constexpr size_t kArenaAlignment = 8;

template <typename Record>
constexpr size_t arenaBytes(size_t count) {
    return (count * sizeof(Record) + kArenaAlignment - 1) / kArenaAlignment * kArenaAlignment;
}

// The block is null when there is no memory, which has been reported.
inline ObjArena arenacreate(size_t size, std::string_view name, MemType type) {
    return {static_cast<uint8_t*>(reservememadr(name, static_cast<int64_t>(size), type)), 0, size};
}

template <typename Record>
std::span<Record> arenaalloc(ObjArena& arena, size_t count) {
    static_assert(alignof(Record) <= kArenaAlignment && std::is_trivially_destructible_v<Record>);
    auto* first = reinterpret_cast<Record*>(arena.block + arena.used);
    arena.used += arenaBytes<Record>(count);
    assert(arena.used <= arena.size);
    std::uninitialized_value_construct_n(first, count);
    return {first, count};
}

template <typename Record>
std::span<Record> arenacopy(ObjArena& arena, std::span<const Record> source) {
    const std::span<Record> copy = arenaalloc<Record>(arena, source.size());
    std::ranges::copy(source, copy.begin());
    return copy;
}

inline void arenashrink(ObjArena& arena) {
    if (arena.used != arena.size) resizememadr(arena.block, static_cast<int32_t>(arena.used));
    arena.size = arena.used;
}
