// The texture manager's own records, shared by its source files. Main thread only.
#pragma once

#include <array>
#include <ranges>

#include "game/present/textures/texture_manager.h"

constexpr int32_t kCellsPerPageSide = 24;
constexpr int32_t kCellsPerPage = kCellsPerPageSide * kCellsPerPageSide;
constexpr size_t kTextureSlotNameLength = 10;

enum class TextureSlotState { New, LaidOut, ToRebuild };

struct TextureSlot {
    FixedText<kTextureSlotNameLength + 1> name;
    TextureSlotOptions options;
    TextureSlotState state = TextureSlotState::New;
    int32_t group = 0;  // that was laid out
    bool borrowed = false;
    std::array<DriverTexture*, kCellsPerPage> cells{};
    const void* palette = nullptr;
    ClutFormat clutFormat = ClutFormat::None;
    PixelFormatCode format = PixelFormatCode::None;
    bool convertTo4444 = false;
    int32_t cloneSource = kNoTextureSlot;
    uint16_t keyColour = 0;
    uint16_t shadowColour = 0;
    TexturePrebuildHook prebuild = nullptr;
    std::array<const void*, 2> variantPalettes{};
    const ArgbPalette* palette16 = nullptr;

    bool isClone() const { return cloneSource != kNoTextureSlot; }
    // A length on the page as the textures have it.
    int32_t stored(int32_t length) const { return options.halve ? length / 2 : length; }
    int32_t cellWidth() const { return std::max(stored(options.width), 1); }
    int32_t cellHeight() const { return std::max(stored(options.height), 1); }
    // None for a place off the page.
    std::optional<int32_t> cellAt(int32_t x, int32_t y) const;
    DriverTexture* textureOf(const TextureEntry& entry) const;
};

struct TextureTables {
    std::array<TextureSlot, kMaxTextureSlots> slots{};
    int32_t slotCount = 0;
    std::array<TextureEntry, kMaxTextureEntries> entries{};
    int32_t entryCount = 0;

    std::span<TextureSlot> usedSlots() { return std::span(slots).first(slotCount); }
    std::span<TextureEntry> usedEntries() { return std::span(entries).first(entryCount); }
    // Null for a number that names none.
    TextureSlot* slot(int32_t index) { return index >= 0 && index < slotCount ? &slots[index] : nullptr; }

    // The entries that a slot's textures are made of: its own, or those of its clone source.
    auto entriesOf(int32_t index, int32_t group) {
        const int32_t owner = slots[index].isClone() ? slots[index].cloneSource : index;
        return usedEntries() | std::views::filter([owner, group](const TextureEntry& entry) {
                   return entry.slot == owner && entry.group == group;
               });
    }
};

extern TextureTables texturetables;
