/*
 * Keeps the tables of texture slots and named entries, and answers lookups by name, size or cell.
 * Slots and entries are handed out in sequence from fixed arrays and are only given back all
 * together by R3DTEX_reset, so indexes and entry pointers stay good until then. An entry names its
 * slot by index, while the slot holds the driver textures by cell. Whatever releases the driver's
 * textures must first clear every handle in both tables; R3DTEX_forget also marks the slots that
 * R3DTEX_rebuild has to fill again.
 */
#include <algorithm>
#include <bitset>
#include <utility>

#include "game/present/pipeline/pipeline.h"
#include "game/present/textures/dynamic_textures.h"
#include "game/present/textures/texture_tables.h"
#include "game/shell/video/render_path.h"
#include "game/shell/video/texture_slots.h"
#include "lib/cmn/core/abort_message.h"

TextureTables texturetables;

namespace {

// Accepts fixed-length names without a terminator as well as terminated ones.
std::string_view cutAtZero(std::string_view name, size_t length) {
    return name.substr(0, std::min(name.find('\0'), length));
}

std::string_view withoutPadding(std::string_view name) {
    name = cutAtZero(name, kShapeNameLength);
    // For a name of blanks only, the search gives npos, and adding 1 wraps to 0, which leaves an
    // empty name.
    return name.substr(0, name.find_last_not_of(' ') + 1);
}

bool isListed(int32_t slot, TextureSlotList list) {
    return std::ranges::find(list.slots, slot) != list.slots.end();
}

bool hasName(const TextureEntry& entry, std::string_view name) {
    return entry.name.view() == cutAtZero(name, kShapeNameLength);
}

bool hasPaddedName(const TextureEntry& entry, std::string_view name) {
    return withoutPadding(entry.name.view()) == withoutPadding(name);
}

// The order of registration decides, not the order of the list: with slots {5, 2}, an entry of
// slot 2 that was added earlier wins.
template <typename Test>
TextureEntry* firstEntry(TextureSlotList slots, Test test) {
    for (TextureEntry& entry : texturetables.usedEntries()) {
        if (isListed(entry.slot, slots) && test(entry)) return &entry;
    }
    return nullptr;
}

// The slot still holds whatever was there before a reset, so callers must overwrite it whole. Its
// index is slotCount - 1 until the next call.
TextureSlot* newSlot() {
    if (texturetables.slotCount < kMaxTextureSlots) return &texturetables.slots[texturetables.slotCount++];
    abortmessage("R3DTEX_create - TOO MANY TEXTURES\n");
    return nullptr;
}

template <typename Value>
using SlotField = Value TextureSlot::*;

template <typename Value>
void set(int32_t index, SlotField<Value> field, Value value) {
    if (TextureSlot* slot = texturetables.slot(index)) slot->*field = value;
}

// The driver's textures are about to go, so nothing here may keep their handles.
void dropHandles() {
    for (TextureSlot& slot : texturetables.usedSlots()) {
        slot.cells = {};
        // Otherwise R3DTEX_restoreborrowed would upload to a slot whose textures are gone.
        slot.borrowed = false;
    }
    for (TextureEntry& entry : texturetables.usedEntries()) entry.texture = nullptr;
}

bool isLaidOut(const TextureSlot& slot) {
    return slot.state == TextureSlotState::LaidOut;
}

}  // namespace

std::optional<int32_t> TextureSlot::cellAt(int32_t x, int32_t y) const {
    const int32_t column = stored(x) / cellWidth();
    const int32_t row = stored(y) / cellHeight();
    // The signs are tested on the raw position, because division rounds towards zero and would put
    // x = -5 into column 0.
    if (x < 0 || y < 0 || column >= kCellsPerPageSide || row >= kCellsPerPageSide) return std::nullopt;
    return row * kCellsPerPageSide + column;
}

