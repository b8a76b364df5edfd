// The inside of a memory class, for the allocator alone: a chain of blocks between two sentinels, of which the free
// ones also form a list in address order. Links are 32-bit offsets, so that a header takes 16 bytes on any machine. The
// caller holds the class's lock.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "lib/cmn/core/memory.h"
#include "lib/win/core/locks.h"

// The distance of a block's header from the start of its region.
using MemOffset = int32_t;
constexpr MemOffset kNoMemBlock = -1;

struct MemBlock {
    using Signature = std::array<char, 2>;
    static constexpr Signature kReserved = {'M', 'B'};
    static constexpr Signature kFree = {'F', 'B'};

    static MemBlock& of(const void* data) { return static_cast<MemBlock*>(const_cast<void*>(data))[-1]; }
    uint8_t* data() { return reinterpret_cast<uint8_t*>(this + 1); }
    bool isFree() const { return flags & kMemBlockFree; }

    Signature signature{};
    uint16_t flags = 0;
    int32_t size = 0;  // as asked for; of a free block, all of its room
    MemOffset next = kNoMemBlock;
    MemOffset previous = kNoMemBlock;
};

constexpr int32_t kMemHeaderSize = 16;
static_assert(sizeof(MemBlock) == kMemHeaderSize);

// Every block must have room for the free list's links.
constexpr int32_t kSmallestMemBlock = 8;

class MemClass {
public:
    // Lays out the sentinels and one free block. False when the region is too small for them.
    bool create(int32_t number, std::string_view name, std::span<uint8_t> region, const MemClassOptions& options);
    void destroy();

    CriticalSection* lock() const { return lock_; }

    // Null when no free block is large enough.
    MemBlock* reserve(std::string_view name, int32_t size, MemType type);
    void release(MemBlock& block);
    void resize(MemBlock& block, int32_t size);

    const char* nameOf(MemBlock& block) const;
    MemBlock* blockHolding(const void* address) const;
    int32_t largestFreeSize() const;

private:
    struct FreeLinks {
        MemOffset next = kNoMemBlock;
        MemOffset previous = kNoMemBlock;
    };

    MemBlock* at(MemOffset offset) const;
    MemOffset offsetOf(const MemBlock& block) const;
    int32_t roomOf(const MemBlock& block) const;
    int64_t extentFor(int64_t bytes) const;
    int32_t memblockextra(std::string_view name) const;

    MemBlock& placeHeader(MemOffset offset, MemOffset previous, MemOffset next);
    void setblockheader(MemBlock& block, std::string_view name, int32_t size, MemType type);
    void memclasstrailer(MemBlock& block);
    uint32_t sourcePathNumber(const char* path);

    MemBlock& split(MemBlock& block, int32_t keptRoom);
    void trim(MemBlock& block, int32_t extent);
    MemBlock& carveFromTop(MemBlock& block, int32_t extent);
    void absorbNext(MemBlock& block);
    void absorbNextIfFree(MemBlock& block);

    FreeLinks& linksAt(MemOffset offset);
    const FreeLinks& linksAt(MemOffset offset) const;
    MemOffset nextFree(MemOffset offset, bool downwards) const;
    MemBlock* findfreeblock(int64_t extent, bool downwards) const;
    MemBlock* findlargestblock(int64_t extent, bool downwards) const;
    MemOffset freeBlockBelow(MemOffset offset) const;
    void insertfreeblock(MemBlock& block);
    void unlinkfreeblock(MemBlock& block);

    std::span<uint8_t> region_;
    MemClassOptions options_;
    uint16_t optionFlags_ = 0;
    CriticalSection* lock_ = nullptr;
    FreeLinks freeListHead_;                     // the list is a ring, in which `kNoMemBlock` names this head
    std::array<const char*, 16> sourcePaths_{};  // trailers have no room for a pointer and hold a number from 1
};
