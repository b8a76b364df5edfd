// Named memory blocks, reserved first-fit from up to 16 memory classes, each a region that its creator hands over.
// Sizes are in bytes, and blocks are 8-aligned. A class made with a lock may be used from any thread; one without, and
// the table of classes, from one thread at a time.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "lib/cmn/core/memory_fill.h"

// A class number, joined with any of the placement bits.
using MemType = uint32_t;
constexpr MemType kMemClassMask = 0x0F;
constexpr MemType kMemLow = 0;            // "RAM", from its low end
constexpr MemType kMemHigh = 0x10;        // from the high end of the region
constexpr MemType kMemLargest = 0x20;     // from the largest free block
constexpr MemType kMemExtraWord = 0x800;  // clear the trailer's last word

constexpr int32_t kMemClassCount = 16;
constexpr int32_t kMainMemClass = 0;
constexpr int32_t kMainMemClassAlias = 1;

inline std::atomic<MemType> defaultmemtype = kMemLow;

// Called before an out-of-memory report.
inline std::atomic<void (*)()> outofmemoryhook = nullptr;

// What `memblockflags` shows beside the block's memory type.
constexpr uint16_t kMemBlockNamed = 0x100;
constexpr uint16_t kMemBlockGuarded = 0x200;
constexpr uint16_t kMemBlockPositioned = 0x400;
constexpr uint16_t kMemBlockFree = 0x4000;
constexpr uint16_t kMemBlockSentinel = 0x8000;

struct MemClassOptions {
    int32_t granularity = 8;  // whole blocks are multiples of this power of two
    int32_t alignment = 32;   // of the first block's data
    int32_t trailerSize = 0;  // 16 holds the end guard and the source position
    bool endGuard = false;
    bool sourcePositions = false;
    bool names = false;
    bool lock = false;
    int32_t (*purgeCallback)() = nullptr;  // kept for the class's owner; the allocator never calls it
};

// Makes a class over a region that stays the caller's. Returns its free bytes, 0 on failure.
int32_t creatememclass(int32_t memClass, std::string_view name, std::span<uint8_t> region,
                       const MemClassOptions& options);
// False when there was no such class.
bool freememclass(int32_t memClass);
// The lowest unused class number from 1; `kMemClassCount`, reported, when there is none.
int32_t getfreememclass();
void initmemclasses();

// Make the main class "RAM" and its alias, and return its free bytes.
int32_t initmemory(int32_t size);
int32_t initmemoryat(std::span<uint8_t> region);
int32_t initmemorydefault();
void freememory();

// The block is not cleared and has at least 8 bytes. An empty name is none. Null on failure, which is reported.
void* reservememadr(std::string_view name, int64_t size, MemType type);
// The same without a report.
void* reservememadrquiet(std::string_view name, int64_t size, MemType type);
// Accepts null. False, reported, for anything else that is not a reserved block.
bool purgememadr(const void* block);

constexpr int32_t kResizeToLargest = -1;
// Grows or shrinks in place, as far as the next block allows: `memblocksize` tells the result.
void* resizememadr(void* block, int32_t size);

// An unnamed block of the default type.
void* reservemem(int32_t size);
void purgemem(void* block);

int32_t memblocksize(const void* block);
const char* memblockname(const void* block);  // null when it has none
uint16_t memblockflags(const void* block);

// The size of the largest free block.
int32_t availmem();
int32_t classavailmem(MemType type);

// The reserved block whose data holds the address, or null.
void* findmemblock(const void* address);

// A block of value-initialised records; empty, with null data, on failure. Give `data()` to `purgememadr`.
template <typename T>
std::span<T> reservearray(std::string_view name, int64_t count, MemType type) {
    static_assert(alignof(T) <= 8 && std::is_trivially_destructible_v<T>);
    auto* first = static_cast<T*>(reservememadr(name, count * int64_t{sizeof(T)}, type));
    if (!first) return {};
    std::uninitialized_value_construct_n(first, count);
    return {first, static_cast<size_t>(count)};
}

// A block of exactly these bytes, not cleared; empty, with null data, on failure.
inline std::span<uint8_t> reservebytes(std::string_view name, int64_t size, MemType type) {
    auto* first = static_cast<uint8_t*>(reservememadr(name, size, type));
    return {first, first ? static_cast<size_t>(size) : 0};
}

// Gives a block back at the end of a scope.
struct MemBlockPurger {
    void operator()(const void* block) const { purgememadr(block); }
};
using ScopedMemBlock = std::unique_ptr<const void, MemBlockPurger>;
