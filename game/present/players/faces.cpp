/*
 * Makes two 8-bit windows for each player and registers their pictures as textures, then composes
 * heads into them as layers. Creation leaves the windows blank; the update fills them, and does so
 * again only when another player takes over a figure. `playerFaces` owns the windows until they
 * are freed.
 */
#include "game/present/players/faces.h"

#include <algorithm>

#include "game/present/players/kit_textures.h"
#include "lib/cmn/core/text_format.h"
#include "lib/cmn/gfx/blit.h"

namespace {

constexpr uint8_t kBaldStyle = 13;
// These hang over sideburns.
constexpr std::array<uint8_t, 2> kStylesOverFacialHair = {0, 11};

struct FaceDetail {
    MatchRow row;
    PersonalTexture texture;
    std::string_view name;
};
constexpr std::array<FaceDetail, 2> kFaceDetails = {
    {{MatchRow::HighFaces, HighFaceTexture, "hifa"}, {MatchRow::MediumFaces, MediumFaceTexture, "mdfa"}}};

struct PlayerFace {
    std::array<WIND*, kFaceDetails.size()> windows{};
    // Empty until the first drawing, so that the first update always draws.
    std::optional<PlayerId> drawnFor;
};

// Ends just before the referee's number, so he must never be used as an index here.
std::array<PlayerFace, kRefereeFigure> playerFaces;

ShapeRecord& firstPicture(MatchRow row) {
    return figurePicture(row, getshapename(MDATA_getparts(row), 0));
}

}  // namespace

WIND* createFigureWindow(const ShapeRecord& picture, MemType memory) {
    WIND* window = createwindow(picture.width(), picture.height(), 8, memory);
    // Clears the whole pitch, including any bytes beyond the visible width.
    std::fill_n(window->shape().pixels(), window->pitch * window->height, 0);
    return window;
}

WIND* createFaceWindow(MatchRow faces, MemType memory) {
    return createFigureWindow(firstPicture(faces), memory);
}

void R3DPLYR_drawface(WIND& window, MatchRow faces, const PlayerAppearance& looks) {
    ShapeFile* file = MDATA_getparts(faces);
    const auto drawLayer = [file](std::string_view prefix, int number) {
        // Face 7 is looked up as "fa07". A picture that is not found is skipped and the other
        // layers still go on.
        if (const ShapeRecord* layer = findshape(file, formattext("%s%.2d", prefix, number)))
            drawshapeclut(*layer, 0, 0);
    };
    setcurrentwindow(&window);
    drawLayer("fa", looks.face);
    if (looks.hairStyle != kBaldStyle) drawLayer("hr", looks.hairStyle);
    if (looks.facialHair != kNoFacialHair) drawLayer("fh", looks.facialHair);
    // Styles 0 and 11 are drawn a second time, over the facial hair that has just covered them.
    if (std::ranges::count(kStylesOverFacialHair, looks.hairStyle) != 0) drawLayer("hr", looks.hairStyle);
    releasecurrentwindow();
}

void R3DPLYR_makefaces() {
    // Drops the old pointers without purging them, so R3DPLYR_freefaces must come before a second
    // call.
    playerFaces = {};
    ShapeRecord& farHead = firstPicture(MatchRow::LowFaces);
    for (int figure = 0; figure < kMotionFigureCount; ++figure) {
        const PersonalTextures& textures = figures.records[figure].personalTextures;
        const bool borrowed = figure == kRefereeFigure;
        // The referee gets the windows of the reference player, which exist by now because his own
        // number comes last.
        PlayerFace& face = playerFaces[borrowed ? figures.referencePlayer : figure];
        for (size_t index = 0; index < kFaceDetails.size(); ++index) {
            const FaceDetail& detail = kFaceDetails[index];
            if (!borrowed) face.windows[index] = createFaceWindow(detail.row, kMemLargest);
            R3DTEX_addshape(textures[detail.texture], 0, detail.name, face.windows[index]->shape());
        }
        R3DTEX_addshape(textures[LowTexture], 0, "hair", farHead);
    }
}

void R3DPLYR_updatefaces() {
    for (const int figure : shownFigures()) {
        const PlayerRenderRecord& record = figures.records[figure];
        // The exchange stores the new id and returns the old one in a single step. The referee is
        // ruled out first, before the array is indexed.
        if (figure == kRefereeFigure || std::exchange(playerFaces[figure].drawnFor, record.id) == record.id) continue;
        for (size_t index = 0; index < kFaceDetails.size(); ++index) {
            R3DPLYR_drawface(*playerFaces[figure].windows[index], kFaceDetails[index].row, record.looks);
        }
    }
}

void R3DPLYR_freefaces() {
    for (const PlayerFace& face : playerFaces) {
        for (WIND* window : face.windows) {
            if (window) purgewindow(window);
        }
    }
    // Also forgets whom each face was drawn for, so new windows do not stay blank for a returning
    // player.
    playerFaces = {};
}
