/*
 * Each texture is a node whose pixels lie in a pool, listed under a slot type; nodes that hold a
 * driver texture are also in that type's recency list. DTEX_upload changes only the pool copy and
 * clears `uploaded`. DTEX_bind gets the node a driver texture, by keeping, taking over or
 * allocating one, and sends the pixels if they are stale. Driver memory is laid out at the first
 * DTEX_select, from the textures and reservations known by then. While the manager is on, a
 * caller's handle is the node itself, so handles must not be carried across DTEX_enable or
 * DTEX_disable.
 */
#include "game/present/textures/dynamic_textures.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "game/present/textures/texel_formats.h"
#include "game/present/textures/texture_pool.h"
#include "lib/cmn/core/debug_output.h"
#include "lib/cmn/core/exit_list.h"
#include "lib/cmn/core/fixed_text.h"
#include "lib/glavn/driver.h"

namespace {

constexpr size_t kMostSlotTypes = 16;
constexpr int32_t kReservationLists = 3;
constexpr int32_t kLargestSide = 2048;
constexpr size_t kPaletteBytes = kPaletteSize * sizeof(uint32_t);
constexpr int32_t kFailureExitCode = -1;
constexpr size_t kNameLength = 8;

struct DynTextureSlotType;

// Derives from DriverTexture only so that it can serve as the caller's handle; the texture the
// driver knows is `resident`.
struct DynTextureNode : DriverTexture {
    DynTextureNode* next = nullptr;
    DynTextureSlotType* type = nullptr;
    DynTextureNode* older = nullptr;  // among the resident ones
    DynTextureNode* newer = nullptr;
    // Null while the driver does not hold this texture. The node is in the recency list exactly
    // while this is set.
    DriverTexture* resident = nullptr;
    ShapeRecord* shape = nullptr;
    // Null unless the type's format is indexed.
    uint8_t* palette = nullptr;
    int32_t number = 0;
    bool uploaded = false;  // the driver's texture holds the current pixels
    // The format in which uploads arrive; the pool copy is in the type's format, which may differ.
    PixelFormatCode requestedFormat = PixelFormatCode::None;
    FixedText<kNameLength + 1> name;
};

// Textures that can take each other's place in the driver.
struct DynTextureSlotType {
    int32_t width = 0;
    PixelFormatCode format = PixelFormatCode::None;
    // Levels below the full-size one, so 0 means a single level.
    int32_t mips = 0;
    int32_t size = 0;  // bytes, with all levels
    int32_t count = 0;
    std::array<int32_t, kReservationLists> reserved{};
    DynTextureNode* all = nullptr;  // newest first
    DynTextureNode* mostRecent = nullptr;
    DynTextureNode* leastRecent = nullptr;
};

struct DynamicTextures {
    bool enabled = false;
    bool laidOut = false;
    std::array<DynTextureSlotType, kMostSlotTypes> types{};
    size_t typeCount = 0;
    TexturePool pool;
    DynTextureHook hook = nullptr;

