/*
 * Draws the score and clock from layouts whose texts are supplied by a callback: loading picks the
 * layout by the kind of match, and drawing asks supplyText for the value behind each code. A match
 * to a target score has its own box with two rows of numbers and a mark on each team's count. One
 * static ScoreBox carries the chosen layout, the marks and the two visibility switches from call
 * to call. The football clock is worked out afresh from the match clock whenever it is needed, so
 * nothing here has to be advanced.
 */
#include "game/fe/popups/score_box.h"

#include <algorithm>

#include "game/data/language_strings.h"
#include "game/fe/popups/popup_layout.h"
#include "game/match/engine/event_log.h"
#include "game/present/overlay/banner_text.h"
#include "game/present/overlay/game_text.h"
#include "game/present/overlay/host.h"
#include "game/present/overlay/screen_margin.h"
#include "game/present/pipeline/pipeline.h"
#include "game/present/textures/screen_quads.h"
#include "game/present/textures/text_3d.h"
#include "lib/cmn/core/text_format.h"
#include "lib/cmn/gfx/blit.h"
#include "lib/cmn/gfx/polygon.h"
#include "lib/cmn/gfx/shape_format.h"
#include "lib/font/text.h"

namespace {

constexpr int32_t kSecondsPerMinute = 60;
constexpr int32_t kMinutesPerHalf = 45;
constexpr uint32_t kFirstExtraPeriod = 2;
// In displayed seconds; each period ends where the next one starts.
constexpr std::array<int32_t, 5> kPeriodStarts = {0, 2700, 5400, 6300, 7200};

constexpr int kNameWidth = 78;
constexpr uint32_t kPanelColour = 0x88000000;
constexpr int kClockMarginX = 10;
constexpr int kClockMarginY = 6;
constexpr int kClockHeight = 28;

constexpr int kRowHeight = 17;
constexpr int kEmptyPanelHeight = 25;
constexpr int kRowsBottom = 170;

// The scale of goals in a match to a target score.
constexpr int kCountFont = 1;
constexpr int kCountPitch = 17;
constexpr int kFirstLabelX = 98;
constexpr int kFirstMarkX = 95;
constexpr int kMarkHeight = 20;
constexpr float kMarkDepth = 4;
constexpr uint32_t kLabelColumns = 10;  // a limit of ten alone also gets its "10" beyond them
constexpr int kHighestLabelX = 265;     // the "10", whose two digits start further left

struct CountRow {
    int labelY, markY;
    uint32_t colour;
    std::string_view shape;
};
constexpr std::array<CountRow, kTeamCount> kCountRows = {{{11, 8, 0x99FF1111, "AWHI"}, {41, 39, 0x991111FF, "HMHI"}}};

struct ScoreBox {
    PopupSlot active = PopupSlot::ScoreBox;
    // Looked up only for a match to a target score; null otherwise.
    std::array<ShapeRecord*, kTeamCount> countMarks{};
    bool showClock = false;
    bool showScore = false;
};

ScoreBox box;

bool clockIsShown() {
    return box.showClock && !inTraining() && matchsettings.gametype != GameType::ShootOut;
}

void drawPanel(const PopupObject& panel) {
    const RemapTable* const shades = PAUSE_shadetable();
    if (!shades) return;
    // The corners are inclusive: a panel at x 10 with width 20 ends at 29.
    const int right = panel.x + panel.width - 1;
    const int bottom = panel.y + panel.height - 1;
    const std::array<ScreenPoint, 4> corners = {
        {{panel.x, panel.y}, {right, panel.y}, {right, bottom}, {panel.x, bottom}}};
    if (R3DPIPE_is3d()) return R3DSPR_fillquad(kPanelColour, corners);
    noteOverlayArea(panel.x, panel.y, panel.width, panel.height);
    setshadetable(*shades);
    linpolyfill(kShadeIndex, corners, FillMode::Darken);
}

std::string clockText(const PopupObject& object, int32_t seconds) {
    // An empty text hides the clock while the rest of the layout, the score included, is still
    // drawn.
    if (!clockIsShown()) return {};
    if (!R3DPIPE_is3d())
        noteOverlayArea(object.x - kClockMarginX, object.y - kClockMarginY, object.width + 2 * kClockMarginX,
                        kClockHeight);
    // Minutes are not carried into hours, so 7200 seconds read 120:00.
    return formattext("%02d:%02d", seconds / kSecondsPerMinute, seconds % kSecondsPerMinute);
}

std::string periodText() {
    if (matchclock.periodindex == kFirstExtraPeriod) return std::string(KDLG_text(LangString::FirstExtraHalf));
    if (matchclock.periodindex == kFirstExtraPeriod + 1) return std::string(KDLG_text(LangString::SecondExtraHalf));
    // Indices 0 and 1 read "1" and "2"; the two extra halves above have names instead.
    return std::to_string(matchclock.periodindex + 1);
}

std::string teamText(const PopupObject& object, int team) {
    R3DTEXT_setfont(object.fontId);
    return IGTEXT_teamname(team, kNameWidth);
}

std::string supplyText(PopupObject& object, PopupText code, bool& flat) {
    flat = false;
    switch (code) {
        // The panel is drawn as a side effect of being asked for its text, and gives none.
        case PopupText::Panel: drawPanel(object); return {};
        case PopupText::HomeTeam: return teamText(object, 0);
        case PopupText::AwayTeam: return teamText(object, 1);
        case PopupText::HomeScore: return std::to_string(matchlog.score[0]);
        case PopupText::AwayScore: return std::to_string(matchlog.score[1]);
        case PopupText::Time:
        case PopupText::Clock: return clockText(object, POPUP_matchclock().time);
        case PopupText::StoppageClock: return clockText(object, POPUP_matchclock().stoppage);
        case PopupText::Period: return periodText();
        default: return {};  // no other name of the overlays stands for a side of the match
    }
}

void drawLayout(PopupSlot slot) {
    if (Popup* layout = POPUP_get(slot)) POPUP_draw(*layout, supplyText);
}

void drawCountRow(int team) {
    const CountRow& row = kCountRows[team];
    // A target of 7 needs the eight labels 0 to 7. From 9 upwards the row stops at ten columns, 0
    // to 9.
    const uint32_t columns = std::min(matchsettings.targetscore + 1, kLabelColumns);
    for (uint32_t count = 0; count < columns; ++count)
        fortextxy(std::to_string(count), kFirstLabelX + kCountPitch * static_cast<int>(count), row.labelY);
    // An eleventh column would start at 98 + 17 * 10 = 268; the wider "10" is put 3 pixels before
    // that.
    if (matchsettings.targetscore == kLabelColumns)
        fortextxy(std::to_string(kLabelColumns), kHighestLabelX, row.labelY);
    // The mark slides along with the score: 0 goals put it at 95 and 3 goals at 146, each time 3
    // pixels left of the matching label.
    const int markX = kFirstMarkX + kCountPitch * static_cast<int>(matchlog.score[team]);
    if (R3DPIPE_is3d()) {
        R3DSPR_fillrect(markX, row.markY, kCountPitch, kMarkHeight, row.colour, kMarkDepth);
    } else if (box.countMarks[team]) {
        drawshapeclut(*box.countMarks[team], markX, row.markY);
    }
}

void drawCountBox() {
    drawLayout(PopupSlot::CountBox);
    // Must follow the layout, whose team names select fonts of their own.
    R3DTEXT_setfont(kCountFont);
    R3DTEXT_setcolour(kGameTextWhite);
    for (int team = 0; team < kTeamCount; ++team) drawCountRow(team);
}

}  // namespace

