// The address space that holds the dynamic textures: pixels are taken from its low end and records from its high end,
// and nothing is given back singly. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

class TexturePool {
public:
    // Gives up any earlier reservation.
    bool reserve(size_t size);
    void release();
    // Forgets all that was taken, and keeps the reservation.
    void empty();

    // Both are 8-aligned, and null when there is no room. The first of them reserves as much as can be had.
    uint8_t* takeLow(size_t size);
    uint8_t* takeHigh(size_t size);

private:
    bool hasRoomFor(size_t size);
    uint8_t* commit(size_t offset, size_t size);

    std::span<uint8_t> space_;
    size_t low_ = 0;
    size_t high_ = 0;
};
