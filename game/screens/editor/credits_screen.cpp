// "credits": a film plays behind the credits, which fade in and out a block at a time: the heading in one fading
// text, and up to ten of its lines at a time in another.

#include "game/data/language_strings.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/layout_reader.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/resources.h"
#include "game/fe/core/screen.h"
#include "game/fe/movie/player.h"
#include "game/fe/objects/widgets.h"
#include "game/net/net_sync.h"
#include "game/screens/editor/credits_file.h"
#include "game/screens/editor/editor_screens.h"
#include "lib/cmn/core/exit_list.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/cmn/gfx/palette.h"
#include "lib/cmn/gfx/window.h"
#include "lib/win/core/key_codes.h"

namespace {

// The file is read afresh at each entry of the screen by CREDITS_load and split up by
// parseCredits.
constexpr std::string_view kCreditsFile = "credits.txt";
constexpr FeId kVideo = "VIDE"_id;
constexpr FeId kHeading = "FAD1"_id;
constexpr FeId kLines = "FAD2"_id;
constexpr FeId kBackIcon = "IC02"_id;

constexpr size_t kLinesAtOnce = 10;
constexpr uint32_t kTicksBeforeShowing = 11;
constexpr uint32_t kTicksShown = 37;
constexpr uint32_t kTicksAfterLastBlock = 100;

// The layout's line height holds the text; the spacing comes on top. Four blocks are set wider.
constexpr int32_t kCreditTextHeight = 16;
constexpr int32_t kNormalSpacing = 5;
constexpr int32_t kWideSpacing = 8;
// Blocks are counted from 0 in the order of credits.txt, so a heading added before them in that
// file shifts which blocks are set wide. Both bounds are included, which makes four.
constexpr size_t kFirstWideBlock = 67;
constexpr size_t kLastWideBlock = 70;

// The phase tells what is waited for next: in WaitingToFadeOut lines are up and kTicksShown runs;
// in Showing the old lines are fading or gone and kTicksBeforeShowing runs until new ones come.
enum class Phase { WaitingToFadeOut = 1, Showing = 2 };

struct CreditsScreen {
    std::vector<CreditBlock> blocks;
    // Starts at -1 because CREDITS_nextlines steps to the next block before it reads one.
    int32_t block = -1;
    size_t linesLeft = 0;
    bool finished = false;
    uint32_t endTime = 0;
    Phase phase = Phase::Showing;
    uint32_t phaseTicks = 0;
    bool newHeading = false;
    bool open = false;
};
CreditsScreen credits;

void setLineSpacing(const FeFadingText& text, int32_t spacing) {
    const LayItem item{.key = "LINEHEIGHT", .value = std::to_string(kCreditTextHeight + spacing)};
    text.send(FeMsg::ParseKey, &item);
}

}  // namespace

void CREDITS_nextlines(const FEScreen& screen) {
    if (credits.linesLeft == 0) {
        // With no blocks loaded, block becomes 0, 0 >= 0 holds and the credits finish at the first
        // call.
        if (static_cast<size_t>(++credits.block) >= credits.blocks.size()) {
            credits.finished = true;
            credits.endTime = FE_ticks() + kTicksAfterLastBlock;
            return;
        }
        const CreditBlock& block = credits.blocks[credits.block];
        const FeFadingText heading(screen, kHeading);
        heading.clear();
        heading.addLine(KDLG_text(KDLG_textindex(block.heading)));
        credits.newHeading = true;
        credits.linesLeft = block.lines.size();
    }
    const CreditBlock& block = credits.blocks[credits.block];
    const FeFadingText lines(screen, kLines);
    lines.clear();
    const auto index = static_cast<size_t>(credits.block);
    setLineSpacing(lines, index >= kFirstWideBlock && index <= kLastWideBlock ? kWideSpacing : kNormalSpacing);
    const size_t first = block.lines.size() - credits.linesLeft;
    const size_t count = std::min(credits.linesLeft, kLinesAtOnce);
    for (size_t line = first; line < first + count; ++line) lines.addLine(block.lines[line]);
    credits.linesLeft -= count;
}

namespace {

// Counts first and compares after, so new lines come on the 12th tick of one phase and fade out on
// the 38th of the next: a page takes 50 ticks in all.
void advance(const FEScreen& screen) {
    ++credits.phaseTicks;
    const FeFadingText heading(screen, kHeading);
    const FeFadingText lines(screen, kLines);
    if (credits.phase == Phase::Showing && credits.phaseTicks > kTicksBeforeShowing) {
        CREDITS_nextlines(screen);
        if (!credits.finished) {
            lines.fadeIn();
            // Clearing the flag here keeps the heading from fading in again with the later pages
            // of the same block.
            if (std::exchange(credits.newHeading, false)) heading.fadeIn();
        }
        credits.phase = Phase::WaitingToFadeOut;
        credits.phaseTicks = 0;
    } else if (credits.phase == Phase::WaitingToFadeOut && credits.phaseTicks > kTicksShown) {
        lines.fadeOut();
        // No lines left means that this page closes its block; otherwise the heading stays up for
        // the next page.
        if (credits.linesLeft == 0) heading.fadeOut();
        credits.phase = Phase::Showing;
        credits.phaseTicks = 0;
    }
}

void blackBackground() {
    // The release belongs to a successful select, so without a back window both the clearing and
    // the release are skipped.
    if (!selectbackwindow()) return;
    clearwindow(colourtopixel(0));
    releasecurrentwindow();
}

void leaveCredits(const FEScreen& screen) {
    FeWidget(screen, kVideo).send(FeMsg::StopMovie);
    FE_gotoscreen("matchsel");
}

void enter(const FEScreen& screen) {
    credits = {};
    // Has to follow the reset above, which would empty the blocks again.
    CREDITS_load();
    blackBackground();
    FeWidget(screen, kVideo).send(FeMsg::StartMovie, {}, kCreditsMovie);
    FeWidget(FE_cursorobject()).hide();
    credits.open = true;
}

void handleCredits(FEScreen& screen, const FeMessage& message) {
    switch (message.kind) {
        case FeMsg::Enter: return enter(screen);
        case FeMsg::Tick:
            if (!credits.finished) {
                advance(screen);
            } else if (FE_ticks() > credits.endTime) {
                leaveCredits(screen);
            }
            FeWidget(screen, kVideo).send(FeMsg::IsMoviePlaying);
            break;
        case FeMsg::InputRelease:
            if (message.param.bits() == kKeyEscape || message.param.bits() == kFeInputClick) {
                return leaveCredits(screen);
            }
            break;
        case FeMsg::Activated:
            if (message.senderId() == kBackIcon) return leaveCredits(screen);
            break;
        case FeMsg::Answer:
            if (message.param.as<FeAnswer>() == FeAnswer::Yes) exitprogram();
            return;
        case FeMsg::FunctionKey: return;
        // Undoes what entering did. The blocks go last, after the barrier. Leaving in the middle
        // of a block keeps linesLeft above 0, so CREDITS_nextlines must wait for the next entry,
        // which resets the state.
        case FeMsg::Leave:
            FeWidget(FE_cursorobject()).show();
            credits.open = false;
            NETSYNC_barrier();
            CREDITS_free();
            return;
        default: break;
    }
    FE_defaulthandler(screen, message);
}

}  // namespace

void CREDITS_load() {
    credits.blocks = parseCredits(FERES_loadtext(FeFolder::Art, kCreditsFile));
}

void CREDITS_free() {
    credits.blocks = {};
}

bool FE_creditsopen() {
    return credits.open;
}

void CREDITS_register() {
    FE_registerscreen("credits", handleCredits);
}