    std::span<DynTextureSlotType> usedTypes() { return std::span(types).first(typeCount); }
};

DynamicTextures manager;

DynTextureNode& nodeOf(DriverTexture* texture) {
    // Valid only for handles from DTEX_alloc; a texture straight from the driver is no node.
    return *static_cast<DynTextureNode*>(texture);
}

bool isTextureSize(int32_t width, int32_t height) {
    return width == height && width > 0 && width <= kLargestSide && std::has_single_bit(static_cast<uint32_t>(width));
}

DynTextureSlotType& slotTypeFor(int32_t width, PixelFormatCode requested, int32_t mips) {
    // Matching on the preferred format lets requests for different formats share one type, and so
    // each other's driver textures.
    const PixelFormatCode format = preferredTextureFormat(requested);
    for (DynTextureSlotType& type : manager.usedTypes()) {
        if (type.width == width && type.format == format && type.mips == mips) return type;
    }
    // The types sit in a fixed array because nodes keep pointers into it, so a seventeenth
    // combination ends the program.
    if (manager.typeCount == kMostSlotTypes) {
        debugprintf(
            "[DTEXTURE] dtexture Error too many different texture types used\n"
            " Try using more textures of the same width/mipmap levels/ pixel format\n");
        exitprogram(kFailureExitCode);
    }
    // Assigning the whole record also clears the lists, count and reservations left from before
    // DTEX_reset, which sets back only `typeCount`.
    DynTextureSlotType& type = manager.types[manager.typeCount++] = {width, format, mips};
    // Both sides halve at each level, so the bytes fall to a quarter. A side of 256 at two bytes a
    // texel with mips 2 gives 131072 + 32768 + 8192 = 172032.
    for (int32_t level = 0, bytes = width * width * texelFormat(format).bytes; level <= mips; ++level, bytes /= 4) {
        type.size += bytes;
    }
    return type;
}

// Where there is no neighbour on one side, the type's own end pointer is changed instead. The node
// must be in the list.
void unlinkResident(DynTextureNode& node) {
    (node.newer ? node.newer->older : node.type->mostRecent) = node.older;
    (node.older ? node.older->newer : node.type->leastRecent) = node.newer;
    // linkAsMostRecent and DTEX_demote each set only one of the two links and count on the other
    // being null.
    node.newer = node.older = nullptr;
}

void linkAsMostRecent(DynTextureNode& node) {
    node.older = std::exchange(node.type->mostRecent, &node);
    (node.older ? node.older->newer : node.type->leastRecent) = &node;
}

void notify(const DynTextureNode& incoming, const DynTextureNode* outgoing) {
    if (!manager.hook) return;
    const auto describe = [](const DynTextureNode& node) {
        return DynTextureNotice{node.type->width, node.requestedFormat, node.name.view()};
    };
    // The notices are locals, so the hook may use the pointers only during the call.
    const DynTextureNotice arriving = describe(incoming);
    const DynTextureNotice leaving = outgoing ? describe(*outgoing) : DynTextureNotice{};
    manager.hook(&arriving, outgoing ? &leaving : nullptr);
}

void sendPixels(DynTextureNode& node) {
    glaven.tupdate(node.resident, node.shape->pixels(), node.palette);
    node.uploaded = true;
}

// False when the driver has no room.
bool makeResident(DynTextureNode& node) {
    const DynTextureSlotType& type = *node.type;
    node.resident = glaven.talloc(type.width, type.width, type.format, ClutFormat::None, type.mips);
    if (!node.resident) return false;
    // Reported only after the driver has agreed, so a refusal gives no notice.
    notify(node, nullptr);
    sendPixels(node);
    linkAsMostRecent(node);
    return true;
}

void takeOver(DynTextureNode& node, DynTextureNode& victim) {
    notify(node, &victim);
    unlinkResident(victim);
    // Both nodes are of one type, so the driver's texture fits as it is and no allocation is
    // needed.
    node.resident = std::exchange(victim.resident, nullptr);
    // The driver's texture still holds the victim's pixels.
    node.uploaded = false;
    linkAsMostRecent(node);
}

DynTextureNode* firstWaiting(const DynTextureSlotType& type) {
    // The list has the newest first, so the texture created last is placed first.
    DynTextureNode* node = type.all;
    while (node && node->resident) node = node->next;
    return node;
}

// The types take turns until each has had its share. False once the driver refuses.
bool layOutList(int32_t list) {
    bool placedAny = true;
    // A round that places nothing ends the loop. With shares of 3 and 1, round 0 places one of
    // each type, rounds 1 and 2 place one of the first type, and round 3 places none.
    for (int32_t round = 0; std::exchange(placedAny, false); ++round) {
        for (const DynTextureSlotType& type : manager.usedTypes()) {
            // Outside the three reservation lists each type's share is one texture.
            const int32_t share = list >= 0 && list < kReservationLists ? type.reserved[list] : 1;
            DynTextureNode* node = round < share ? firstWaiting(type) : nullptr;
            if (!node) continue;
            if (!makeResident(*node)) return false;
            placedAny = true;
        }
    }
    return true;
}

void dumpType(size_t index, int32_t& allBytes, int32_t& residentBytes) {
    const DynTextureSlotType& type = manager.types[index];
    debugprintf("Texture Slot Type %d Info \n", static_cast<int>(index));
    debugprintf("Number textures in this list %d \n", type.count);
    debugprintf("Width %d Format %s ClutType %d Size in Bytes %d Mips %d\n", type.width, texelFormat(type.format).name,
                ClutFormat::None, type.size, type.mips);
    debugprintf("-------------------------------------------------------\n");
    int32_t residents = 0;
    for (const DynTextureNode* node = type.all; node; node = node->next) {
        debugprintf("Texture number %d name %s currently %s\n", node->number, node->name.view(),
                    node->resident ? "In VRAM" : "Not In VRAM");
        residents += node->resident != nullptr;
    }
    debugprintf("Total VRAM Slots of this type %d\n", residents);
    debugprintf("Total RAM for this type %d currently loaded in video mem %d\n", type.count * type.size,
                residents * type.size);
    debugprintf("-------------------------------------------------------\n\n");
    allBytes += type.count * type.size;
    residentBytes += residents * type.size;
}

}  // namespace