// Goes by the entry's position and not by its slot, so a clone can be asked about an entry of its
// source.
DriverTexture* TextureSlot::textureOf(const TextureEntry& entry) const {
    const std::optional<int32_t> cell = cellAt(entry.x, entry.y);
    return cell ? cells[*cell] : nullptr;
}

void R3DTEX_reset() {
    // Only the counts go back to 0. The arrays are filled again from the start, so an entry
    // pointer kept across this call would come to mean another picture.
    texturetables.slotCount = texturetables.entryCount = 0;
    R3DTEX_freewindows();
    R3D_reservetexslots();
}

void R3DTEX_free() {
    if (R3DPIPE_is3d()) {
        dropHandles();
        DTEX_release();
        // Back to New and not ToRebuild, so that a later R3DTEX_rebuild leaves these slots alone.
        for (TextureSlot& slot : texturetables.usedSlots()) slot.state = TextureSlotState::New;
    }
    R3DTEX_freewindows();
    R3D_releasetexslots();
}

int32_t R3DTEX_create(std::string_view name, const TextureSlotOptions& options) {
    TextureSlot* slot = newSlot();
    if (!slot) return kNoTextureSlot;
    *slot = {.name = {}, .options = options};
    slot->name.assign(name);
    // One missing size resets both, so 64 x 0 becomes 256 x 256. cellAt divides by the cell's
    // size, which must not be 0.
    if (options.width <= 0 || options.height <= 0)
        slot->options.width = slot->options.height = TextureSlotOptions{}.width;
    // Settled before any palette is set: a slot that becomes 16-bit here ignores R3DTEX_setpalette
    // and takes R3DTEX_setpalette16 instead.
    if (options.bits == 8 && (options.alpha || !R3D_usepaltex())) slot->options.bits = 16;
    return texturetables.slotCount - 1;
}

TextureEntry* R3DTEX_addshape(int32_t slot, int32_t group, std::string_view name, ShapeRecord& shape) {
    if (!texturetables.slot(slot)) return nullptr;
    if (texturetables.entryCount == kMaxTextureEntries) {
        abortmessage("R3DTEX_addshape - TOO MANY PICTURES\n");
        return nullptr;
    }
    TextureEntry& entry = texturetables.entries[texturetables.entryCount++];
    // The position is copied now, so moving the shape afterwards does not move the entry. The
    // texture stays null for the time being.
    entry = {.name = {}, .shape = &shape, .slot = slot, .group = group, .x = shape.x(), .y = shape.y()};
    entry.name.assign(name);
    return &entry;
}

void R3DTEX_addbank(int32_t slot, int32_t group, ShapeFile* file) {
    for (int index = 0; index < shapecount(file); ++index) {
        R3DTEX_addshape(slot, group, getshapename(file, index), *getshape(file, index));
    }
}

void R3DTEX_addbankcell(int32_t slot, int32_t group, ShapeFile* file, int32_t column, int32_t row) {
    const TextureSlot* page = texturetables.slot(slot);
    for (int index = 0; page && index < shapecount(file); ++index) {
        ShapeRecord& shape = *getshape(file, index);
        // A shape off the page has no cell, and an empty optional equals no number, so it is left
        // out.
        if (page->cellAt(shape.x(), shape.y()) == row * kCellsPerPageSide + column) {
            R3DTEX_addshape(slot, group, getshapename(file, index), shape);
        }
    }
}

int32_t R3DTEX_make(std::string_view name, ShapeFile* file, const TextureSlotOptions& options) {
    // When the table is full this is kNoTextureSlot, which the following steps accept without
    // doing anything. The bank goes into group 0, the default of layout and upload.
    const int32_t slot = R3DTEX_create(name, options);
    R3DTEX_addbank(slot, 0, file);
    R3DTEX_layout(slot);
    R3DTEX_upload(slot);
    return slot;
}

