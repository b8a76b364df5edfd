/*
 * Composes each player's shirt back from his kit's cloth and his number, in windows that his
 * personal textures show directly. R3DJBACK_makewindows creates the windows and hooks them into
 * the textures, after which R3DJBACK_updateJerseyBacksAI can repaint them as often as players
 * change. The referee has no windows and shows his kit's picture itself. The viewer has a single
 * window, painted by the same code without a number.
 */
#include "game/present/players/shirt_numbers.h"

#include "game/present/players/faces.h"
#include "game/present/players/kit_textures.h"
#include "lib/cmn/core/debug_output.h"
#include "lib/cmn/gfx/blit.h"
#include "lib/cmn/gfx/scaled.h"

namespace {

constexpr int kDigitCount = 10;

// `source` names the cloth in the kit's file, and `name` the entry in the player's texture that
// shows the result.
struct BackDetail {
    std::string_view source;
    std::string_view name;
    PersonalTexture texture;
    MatchRow digits;
    int defaultTop;
    bool wholeShirt;  // the back is the left half, and it is not mirrored
};
constexpr std::array<BackDetail, 3> kBackDetails = {{
    {"ljer", "ljer", LowTexture, MatchRow::LowNumbers, 4, true},
    {"mjbk", "mjbx", MediumBackTexture, MatchRow::MediumNumbers, 8, false},
    {"hjbk", "hjbx", HighBackTexture, MatchRow::HighNumbers, 16, false},
}};
constexpr const BackDetail& kHighDetail = kBackDetails.back();

struct ShirtBacks {
    // The referee's figure index serves as the size, so there is room for every figure before his
    // and none for him.
    std::array<std::array<WIND*, kBackDetails.size()>, kRefereeFigure> players{};
    WIND* viewer = nullptr;
};

ShirtBacks backs;

// The low texture already has the kit's own shirt, whose place this takes.
void showInTexture(int32_t slot, std::string_view name, ShapeRecord& shape) {
    // An existing entry is pointed at the new shape instead of gaining a second one under the same
    // name.
    if (TextureEntry* entry = R3DTEX_find(name, slot)) {
        entry->shape = &shape;
    } else {
        R3DTEX_addshape(slot, 0, name, shape);
    }
}

void printNumber(int32_t number, const BackDetail& detail, int width) {
    std::array<ShapeRecord*, kDigitCount> digits{};
    MDATA_getparts(detail.digits, digits);
    // The last digit stands for the whole set: if it is missing, the row is reported and the back
    // stays without a number.
    if (!digits.back()) return MDATA_reportdamaged(detail.digits);
    if (number > kMaxShirtNumber) {
        debugprintf("ERROR: R3DJBACK_updateJerseyBacksAI -- player number > 100 (%d)\n", number);
        number = kMaxShirtNumber;
    }
    // Numbers below 10 have no tens digit, so 7 is printed alone and not as 07.
    const ShapeRecord* tens = number >= kDigitCount ? digits[number / kDigitCount] : nullptr;
    const ShapeRecord& units = *digits[number % kDigitCount];
    const int tensWidth = tens ? tens->width() : 0;
    // The digits are centred as one block. With a width of 64 and digits 12 and 14 wide, the tens
    // start at 19 and the units at 31.
    const int left = (width - tensWidth - units.width()) / 2;
    // A top of 0 in the digits' own picture means that it gives no height, and the detail's
    // default is used.
    const int top = digits.front()->y() != 0 ? digits.front()->y() : detail.defaultTop;
    if (tens) drawshapeclut(*tens, left, top);
    drawshapeclut(units, left + tensWidth, top);
}

void paintBack(WIND& window, MatchRow kit, const BackDetail& detail, std::optional<int32_t> number) {
    const ShapeRecord& cloth = figurePicture(kit, detail.source);
    setcurrentwindow(&window);
    // The windows are sized from the first side's kit, so another kit's cloth may differ and must
    // be stretched to fill them.
    if (cloth.width() == window.width && cloth.height() == window.height) {
        drawshape(cloth, 0, 0);
    } else {
        drawshapescaledopaque(cloth, 0, 0, window.width, window.height);
    }
    // On a whole shirt the back is the left half: in a window 128 wide the number is centred
    // within the first 64.
    if (number) printNumber(*number, detail, detail.wholeShirt ? window.width / 2 : window.width);
    // Mirroring comes after the printing, so that the digits are turned together with the cloth.
    if (!detail.wholeShirt) R3DPLYR_mirrorshape(window.shape());
    releasecurrentwindow();
}

void freeWindow(WIND*& window) {
    if (window) purgewindow(std::exchange(window, nullptr));
}

}  // namespace

void R3DJBACK_makewindows() {
    for (const int figure : dressedFigures()) {
        for (size_t index = 0; index < kBackDetails.size(); ++index) {
            const BackDetail& detail = kBackDetails[index];
            const int32_t slot = figures.records[figure].personalTextures[detail.texture];
            if (figure == kRefereeFigure) {
                showInTexture(slot, detail.name, figurePicture(MatchRow::RefereeKit, detail.source));
                continue;
            }
            WIND* window = createFigureWindow(figurePicture(MatchRow::HomeKit, detail.source), kMemLargest);
            backs.players[figure][index] = window;
            showInTexture(slot, detail.name, window->shape());
        }
    }
}

void R3DJBACK_updateJerseyBacksAI() {
    for (const int figure : dressedFigures()) {
        for (size_t index = 0; figure != kRefereeFigure && index < kBackDetails.size(); ++index) {
            // The cloth covers the whole window, so a former player's number is gone before the
            // new one is printed.
            paintBack(*backs.players[figure][index], kitRowOfFigure(figure), kBackDetails[index],
                      figures.records[figure].shirtNumber);
        }
    }
}

void R3DJBACK_freewindows() {
    // freeWindow also clears each pointer, so windows that were never made or are already freed
    // are passed over.
    for (auto& windows : backs.players) std::ranges::for_each(windows, freeWindow);
}

void R3DJBACK_viewerwindow(int32_t slot, MemType memory) {
    backs.viewer = createFigureWindow(figurePicture(MatchRow::HomeKit, kHighDetail.source), memory);
    showInTexture(slot, kHighDetail.name, backs.viewer->shape());
}

void R3DJBACK_viewerupdate() {
    paintBack(*backs.viewer, MatchRow::HomeKit, kHighDetail, std::nullopt);
}

void R3DJBACK_viewerfree() {
    freeWindow(backs.viewer);
}