void DTEX_enable() {
    manager.enabled = true;
}

void DTEX_disable() {
    manager.enabled = false;
}

DriverTexture* DTEX_create(int32_t width, int32_t height, PixelFormatCode format, ClutFormat clutFormat, int32_t mips) {
    return manager.enabled ? DTEX_alloc(width, height, format, clutFormat, mips, "GLAVEN")
                           : glaven.talloc(width, height, format, clutFormat, mips);
}

void DTEX_load(DriverTexture* texture, const void* pixels, const void* palette) {
    if (manager.enabled) return DTEX_upload(texture, pixels, palette);
    if (texture) glaven.tupdate(texture, pixels, palette);
}

void DTEX_select(DriverTexture* texture) {
    if (!manager.enabled) {
        glaven.settexture(texture);
        return;
    }
    // Textures created after the layout get their place in DTEX_bind.
    if (!manager.laidOut) DTEX_layout();
    DTEX_bind(texture);
}

void DTEX_release() {
    if (manager.enabled) return DTEX_reset();
    if (glaven.treset) glaven.treset();
}

DriverTexture* DTEX_alloc(int32_t width, int32_t height, PixelFormatCode format, ClutFormat, int32_t mips,
                          std::string_view name) {
    if (!isTextureSize(width, height)) return nullptr;
    uint8_t* record = manager.pool.takeHigh(sizeof(DynTextureNode));
    if (!record) exitprogram(kFailureExitCode);
    DynTextureSlotType& type = slotTypeFor(width, format, mips);
    const bool indexed = type.format == PixelFormatCode::Indexed4 || type.format == PixelFormatCode::Indexed8;
    const size_t paletteBytes = indexed ? kPaletteBytes : 0;
    // One block holds palette, shape header and pixels in that order. An indexed type starts with
    // 1024 bytes of palette, and the header follows directly.
    uint8_t* block = manager.pool.takeLow(paletteBytes + kShapeHeaderSize + type.size);
    if (!block) return nullptr;

    DynTextureNode& node = *new (record) DynTextureNode;
    node.next = std::exchange(type.all, &node);
    node.type = &type;
    node.palette = indexed ? block : nullptr;
    node.shape = &ShapeRecord::placeAt(block + paletteBytes, texelFormat(type.format).shapeType, width, height);
    node.shape->setFlags(0, mips);
    // Numbers count from 0 within the type, so two types can have textures with the same number.
    node.number = type.count++;
    node.requestedFormat = format;
    node.name.assign(name);
    return &node;
}

void DTEX_upload(DriverTexture* texture, const void* pixels, const void* palette) {
    if (!texture) return;
    DynTextureNode& node = nodeOf(texture);
    const DynTextureSlotType& type = *node.type;
    if (palette && node.palette) std::memcpy(node.palette, palette, kPaletteBytes);
    if (pixels && node.requestedFormat == type.format) {
        // Reads the bytes of all levels, so `pixels` must hold every mip level and not just the
        // first.
        std::memcpy(node.shape->pixels(), pixels, type.size);
    } else if (pixels) {
        convertTexels(node.requestedFormat, type.format, static_cast<const uint8_t*>(pixels),
                      static_cast<const uint8_t*>(palette), {node.shape->pixels(), static_cast<size_t>(type.size)});
    }
    // A palette that the texture has no use for is no reason to send its pixels again.
    if (pixels || node.palette) node.uploaded = false;
}

