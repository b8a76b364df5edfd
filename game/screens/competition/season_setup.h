// The season menu and the two screens on which a player designs his own league or cup. Their choices wait in one
// record until the team choice builds the competition from them. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "game/fe/core/screen.h"

enum class SetUpKind : int16_t { None = -1, Cup = 0, League = 1 };

struct SeasonSetup {
    SetUpKind kind = SetUpKind::None;

    bool leagueNational = false;
    int32_t leagueTeams = 20;    // 2..24
    int16_t leagueMeetings = 2;  // 1, 2 or 4
    int16_t leagueStartMonth = 8;
    std::string leagueName;

    bool cupNational = false;
    int32_t cupTeams = 16;    // 4, 8, 16, 24 or 32
    int16_t cupMeetings = 2;  // in a group
    int16_t cupStartMonth = 8;
    std::string cupName;
    bool cupKnockOutOnly = false;
    int16_t cupGroups = 2;      // 1, 2, 4 or 8
    int16_t cupQualifiers = 2;  // from each group: 1, 2, 4 or 8
    int16_t cupTieLegs = 2;
    int16_t cupFinalLegs = 1;
};

// Of a name, only this much reaches the competition.
constexpr size_t kCompetitionNameLength = 19;

SeasonSetup& SEASCR_setup();
void SEASCR_resetsetup();

void SEASCR_registermenu();
void SEASCR_registercupcreate();
void SEASCR_registerleaguecreate();
void SEASCR_menuhandler(FEScreen& screen, const FeMessage& message);
void SEASCR_cupcreatehandler(FEScreen& screen, const FeMessage& message);
void SEASCR_leaguecreatehandler(FEScreen& screen, const FeMessage& message);
void SEASCR_storecup(const FEScreen& screen);
void SEASCR_storeleague(const FEScreen& screen);
