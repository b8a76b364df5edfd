/*
 * Manages one fixed memory region as a chain of blocks, each a header followed by data, a trailer
 * and perhaps a name. Headers refer to their neighbours by offsets from the region's start, and a
 * reserved sentinel at either end stops merging there. Free blocks also form a ring in address
 * order, whose links lie in their own data. reserve unlinks a free block and cuts off what it
 * needs; release and resize absorb free neighbours, so no two free blocks touch. A free block must
 * be unlinked before it is split or absorbed.
 */
#include "lib/cmn/core/mem_class.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <new>

#include "lib/cmn/core/abort_message.h"

// To an address sanitiser a region is one allocation, so free space and trailers are poisoned by hand. In other builds
// the two macros are empty.

namespace {

constexpr int32_t kBlockAlignment = 8;
// The longer sentinel name then takes at most 8 + 5 + 1 = 14 bytes with its zero, within the 16
// set aside for it.
constexpr int32_t kLongestClassName = 8;
constexpr int32_t kLowSentinelSize = 64;
constexpr int32_t kLowSentinelNameRoom = 16;
constexpr int32_t kHighSentinelNameRoom = 16;

// Up to this much spare room stays inside a block instead of becoming a free block.
constexpr int32_t kLargestSlack = 64;

constexpr uint32_t kEndGuard = std::bit_cast<uint32_t>(std::array{'B', 'E', 'N', 'D'});

constexpr int64_t alignDown(int64_t value, int64_t multiple) {
    return value / multiple * multiple;
}

constexpr int64_t alignUp(int64_t value, int64_t multiple) {
    return alignDown(value + multiple - 1, multiple);
}

int64_t addressOf(const void* pointer) {
    return reinterpret_cast<intptr_t>(pointer);
}

uint16_t flagsFor(const MemClassOptions& options) {
    return (options.names ? kMemBlockNamed : 0) | (options.endGuard ? kMemBlockGuarded : 0) |
           (options.sourcePositions ? kMemBlockPositioned : 0);
}

}  // namespace

// Returns false when the region is too small, before anything in the object has changed.
bool MemClass::create(int32_t number, std::string_view name, std::span<uint8_t> region,
                      const MemClassOptions& options) {
    const int64_t start = alignUp(addressOf(region.data()), kBlockAlignment);
    const int64_t length =
        std::min<int64_t>(addressOf(region.data()) + std::ssize(region) - start, std::numeric_limits<MemOffset>::max());
    const int64_t lowEnd = kMemHeaderSize + kLowSentinelSize + options.trailerSize + kLowSentinelNameRoom;
    // The first block's data, not its header, is put on the alignment. Later blocks start whole
    // multiples of the granularity further on.
    const int64_t firstData = alignUp(start + lowEnd + kMemHeaderSize, std::max(options.alignment, kBlockAlignment));
    const int64_t first = firstData - kMemHeaderSize - start;
    const int64_t high =
        alignDown(length - options.trailerSize - kHighSentinelNameRoom - kMemHeaderSize, kBlockAlignment);
    if (high - first < kMemHeaderSize + kSmallestMemBlock) return false;

    *this = {};
    region_ = region.subspan(start - addressOf(region.data()), length);
    options_ = options;
    options_.granularity = std::max(options.granularity, kBlockAlignment);
    optionFlags_ = flagsFor(options);
    lock_ = options.lock ? alloccriticalsection() : nullptr;

    ASAN_POISON_MEMORY_REGION(region_.data(), region_.size());
    name = name.substr(0, kLongestClassName);
    const MemType sentinel = number | kMemBlockSentinel;
    setblockheader(placeHeader(0, kNoMemBlock, first), formattext("%s LOW", name), kLowSentinelSize, sentinel);
    setblockheader(placeHeader(high, first, kNoMemBlock), formattext("%s HIGH", name), 0, sentinel | kMemHigh);
    insertfreeblock(placeHeader(first, 0, high));
    return true;
}

// Does not free the region, only unpoisons it so that its owner can use the memory again.
void MemClass::destroy() {
    ASAN_UNPOISON_MEMORY_REGION(region_.data(), region_.size());
    freecriticalsection(lock_);
    *this = {};
}