void DTEX_bind(DriverTexture* texture) {
    if (!texture) {
        glaven.settexture(nullptr);
        return;
    }
    DynTextureNode& node = nodeOf(texture);
    if (node.resident) {
        unlinkResident(node);
        linkAsMostRecent(node);
    } else if (DynTextureNode* victim = node.type->leastRecent) {
        takeOver(node, *victim);
    } else {
        // On success this has sent the pixels already, so the step below is skipped.
        makeResident(node);
    }
    if (node.resident && !node.uploaded) {
        // Deselected first, so that the driver draws what is waiting with the old pixels.
        glaven.settexture(nullptr);
        sendPixels(node);
    }
    // Null when the driver had no room, and then drawing goes on untextured.
    glaven.settexture(node.resident);
}

void DTEX_reset() {
    if (glaven.treset) glaven.treset();
    manager.pool.empty();
    manager.typeCount = 0;
    manager.laidOut = false;
}

void DTEX_evictall() {
    if (glaven.treset) glaven.treset();
    for (DynTextureSlotType& type : manager.usedTypes()) {
        // Each unlinking moves `mostRecent` on to the next older node, until the list is empty.
        while (DynTextureNode* node = type.mostRecent) {
            unlinkResident(*node);
            node->resident = nullptr;
        }
    }
    // Makes the next DTEX_select lay out the driver's memory again, with the reservations still in
    // force.
    manager.laidOut = false;
}

void DTEX_reserve(int32_t list, int32_t count, int32_t width, int32_t height, PixelFormatCode format, int32_t mips) {
    if (list < 0 || list >= kReservationLists || !isTextureSize(width, height)) return;
    // Creates the type if it is new, so a reservation can come before its textures, but it then
    // takes one of the sixteen places. A later call for the same list replaces the count.
    slotTypeFor(width, format, mips).reserved[list] = count;
}

// Returns the list at which placing stopped, whether the driver refused or nothing was left
// waiting. It is -1 if the first pass, one texture for each type, was the last. From list 3 on,
// each pass again places one of each type, so the loop ends when textures or memory run out.
int32_t DTEX_layout() {
    manager.laidOut = true;
    int32_t list = -1;  // before the first list, every type gets one texture
    while (layOutList(list) && std::ranges::any_of(manager.usedTypes(), firstWaiting)) ++list;
    return list;
}

void DTEX_demote(DriverTexture* texture) {
    if (!texture || !nodeOf(texture).resident) return;
    DynTextureNode& node = nodeOf(texture);
    unlinkResident(node);
    // Now at the least recent end, the node is the first to give way when another texture of its
    // type is bound.
    node.newer = std::exchange(node.type->leastRecent, &node);
    (node.newer ? node.newer->older : node.type->mostRecent) = &node;
}

void DTEX_markdirty(DriverTexture* texture) {
    // The next DTEX_bind sends the pixels again. This is needed after writing through the pointers
    // from DTEX_info, which lead to the pool copy itself.
    if (texture) nodeOf(texture).uploaded = false;
}

std::optional<DynTextureInfo> DTEX_info(DriverTexture* texture) {
    if (!texture) return std::nullopt;
    const DynTextureNode& node = nodeOf(texture);
    return DynTextureInfo{node.number,  node.shape,        node.shape->pixels(),
                          node.palette, node.type->format, node.requestedFormat};
}

void DTEX_sethook(DynTextureHook hook) {
    manager.hook = hook;
}

void DTEX_dump() {
    debugprintf("Dynamic Texture manager current info\n------------------------------------\n\n");
    int32_t allBytes = 0;
    int32_t residentBytes = 0;
    for (size_t index = 0; index < manager.typeCount; ++index) dumpType(index, allBytes, residentBytes);
    debugprintf("Total RAM overall %d currently loaded in video mem %d\n", allBytes, residentBytes);
}

bool DTEX_poolinit(size_t size) {
    // An earlier pool goes first, and with it every texture that was created in it.
    DTEX_poolfree();
    return manager.pool.reserve(size);
}

void DTEX_poolfree() {
    // The textures' records are in the pool too.
    if (manager.typeCount > 0) DTEX_reset();
    manager.pool.release();
}
