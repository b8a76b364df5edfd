/*
 * Runs the legal notice, the front end's movies and the title screen, which lead into one another.
 * The notice goes to the title by itself after a time; a movie ends by itself or on a release, and
 * `FEVIDEO_next` picks what follows from its number. The three handlers share `titles`, so
 * `FEVIDEO_play` must set the movie before its screen is entered.
 */
#include "game/screens/setup/title_screens.h"

#include "game/data/options.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/resources.h"
#include "game/fe/objects/widgets.h"
#include "game/net/net_sync.h"
#include "game/screens/setup/load_screens.h"

namespace {

struct TitleScreens {
    uint8_t movie = 0;
    bool movieFinished = false;
    bool videoOpen = false;
    uint32_t legalStart = 0;
    bool promptShown = false;
    uint32_t nextToggle = 0;
};

TitleScreens titles;

void showPointer(bool shown) {
    FeWidget(FE_cursorobject()).show(shown);
}

// The pointer is hidden on Enter and shown again on Leave. Enter, presses and sound requests do
// not reach the default handler.
void handleLegal(FEScreen& screen, const FeMessage& message) {
    switch (message.kind) {
        case FeMsg::Enter:
            titles.legalStart = FE_ticks();
            FERES_callhook2();
            showPointer(false);
            return;
        case FeMsg::Tick:
            // The unsigned difference stays right even if the tick counter wraps during the
            // notice.
            if (FE_ticks() - titles.legalStart > kLegalNoticeTicks) TITLE_goto();
            return;
        case FeMsg::InputPress:
        case FeMsg::PlaySound: return;
        case FeMsg::Leave: showPointer(true); break;
        default: break;
    }
    FE_defaulthandler(screen, message);
}

void handleTitle(FEScreen& screen, const FeMessage& message) {
    switch (message.kind) {
        case FeMsg::Enter:
            // Due at once, so the first Tick shows the prompt.
            titles.nextToggle = FE_ticks();
            titles.promptShown = false;
            break;
        case FeMsg::Tick:
            if (FE_ticks() >= titles.nextToggle) {
                // Reads the flag before it flips: a hidden prompt is about to appear and so gets
                // the shown time.
                titles.nextToggle = FE_ticks() + (titles.promptShown ? kPromptHiddenTicks : kPromptShownTicks);
                titles.promptShown = !titles.promptShown;
                FeWidget(screen, "PRES").show(titles.promptShown);
            }
            break;
        case FeMsg::InputRelease:
        case FeMsg::Accept:
        case FeMsg::Activated: return FE_gotoscreen("matchsel");
        default: break;
    }
    FE_defaulthandler(screen, message);
}

// Enter and Leave are a pair: what Enter hides, the pointer and the chat box, Leave brings back.
// `videoOpen` is true between them.
void handleVideo(FEScreen& screen, const FeMessage& message) {
    const FeWidget video(screen, "VIDE");
    switch (message.kind) {
        case FeMsg::Enter:
            video.send(FeMsg::StartMovie, {}, titles.movie);
            showPointer(false);
            titles.videoOpen = true;
            FeWidget(FE_chatbox()).hide();
            break;
        case FeMsg::Tick:
            // With no video object, or no movie, the screen moves straight on.
            if (!video.send(FeMsg::IsMoviePlaying, {}, titles.movie).flag()) return FEVIDEO_next();
            break;
        // Acts on the release and swallows the press, so one click skips one movie.
        case FeMsg::InputRelease: video.send(FeMsg::StopMovie, {}, titles.movie); return FEVIDEO_next();
        case FeMsg::InputPress: return;
        case FeMsg::Leave:
            showPointer(true);
            titles.videoOpen = false;
            NETSYNC_op(NetSyncOp::Barrier);
            FE_updatechatbox();
            FeWidget(FE_chatbox()).show();
            break;
        default: break;
    }
    FE_defaulthandler(screen, message);
}

}  // namespace

void LEGAL_register() {
    FE_registerscreen("legalscr", handleLegal);
}

void TITLE_register() {
    FE_registerscreen("title", handleTitle);
}

void FEVIDEO_register() {
    FE_registerscreen("fevideo", handleVideo);
}

void FEVIDEO_play(uint8_t movie) {
    FERES_callhook2();
    titles.movie = movie;
    titles.movieFinished = false;
    FE_gotoscreen("fevideo");
}

// The opening and replayed movies lead to the title movie, and that one to the title screen. Any
// other movie leads to the screen of the current game mode.
void FEVIDEO_next() {
    // A release and the end of the movie in one frame must not move on twice.
    if (FE_changespending()) return;
    titles.movieFinished = true;
    const uint8_t movie = titles.movie;
    if (movie == static_cast<uint8_t>(FrontEndMovie::Opening) || movie == static_cast<uint8_t>(FrontEndMovie::Replayed))
        return FEVIDEO_play(static_cast<uint8_t>(FrontEndMovie::Title));
    if (movie == static_cast<uint8_t>(FrontEndMovie::Title)) return TITLE_goto();
    FE_gotoscreen(LOADSCR_screenofmode(OPTIONS_current().gameMode));
}

void TITLE_goto() {
    FERES_callhook1();
    FE_gotoscreen("title");
}

bool FEVIDEO_isopen() {
    return titles.videoOpen;
}