MemBlock* MemClass::reserve(std::string_view name, int32_t size, MemType type) {
    const int64_t extent = extentFor(int64_t{size} + memblockextra(name));
    const bool fromTop = type & kMemHigh;
    // kMemLargest only chooses where to cut: the block found is still reduced to the extent, and
    // the rest stays free.
    MemBlock* block = type & kMemLargest ? findlargestblock(extent, fromTop) : findfreeblock(extent, fromTop);
    if (!block) return nullptr;

    // This comes before any cutting, because the links lie in the data that is about to be handed
    // out.
    unlinkfreeblock(*block);
    if (fromTop) {
        block = &carveFromTop(*block, extent);
    } else {
        trim(*block, extent);
    }
    // The mask keeps a caller's type from setting status bits such as free or sentinel.
    setblockheader(*block, name, size, type & (kMemClassMask | kMemHigh | kMemLargest | kMemExtraWord));
    return block;
}

void MemClass::release(MemBlock& block) {
    ASAN_POISON_MEMORY_REGION(block.data(), roomOf(block));
    absorbNextIfFree(block);
    MemBlock& previous = *at(block.previous);
    // The previous block leaves the list and is inserted again, because only insertion renews its
    // recorded size.
    if (previous.isFree()) {
        unlinkfreeblock(previous);
        absorbNext(previous);
        insertfreeblock(previous);
    } else {
        insertfreeblock(block);
    }
}

// The block stays where it is and grows only into a free block right after it. When that is not
// enough it takes what there is, so the caller must read the new size from the block.
void MemClass::resize(MemBlock& block, int32_t size) {
    absorbNextIfFree(block);
    const char* name = nameOf(block);
    const int32_t extra = memblockextra(name ? name : "");
    const int32_t room = roomOf(block);
    int64_t extent = extentFor(int64_t{std::max(size, kSmallestMemBlock)} + extra);
    if (extent > room) {
        // For example, with a room of 100 and 20 bytes of trailer and name, a request for 90 ends
        // as 80.
        extent = room;
        // A block never reports more than was asked for, even where rounding left it room beyond that.
        size = std::min(size, room - extra);
    }

    // Covers the old and the new place of the trailer. Shrinking from 100 to 40 with 20 extra
    // bytes touches 120, of which the last 60 are poisoned again below.
    const int32_t touched = std::max(size, block.size) + extra;
    ASAN_UNPOISON_MEMORY_REGION(block.data(), touched);
    // Trailer and name follow the end of the data. The old size is still needed to find them, so
    // it is replaced only afterwards.
    movemem(block.data() + block.size, block.data() + size, extra);
    ASAN_POISON_MEMORY_REGION(block.data() + size, options_.trailerSize);
    ASAN_POISON_MEMORY_REGION(block.data() + size + extra, touched - size - extra);
    block.size = size;
    // This must follow the move: when a block shrinks, the new free header may land on the old
    // trailer.
    trim(block, extent);
}

const char* MemClass::nameOf(MemBlock& block) const {
    if (!(block.flags & kMemBlockNamed)) return nullptr;
    return reinterpret_cast<const char*>(block.data() + block.size + options_.trailerSize);
}

// Walks the chain from the low sentinel. An address in a header, a trailer or spare room belongs
// to no block and gives null.
MemBlock* MemClass::blockHolding(const void* address) const {
    for (MemBlock* block = at(0); block; block = at(block->next)) {
        const int64_t distance = addressOf(address) - addressOf(block->data());
        if (distance < 0) break;
        if (distance < block->size && !(block->flags & (kMemBlockFree | kMemBlockSentinel))) return block;
    }
    return nullptr;
}

// The trailer and the name must also fit into this size, so a request for all of it can fail.
int32_t MemClass::largestFreeSize() const {
    const MemBlock* largest = findlargestblock(0, false);
    return largest ? largest->size : 0;
}

// Measures

MemBlock* MemClass::at(MemOffset offset) const {
    return offset == kNoMemBlock ? nullptr : reinterpret_cast<MemBlock*>(region_.data() + offset);
}

MemOffset MemClass::offsetOf(const MemBlock& block) const {
    return addressOf(&block) - addressOf(region_.data());
}

