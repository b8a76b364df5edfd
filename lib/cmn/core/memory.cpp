/*
 * Finds the memory class that a request or a block belongs to, holds that class's lock and hands
 * the work to `MemClass`. A request names its class in the low four bits of its type, while a
 * block is traced back through the header in front of its data. Reserving succeeds only from a
 * class that has been created and entered in the table.
 */
#include "lib/cmn/core/memory.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/mem_class.h"

namespace {

constexpr int32_t kDefaultMainMemorySize = 0x1000000;
constexpr int32_t kLargestResize = 0x40000000;

constexpr MemClassOptions kMainClassOptions = {
    .granularity = 8,
    .alignment = 32,
    .trailerSize = 16,
    .endGuard = true,
    .sourcePositions = true,
    .names = true,
    .lock = true,
    .purgeCallback = [] { return 0; },
};

struct Memory {
    std::array<MemClass, kMemClassCount> records;
    std::array<MemClass*, kMemClassCount> classes{};  // an alias points to another number's record
    // Set by `initmemory` alone, so `freememory` does nothing for a region that came through
    // `initmemoryat`.
    void* mainRegion = nullptr;
};

Memory memory;

bool isClassNumber(int32_t number) {
    return number >= 0 && number < kMemClassCount;
}

MemClass* classOf(MemType type) {
    // The mask yields 0 to 15, so the index stays in range: type 0x13 selects class 3. Null when
    // that class does not exist.
    return memory.classes[type & kMemClassMask];
}

// A block that was purged before may have been merged into poisoned free space.
[[gnu::no_sanitize_address]] MemBlock::Signature signatureOf(const void* data) {
    const char* header = static_cast<const char*>(data) - kMemHeaderSize;
    return {header[0], header[1]};
}

// Null for anything but a reserved block of a living class.
MemClass* ownerOf(const void* data) {
    // The signature is tested first, because the flags name a class only in a reserved block.
    // `data` must not be null, as the bytes before it are read.
    return signatureOf(data) == MemBlock::kReserved ? classOf(memblockflags(data)) : nullptr;
}

}  // namespace

int32_t creatememclass(int32_t memClass, std::string_view name, std::span<uint8_t> region,
                       const MemClassOptions& options) {
    if (!isClassNumber(memClass)) {
        abortmessage("creatememclass - CLASS NUMBER OF %d IS OUT OF RANGE. SHOULD BE 0..%d\n", memClass,
                     kMemClassCount);
        return 0;
    }
    MemClass& record = memory.records[memClass];
    if (!record.create(memClass, name, region, options)) return 0;
    memory.classes[memClass] = &record;
    return record.largestFreeSize();
}

bool freememclass(int32_t memClass) {
    if (!isClassNumber(memClass) || !memory.classes[memClass]) return false;
    memory.classes[memClass] = nullptr;
    MemClass& record = memory.records[memClass];
    // Clears aliases too: freeing class 0 also empties entry 1, which would otherwise lead to a
    // destroyed record.
    std::ranges::replace(memory.classes, &record, nullptr);
    record.destroy();
    return true;
}

int32_t getfreememclass() {
    // The number is not claimed until `creatememclass` uses it. With the main class and its alias
    // in place, the search starts in effect at 2.
    for (int32_t number = kMainMemClass + 1; number < kMemClassCount; ++number) {
        if (!memory.classes[number]) return number;
    }
    abortmessage("getfreememclass - NO FREE CLASSES.  %d IS MAXIMUM\n", kMemClassCount);
    return kMemClassCount;
}

void initmemclasses() {
    for (int32_t number = kMemClassCount - 1; number >= 0; --number) freememclass(number);
}

int32_t initmemory(int32_t size) {
    const size_t alignment = kMainClassOptions.alignment;
    // `aligned_alloc` wants a multiple of the alignment, so 100 bytes are rounded up to 128; the
    // class is still given 100.
    void* region = size > 0 ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment) : nullptr;
    if (!region) return 0;
    memory.mainRegion = region;
    return initmemoryat({static_cast<uint8_t*>(region), static_cast<size_t>(size)});
}

int32_t initmemoryat(std::span<uint8_t> region) {
    const int32_t freeBytes = creatememclass(kMainMemClass, "RAM", region, kMainClassOptions);
    memory.classes[kMainMemClassAlias] = memory.classes[kMainMemClass];
    return freeBytes;
}

