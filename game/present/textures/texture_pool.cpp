/*
 * Hands out blocks of one reserved address range through two cursors that move towards each other,
 * committing pages only for the block being taken. Both take methods go through hasRoomFor, which
 * reserves the range if none is held, and then through commit, whose failure also gives null.
 */
#include "game/present/textures/texture_pool.h"

#include "game/present/pipeline/object_arena.h"
#include "platform/pages.h"

namespace {

constexpr size_t kLargestPool = 12 << 20;
constexpr size_t kSmallestPool = 512 << 10;
constexpr size_t kPoolStep = 256 << 10;

}  // namespace

bool TexturePool::reserve(size_t size) {
    release();
    if (size > 0) space_ = platform::reservePages(size);
    empty();
    return !space_.empty();
}

void TexturePool::release() {
    if (!space_.empty()) platform::releasePages(space_);
    *this = {};
}

void TexturePool::empty() {
    low_ = 0;
    high_ = space_.size();
}

uint8_t* TexturePool::takeLow(size_t size) {
    size = arenaBytes<uint8_t>(size);
    if (!hasRoomFor(size)) return nullptr;
    low_ += size;
    return commit(low_ - size, size);
}

uint8_t* TexturePool::takeHigh(size_t size) {
    size = arenaBytes<uint8_t>(size);
    if (!hasRoomFor(size)) return nullptr;
    high_ -= size;
    return commit(high_, size);
}

bool TexturePool::hasRoomFor(size_t size) {
    // Tries 12 MiB first and steps down by 256 KiB to 512 KiB. If no attempt succeeds, both
    // cursors are 0 and the strict test below refuses any size.
    for (size_t wanted = kLargestPool; space_.empty() && wanted >= kSmallestPool; wanted -= kPoolStep) reserve(wanted);
    return size < high_ - low_;
}

uint8_t* TexturePool::commit(size_t offset, size_t size) {
    const std::span<uint8_t> block = space_.subspan(offset, size);
    return platform::commitPages(block) ? block.data() : nullptr;
}