int32_t MemClass::roomOf(const MemBlock& block) const {
    // Not for the high sentinel, which has no next block to measure to.
    return block.next - offsetOf(block) - kMemHeaderSize;
}

// The room that so many bytes take once the block, with its header, is rounded up.
int64_t MemClass::extentFor(int64_t bytes) const {
    // With a granularity of 32, 70 bytes including the header become 96, so the next header starts
    // 96 bytes after this one.
    return alignUp(bytes + kMemHeaderSize, options_.granularity) - kMemHeaderSize;
}

// What follows a block's data.
int32_t MemClass::memblockextra(std::string_view name) const {
    // An empty name takes no byte, not even for a zero; setblockheader clears the named flag to
    // match.
    return options_.trailerSize + (options_.names && !name.empty() ? name.size() + 1 : 0);
}

// Headers and trailers

MemBlock& MemClass::placeHeader(MemOffset offset, MemOffset previous, MemOffset next) {
    ASAN_UNPOISON_MEMORY_REGION(at(offset), kMemHeaderSize);
    return *new (at(offset)) MemBlock{.next = next, .previous = previous};
}

void MemClass::setblockheader(MemBlock& block, std::string_view name, int32_t size, MemType type) {
    block.signature = MemBlock::kReserved;
    block.flags = (type | optionFlags_) & ~(name.empty() ? kMemBlockNamed : 0);
    block.size = size;
    ASAN_UNPOISON_MEMORY_REGION(block.data(), size + memblockextra(name));
    if (block.flags & kMemBlockNamed) *std::ranges::copy(name, block.data() + size + options_.trailerSize).out = 0;
    memclasstrailer(block);
}

void MemClass::memclasstrailer(MemBlock& block) {
    enum TrailerWord { Guard, SourcePath, SourceLine, Extra };
    uint8_t* trailer = block.data() + block.size;
    const auto store = [&](TrailerWord word, uint32_t value) {
        const int32_t offset = word * sizeof value;
        // A word that does not fit is left out: a trailer of 8 bytes holds the guard and the path
        // number but no line. The copy is bytewise because a block of odd size puts its trailer at
        // an odd address.
        if (offset + int32_t{sizeof value} <= options_.trailerSize) std::memcpy(trailer + offset, &value, sizeof value);
    };

    if (block.flags & kMemBlockGuarded) store(Guard, kEndGuard);
    if (block.flags & kMemBlockPositioned) {
        const SourcePosition& source =
            errorlocation.calledFrom.path ? errorlocation.calledFrom : errorlocation.reporter;
        store(SourcePath, sourcePathNumber(source.path));
        store(SourceLine, source.line);
    }
    if (block.flags & kMemExtraWord) store(Extra, 0);
    ASAN_POISON_MEMORY_REGION(trailer, options_.trailerSize);
}

// 0 for no path, and for one that the table has no room for.
uint32_t MemClass::sourcePathNumber(const char* path) {
    // Paths are compared by address, not by text. Slots fill from the front, so the first empty
    // one ends the search.
    const auto slot = std::ranges::find_if(sourcePaths_, [&](const char* known) { return !known || known == path; });
    if (!path || slot == sourcePaths_.end()) return 0;
    *slot = path;
    return slot - sourcePaths_.begin() + 1;
}

// Splitting and merging. The blocks given are not on the free list.

// Returns the upper part.
MemBlock& MemClass::split(MemBlock& block, int32_t keptRoom) {
    const MemOffset offset = offsetOf(block) + kMemHeaderSize + keptRoom;
    MemBlock& upper = placeHeader(offset, offsetOf(block), block.next);
    // The old neighbour is reached through block.next, so it must be updated before that changes.
    at(block.next)->previous = offset;
    block.next = offset;
    return upper;
}

void MemClass::trim(MemBlock& block, int32_t extent) {
    // A spare of 64 stays in the block, while 72 becomes a free block whose header comes out of
    // those 72 bytes.
    if (roomOf(block) - extent > kLargestSlack) insertfreeblock(split(block, extent));
}