DisplayedClock POPUP_matchclock() {
    const uint32_t period = matchclock.periodindex;
    // Periods 0 to 3 have both a start and an end in the table. Any later one, or a half length of
    // zero, gives 00:00 without stoppage.
    if (matchsettings.halflength == 0 || period + 1 >= kPeriodStarts.size()) return {};
    // An extra half lasts a third of a half, so one scale shows each extra half as its 15 minutes; a scale of a
    // third of this would stop the clock of an extra half at 5 minutes and jump to the next at 105:00.
    const auto elapsed = static_cast<int32_t>(matchclock.periodseconds * kMinutesPerHalf / matchsettings.halflength);
    // With 5-minute halves the scale is 9. Second 310 of period 1 gives 2700 + 2790 = 5490, which
    // is split at the end of 5400 into a time of 90:00 and a stoppage of 90 seconds.
    const int32_t time = kPeriodStarts[period] + elapsed;
    const int32_t end = kPeriodStarts[period + 1];
    return {.time = std::min(time, end), .stoppage = std::max(time - end, 0)};
}

void POPUP_loadscorelayouts() {
    // Forgets the layout and marks of the previous match but keeps both switches, so they may be
    // set before loading. The layout falls back to the ordinary score box, which the last branch
    // below relies on.
    box = {.showClock = box.showClock, .showScore = box.showScore};
    for (int font = 0; font < kMatchFontsMade; ++font) R3DTEXT_makefont(font);
    if (matchsettings.gametype == GameType::TargetScore) {
        box.active = PopupSlot::CountBox;
        for (int team = 0; team < kTeamCount; ++team) box.countMarks[team] = POPUP_findshape(kCountRows[team].shape);
    } else if (inTraining()) {
        box.active = PopupSlot::TrainingBox;
    } else {
        // Loaded for the ordinary score box only; the other two kinds of match have no separate
        // stoppage clock.
        POPUP_load(PopupSlot::StoppageBox);
    }
    POPUP_load(box.active);
}

void POPUP_freescorelayouts() {}

void POPUP_preparecountmarks() {
    for (ShapeRecord* mark : box.countMarks) POPUP_remaponce(mark);
}

void POPUP_showclock(bool show) {
    box.showClock = show;
}

void POPUP_showscore(bool show) {
    box.showScore = show;
}

void POPUP_drawscore() {
    if (!box.showScore || matchsettings.gametype == GameType::Demonstration) return;
    // Matches to a target leave here, so the shoot-out and stoppage tests below do not concern
    // them.
    if (box.active == PopupSlot::CountBox) return drawCountBox();
    if (inShootOut()) return;
    drawLayout(box.active);
    // Without the clock the stoppage box would stand empty.
    if (clockIsShown() && POPUP_matchclock().stoppage > 0) drawLayout(PopupSlot::StoppageBox);
}

int POPUP_setdarkrows(int rows) {
    if (Popup* layout = POPUP_get(box.active)) {
        const auto panel = std::ranges::find(layout->objects, PopupText::Panel, &PopupObject::code);
        // The height and the returned y grow together: 3 rows make the panel 76 high and start the
        // text at 119. The new height stays in the loaded layout until the next call. If there is
        // no layout or panel, the y is still returned.
        if (panel != layout->objects.end()) panel->height = kRowHeight * rows + kEmptyPanelHeight;
    }
    return kRowsBottom - kRowHeight * rows;
}