int32_t R3DTEX_clone(int32_t slot) {
    const TextureSlot* source = texturetables.slot(slot);
    // The source is checked first, so that a bad index does not use up a slot.
    TextureSlot* clone = source ? newSlot() : nullptr;
    if (!clone) return kNoTextureSlot;
    *clone = *source;
    // A clone of a clone points at the original: if 7 is cloned from 4 and 9 from 7, both name 4.
    // R3DTEX_findforclone looks only one step back and relies on this.
    clone->cloneSource = source->isClone() ? source->cloneSource : slot;
    // The copied state belongs to the source's textures; the clone has yet to be laid out for its
    // own.
    clone->state = TextureSlotState::New;
    const int32_t index = texturetables.slotCount - 1;
    R3DTEX_layout(index);
    R3DTEX_upload(index);
    return index;
}

void R3DTEX_setprebuild(int32_t slot, TexturePrebuildHook hook) {
    set(slot, &TextureSlot::prebuild, hook);
}

void R3DTEX_setconvert4444(int32_t slot, bool on) {
    set(slot, &TextureSlot::convertTo4444, on);
}

void R3DTEX_setkeycolour(int32_t slot, uint16_t colour) {
    set(slot, &TextureSlot::keyColour, colour);
}

void R3DTEX_setshadowcolour(int32_t slot, uint16_t colour) {
    set(slot, &TextureSlot::shadowColour, colour);
}

void R3DTEX_setconverter(RowRoutine converter) {
    // Shared by all slots, unlike the other setters, and in force until it is replaced.
    convrows.at(ConvClass::Rgb565, ConvClass::Argb4444) = converter;
}

void R3DTEX_setpalette(int32_t slot, const void* palette, int32_t variant) {
    TextureSlot* target = texturetables.slot(slot);
    // Objects bound earlier keep their old pointer until R3DTEX_refreshpalettes.
    if (!target || target->options.bits != 8 || variant >= std::ssize(target->variantPalettes)) return;
    (variant < 0 ? target->palette : target->variantPalettes[variant]) = palette;
}

void R3DTEX_setpalette16(int32_t slot, const ArgbPalette* palette) {
    TextureSlot* target = texturetables.slot(slot);
    if (target && target->options.bits == 16) target->palette16 = palette;
}

int32_t R3DTEX_findslot(std::string_view name) {
    for (int32_t index = 0; index < texturetables.slotCount; ++index) {
        // A clone carries its source's name but has a higher index, so the source is found.
        if (texturetables.slots[index].name.view() == cutAtZero(name, kTextureSlotNameLength)) return index;
    }
    return kNoTextureSlot;
}

TextureEntry* R3DTEX_find(std::string_view name, TextureSlotList slots) {
    return firstEntry(slots, [&](const TextureEntry& entry) { return hasPaddedName(entry, name); });
}

TextureEntry* R3DTEX_findsized(std::string_view name, int32_t width, int32_t height, TextureSlotList slots) {
    return firstEntry(slots, [&](const TextureEntry& entry) {
        return hasName(entry, name) && entry.shape->width() == width && entry.shape->height() == height;
    });
}

const void* R3DTEX_findpalette(std::string_view name, TextureSlotList slots) {
    const TextureEntry* found = firstEntry(slots, [&](const TextureEntry& entry) { return hasName(entry, name); });
    // Null means either that the name is missing or that its slot has no palette.
    return found ? texturetables.slots[found->slot].palette : nullptr;
}

std::optional<TextureEntry> R3DTEX_findforclone(std::string_view name, TextureSlotList slots) {
    // Each entry is taken by value, so that putting in a clone's texture leaves the table as it
    // is. If slot 7 is a clone of 4, the list {7} finds an entry of 4 with the texture from 7's
    // cell.
    for (TextureEntry entry : texturetables.usedEntries()) {
        if (!hasPaddedName(entry, name)) continue;
        for (const int32_t index : slots.slots) {
            const TextureSlot* slot = texturetables.slot(index);
            if (index == entry.slot) return entry;
            if (slot && slot->cloneSource == entry.slot) {
                entry.texture = slot->textureOf(entry);
                return entry;
            }
        }
    }
    return std::nullopt;
}