MemBlock& MemClass::carveFromTop(MemBlock& block, int32_t extent) {
    const int32_t spare = roomOf(block) - extent;
    // With a granularity of 32 and 100 to spare, the upper block starts 96 bytes up and keeps the
    // other 4 as slack.
    const int32_t lowerRoom = alignDown(spare, options_.granularity) - kMemHeaderSize;
    if (spare <= kLargestSlack || lowerRoom < kSmallestMemBlock) return block;
    MemBlock& upper = split(block, lowerRoom);
    insertfreeblock(block);
    return upper;
}

void MemClass::absorbNext(MemBlock& block) {
    // The absorbed block must already be off the free list. The size of the grown block is left
    // for the caller to renew.
    MemBlock& absorbed = *at(block.next);
    block.next = absorbed.next;
    at(block.next)->previous = offsetOf(block);
    absorbed = {};  // so that a second purge is refused
    ASAN_POISON_MEMORY_REGION(&absorbed, kMemHeaderSize);
}

void MemClass::absorbNextIfFree(MemBlock& block) {
    if (!at(block.next)->isFree()) return;
    unlinkfreeblock(*at(block.next));
    absorbNext(block);
}

// The free list

MemClass::FreeLinks& MemClass::linksAt(MemOffset offset) {
    // The head acts as the ring's node at kNoMemBlock, so inserting and unlinking need no special
    // case at either end or for an empty list.
    return offset == kNoMemBlock ? freeListHead_ : *reinterpret_cast<FreeLinks*>(at(offset)->data());
}

const MemClass::FreeLinks& MemClass::linksAt(MemOffset offset) const {
    return const_cast<MemClass*>(this)->linksAt(offset);
}

MemOffset MemClass::nextFree(MemOffset offset, bool downwards) const {
    return downwards ? linksAt(offset).previous : linksAt(offset).next;
}

MemBlock* MemClass::findfreeblock(int64_t extent, bool downwards) const {
    MemOffset each = nextFree(kNoMemBlock, downwards);
    while (each != kNoMemBlock && at(each)->size < extent) each = nextFree(each, downwards);
    return at(each);
}

MemBlock* MemClass::findlargestblock(int64_t extent, bool downwards) const {
    MemBlock* largest = nullptr;
    for (MemOffset each = nextFree(kNoMemBlock, downwards); each != kNoMemBlock; each = nextFree(each, downwards)) {
        // Among equals the first one met wins: the lowest, or the highest when searching
        // downwards.
        if (!largest || at(each)->size > largest->size) largest = at(each);
    }
    return largest && largest->size >= extent ? largest : nullptr;
}

// Searches from the nearer end of the list.
MemOffset MemClass::freeBlockBelow(MemOffset offset) const {
    if (offset - freeListHead_.next < freeListHead_.previous - offset) {
        MemOffset above = freeListHead_.next;
        while (above != kNoMemBlock && above < offset) above = linksAt(above).next;
        // When nothing lies above, this reads the head, whose previous link is the highest free
        // block.
        return linksAt(above).previous;
    }
    // The descent has no test for the end, so it relies on kNoMemBlock comparing below every real
    // offset.
    MemOffset below = freeListHead_.previous;
    while (below > offset) below = linksAt(below).previous;
    return below;
}

void MemClass::insertfreeblock(MemBlock& block) {
    block.signature = MemBlock::kFree;
    block.flags = kMemBlockFree;
    // A free block records its whole room, which the searches compare with an extent. The next
    // offset must therefore be right before insertion.
    block.size = roomOf(block);

    const MemOffset offset = offsetOf(block);
    const MemOffset below = freeBlockBelow(offset);
    const MemOffset above = linksAt(below).next;
    ASAN_UNPOISON_MEMORY_REGION(block.data(), sizeof(FreeLinks));
    new (block.data()) FreeLinks{.next = above, .previous = below};
    linksAt(below).next = offset;
    linksAt(above).previous = offset;
}

void MemClass::unlinkfreeblock(MemBlock& block) {
    const FreeLinks links = linksAt(offsetOf(block));
    linksAt(links.previous).next = links.next;
    linksAt(links.next).previous = links.previous;
    ASAN_POISON_MEMORY_REGION(block.data(), sizeof(FreeLinks));
    // Neither free nor reserved until the caller writes a new header or inserts the block again.
    block.signature = {};
    block.flags = 0;
}