int32_t initmemorydefault() {
    return initmemory(kDefaultMainMemorySize);
}

void freememory() {
    if (!memory.mainRegion) return;
    // The class goes first, since its blocks lie in the region about to be freed.
    freememclass(kMainMemClass);
    std::free(memory.mainRegion);
    memory.mainRegion = nullptr;
}

void* reservememadrquiet(std::string_view name, int64_t size, MemType type) {
    MemClass* owner = classOf(type);
    if (!owner || size < 0 || size > std::numeric_limits<int32_t>::max()) return nullptr;
    const ScopedLock hold(owner->lock());
    // The check above makes the narrowing to 32 bits lossless; requests for 0 to 7 bytes become 8.
    MemBlock* block = owner->reserve(name, std::max<int64_t>(size, kSmallestMemBlock), type);
    return block ? block->data() : nullptr;
}

void* reservememadr(std::string_view name, int64_t size, MemType type) {
    if (void* block = reservememadrquiet(name, size, type)) return block;
    if (!errorreporting) return nullptr;
    if (size < 0) {
        abortmessage("reservememadr - INVALID SIZE REQUESTED\nrequested '%s': %ld\navailable: %d. type %04x MB_LOW\n",
                     name, size, classavailmem(type), type);
        return nullptr;
    }
    // The class's lock is already released here, so the hook may call the allocator. Whatever it
    // frees does not rescue this request, which is not tried again.
    if (const auto hook = outofmemoryhook.load()) hook();
    abortmessage("reservememadr - OUT OF MEMORY\nrequested '%s': %ld\navailable: %d. type %04x\n", name, size,
                 classavailmem(type), type);
    return nullptr;
}

bool purgememadr(const void* block) {
    if (!block) return true;
    MemClass* owner = ownerOf(block);
    if (!owner) {
        const MemBlock::Signature found = signatureOf(block);
        reporterror("purgememadr - NOT A MEMBLOCK.  BLOCK @ 0x%08lx, SIGNATURE '%2.2s' (0x%02x)\n",
                    reinterpret_cast<uintptr_t>(block), std::string_view(found.data(), found.size()),
                    static_cast<uint8_t>(found[0]) << 8 | static_cast<uint8_t>(found[1]));
        return false;
    }
    const ScopedLock hold(owner->lock());
    owner->release(MemBlock::of(block));
    return true;
}

// Returns the same pointer even when nothing was resized; null and blocks that are not reserved
// are passed over without a report.
void* resizememadr(void* block, int32_t size) {
    if (size < kResizeToLargest) {
        abortmessage("resize - BAD RESIZE VALUE %d\n", size);
    } else if (MemClass* owner = block ? ownerOf(block) : nullptr) {
        const ScopedLock hold(owner->lock());
        owner->resize(MemBlock::of(block), size == kResizeToLargest ? kLargestResize : size);
    }
    return block;
}

void* reservemem(int32_t size) {
    return reservememadr({}, size, defaultmemtype);
}

void purgemem(void* block) {
    purgememadr(block);
}

// Reads the header without testing the signature, so the block must be a valid one.
int32_t memblocksize(const void* block) {
    return MemBlock::of(block).size;
}

const char* memblockname(const void* block) {
    const MemClass* owner = ownerOf(block);
    return owner ? owner->nameOf(MemBlock::of(block)) : nullptr;
}

uint16_t memblockflags(const void* block) {
    return MemBlock::of(block).flags;
}

int32_t availmem() {
    return classavailmem(defaultmemtype);
}

int32_t classavailmem(MemType type) {
    const MemClass* owner = classOf(type);
    if (!owner) return 0;
    // Covers only the look-up: with other threads at work, the result may be out of date on
    // return.
    const ScopedLock hold(owner->lock());
    return owner->largestFreeSize();
}

void* findmemblock(const void* address) {
    // Holds one class's lock at a time. The main class is searched twice, through its alias, when
    // it does not hold the address.
    for (const MemClass* each : memory.classes) {
        if (!each) continue;
        const ScopedLock hold(each->lock());
        if (MemBlock* block = each->blockHolding(address)) return block->data();
    }
    return nullptr;
}