TextureEntry* R3DTEX_findreset(std::string_view name, TextureSlotList slots) {
    TextureEntry* entry = R3DTEX_find(name, slots);
    R3DTEX_detach(entry);
    return entry;
}

void R3DTEX_detach(TextureEntry* entry) {
    // The group is a mark that lookups do not test, so the entry can still be found by name.
    if (entry) entry->group = kDetachedTextureGroup;
}

DriverTexture* R3DTEX_handle(int32_t slot, int32_t cell) {
    const TextureSlot* page = texturetables.slot(slot);
    return page && cell >= 0 && cell < kCellsPerPage ? page->cells[cell] : nullptr;
}

DriverTexture* R3DTEX_firsthandle(int32_t slot) {
    for (int32_t cell = 0; cell < kCellsPerPage; ++cell) {
        if (DriverTexture* texture = R3DTEX_handle(slot, cell)) return texture;
    }
    return nullptr;
}

int32_t R3DTEX_countcells(ShapeFile* file, bool halve) {
    // The cells stay 256 x 256 whether or not the positions are halved.
    const TextureSlot page = {.name = {}};
    // The default page does not halve by itself, so it is done here. Shapes at x 0, 100 and 300 in
    // the top row take 2 cells, but only 1 when halved, as 300 becomes 150.
    const auto position = [halve](int32_t value) { return halve ? value / 2 : value; };
    std::bitset<kCellsPerPage> occupied;
    for (int index = 0; index < shapecount(file); ++index) {
        const ShapeRecord& shape = *getshape(file, index);
        if (const std::optional<int32_t> cell = page.cellAt(position(shape.x()), position(shape.y()))) {
            occupied.set(*cell);
        }
    }
    return static_cast<int32_t>(occupied.count());
}

DriverTexture* R3DTEX_borrow(int32_t width, int32_t height, PixelFormatCode format, int32_t index) {
    for (TextureSlot& slot : texturetables.usedSlots()) {
        // A direct slot's textures may have mip levels, which the borrower would not fill.
        if (!isLaidOut(slot) || slot.options.direct || slot.format != format) continue;
        if (slot.cellWidth() != width || slot.cellHeight() != height) continue;
        for (DriverTexture* texture : slot.cells) {
            // Empty cells do not use up the count, which runs on from slot to slot: index 2 passes
            // over two matching textures and lends the third.
            if (!texture || index-- > 0) continue;
            slot.borrowed = true;
            return texture;
        }
    }
    return nullptr;
}

void R3DTEX_restoreborrowed() {
    for (int32_t index = 0; index < texturetables.slotCount; ++index) {
        // The exchange has to come first in the condition, so that a clone's mark is cleared even
        // though its upload is skipped.
        TextureSlot& slot = texturetables.slots[index];
        // A clone's source was borrowed from before it, and uploads it too.
        if (std::exchange(slot.borrowed, false) && !slot.isClone()) R3DTEX_upload(index, slot.group);
    }
}

bool R3DTEX_islaidout() {
    return std::ranges::any_of(texturetables.usedSlots(), isLaidOut);
}

void R3DTEX_forget() {
    for (TextureSlot& slot : texturetables.usedSlots()) {
        // Slots that were never laid out keep their state, and R3DTEX_rebuild passes over them.
        if (isLaidOut(slot)) slot.state = TextureSlotState::ToRebuild;
    }
    dropHandles();
    DTEX_release();
    R3D_releasetexslots();
}

void R3DTEX_rebuild() {
    R3D_reservetexslots();
    // Going by index rebuilds a source before its clones, which always have higher indexes.
    for (int32_t index = 0; index < texturetables.slotCount; ++index) {
        if (texturetables.slots[index].state != TextureSlotState::ToRebuild) continue;
        R3DTEX_layout(index);
        R3DTEX_upload(index);
    }
    R3DTEX_freewindows();
}
