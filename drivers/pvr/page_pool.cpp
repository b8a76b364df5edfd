/*
 * Takes whole pages for each request and puts a header at their start that links them to the
 * earlier ones, so freeing everything is a walk along that chain.
 */
#include "drivers/pvr/page_pool.h"

#include "platform/pages.h"

std::span<uint8_t> PvrPagePool::POWERVR_pagealloc(size_t recordSize) {
    const std::span<uint8_t> pages = platform::reservePages(sizeof(Block) + recordSize);
    if (pages.empty()) return {};
    if (!platform::commitPages(pages)) {
        platform::releasePages(pages);
        return {};
    }
    blocks_ = new (pages.data()) Block{blocks_, pages.size()};
    return pages.subspan(sizeof(Block));
}

void PvrPagePool::POWERVR_pagefreeall() {
    while (Block* block = blocks_) {
        // The link lies in the pages themselves, so it is read before they go.
        blocks_ = block->next;
        platform::releasePages({reinterpret_cast<uint8_t*>(block), block->size});
    }
}
