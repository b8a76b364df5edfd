// What the team editor and the player editor share: a team list controller to choose the team (and the player),
// working copies of the chosen team and player, the kit being edited, the rules that keep their values valid, and the
// storing of every change into the database's custom teams or players. The user saves those lists to disk himself.
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/data/player_info.h"
#include "game/data/team_info.h"
#include "game/fe/core/screen.h"
#include "game/present/players/viewer.h"

struct TeamListController;

enum class EditorKind { Player = 0, Team = 1 };
enum class KitSide { Home = 0, Away = 1 };
enum class KitPart { Shirt = 0, Shorts = 1, Socks = 2 };
constexpr int kKitParts = 3;

// Replies of the editors' questions.
enum class EditorReply : int32_t {
    RevertCurrent = 1,
    RevertAll = 2,
    StoreFailed = 3,
    Save = 4,
    DiscardAndLeave = 5,
    Quit = 6,
};

// What the team editor's controls change.
enum class TeamField {
    Viewer = 0,
    KitPart = 1,
    Stadium = 2,
    FirstColour = 3,
    SecondColour = 4,
    ThirdColour = 5,
    ShirtStyle = 6,
    ShortsStyle = 7,
    SocksStyle = 8,
    Name = 9,
};

// What the player editor's controls change: first the ten attribute rows.
enum class PlayerField {
    FirstAttribute = 0,
    LastAttribute = 9,
    Aggression = 10,
    Position = 11,
    ShirtNumber = 12,
    HairStyle = 13,
    HairColour = 14,
    SkinTone = 15,
    Face = 16,
    FacialHair = 17,
    Name = 18,
};
constexpr int kAttributeRows = 10;
constexpr int kSkillSteps = 16;
constexpr int kNameShown = 10;  // characters of a name that its edit field starts with

struct EditorState {
    EditorKind kind = EditorKind::Team;
    TeamListController* teams = nullptr;
    bool playersUnsaved = false;
    bool teamsUnsaved = false;
    bool changedThisVisit = false;
    bool unlimited = false;  // the hidden name lifts the attribute cap
    KitSide side = KitSide::Home;
    KitPart part = KitPart::Shirt;
    int32_t remainingPoints = 0;
    bool capped = false;
    TeamId team = kNoTeamId;
    PlayerId player = kNoPlayerId;
    KddbPlayerInfo playerRecord;
    KddbTeamInfo teamRecord;
    std::array<std::array<std::array<uint8_t, 3>, kKitParts>, 2> colours{};  // shorts and socks leave the third 0
    std::array<std::array<uint8_t, kKitParts>, 2> styles{};
    std::vector<std::pair<PlayerId, uint8_t>> shirtNumbers;
    PlayerViewDesc view;
};
EditorState& EDITOR_state();
// Both lists are as they were saved: the front end starts, or a save went through.
void EDITOR_clearunsaved();

// The skill that attribute row n shows.
PlayerSkill EDITOR_attributeskill(int row);
// The list row of a home stadium code, and the code on a row.
int EDITOR_stadiumrow(int code);
int EDITOR_stadiumcode(int row);

void EDITOR_createteamlist(FEScreen& screen);
void EDITOR_freeteamlist();
void EDITOR_refresh(FEScreen& screen);
void EDITOR_refreshteam(FEScreen& screen);
void EDITOR_refreshgroup(FEScreen& screen);

void EDITOR_loadteam(FEScreen& screen);
void EDITOR_loadplayer(FEScreen& screen);
// `back` says which way an arrow stepped, for the shirt number that skips taken ones.
void EDITOR_stepteamfield(FEScreen& screen, TeamField field);
void EDITOR_stepplayerfield(FEScreen& screen, PlayerField field, bool back = false);
bool EDITOR_storeteam(FEScreen& screen);
bool EDITOR_storeplayer(FEScreen& screen);
void EDITOR_dropteam(FEScreen& screen);
void EDITOR_dropplayer(FEScreen& screen);
void EDITOR_revertcurrent();
void EDITOR_revertall();
void EDITOR_save(FEScreen& screen);
void EDITOR_asksave(FEScreen& screen);

void EDITOR_icons(const FEScreen& screen);
void EDITOR_hidelabels(const FEScreen& screen);
void EDITOR_setupviewer(const FEScreen& screen);
void EDITOR_showviewer(const FEScreen& screen);
void EDITOR_showkitcolours(const FEScreen& screen);
void EDITOR_showstyles(const FEScreen& screen);
void EDITOR_showcolours(const FEScreen& screen);
void EDITOR_showpoints(const FEScreen& screen);
void EDITOR_listnumbers();
// 1 when the field is empty, and the caller shows the stored name again.
int EDITOR_acceptname(FEScreen& screen, FeName edit);

// The pickers' items.
void EDITOR_fillcopies(const FEScreen& screen, FeName list, LangString text, int count);
void EDITOR_fillpositions(const FEScreen& screen, FeName list, LangString text);
void EDITOR_fillblanks(const FEScreen& screen, FeName list, int count);
void EDITOR_fillnumbers(const FEScreen& screen, FeName list, LangString text, int count);
void EDITOR_fillstadiums(const FEScreen& screen, FeName list);
