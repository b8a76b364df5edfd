// What the front end says about a tournament that is to be created. Together with the results of the matches that a
// person played, it is all that is needed to build the tournament again.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "game/data/ids.h"
#include "game/data/string_numbers.h"
#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/core/fixed_text.h"

enum class TournKind : uint8_t {
    Friendly = 0,
    ShootOut = 1,
    Training = 2,
    TargetScore = 3,
    AlbriaLeague = 4,
    CostaverdeLeague = 5,
    HochmarkLeague = 6,
    ValmontLeague = 7,
    AuseniaLeague = 8,
    PolderenLeague = 9,
    LusaraLeague = 10,
    StratheyLeague = 11,
    SolaraLeague = 12,
    NorrvikLeague = 13,
    WestmereLeague = 14,
    BrevantLeague = 15,
    SuperLeague = 16,   // two groups of ten, semi-finals and a final
    ChampionsCup = 17,  // qualifying ties, six groups of four, a knock-out of eight
    PairedCup = 18,     // a knock-out of 32 with a fixed first round
    OpenCup = 19,       // a knock-out of 32 with a random draw
    CustomCup = 20,
    CustomLeague = 21,
    Demonstration = 22,
    Celebration = 23,  // the single match that follows a finished competition
};

constexpr bool isNationalLeague(TournKind kind) {
    return kind >= TournKind::AlbriaLeague && kind <= TournKind::BrevantLeague;
}
constexpr bool isCustomKind(TournKind kind) {
    return kind == TournKind::CustomCup || kind == TournKind::CustomLeague;
}
constexpr bool isLeagueKind(TournKind kind) {
    return isNationalLeague(kind) || kind == TournKind::CustomLeague;
}
constexpr bool isCupKind(TournKind kind) {
    return kind >= TournKind::ChampionsCup && kind <= TournKind::CustomCup;
}
// Only these keep tables and statistics; the others are single matches.
constexpr bool isActiveKind(TournKind kind) {
    return kind >= TournKind::AlbriaLeague && kind <= TournKind::CustomLeague;
}

struct NationalLeague {
    GroupId group;
    uint8_t teams;
    uint8_t meetings;
    uint8_t leagueIndex;  // as the commentary knows it
    LangString name;
};

// In the order of their kinds.
inline constexpr std::array<NationalLeague, 12> kNationalLeagues = {{
    {37, 20, 2, 0, LangString::AlbriaLeague},
    {39, 14, 2, 9, LangString::CostaverdeLeague},
    {48, 18, 2, 1, LangString::HochmarkLeague},
    {40, 18, 2, 4, LangString::ValmontLeague},
    {38, 18, 2, 3, LangString::AuseniaLeague},
    {42, 18, 2, 6, LangString::PolderenLeague},
    {196, 18, 2, 11, LangString::LusaraLeague},
    {50, 10, 4, 5, LangString::StratheyLeague},
    {41, 20, 2, 2, LangString::SolaraLeague},
    {52, 14, 2, 7, LangString::NorrvikLeague},
    {43, 16, 2, 8, LangString::WestmereLeague},
    {195, 18, 2, 10, LangString::BrevantLeague},
}};

constexpr const NationalLeague& nationalLeagueOf(TournKind kind) {
    return kNationalLeagues[static_cast<size_t>(kind) - static_cast<size_t>(TournKind::AlbriaLeague)];
}

constexpr int kSuperLeagueGroupSize = 10;
constexpr int kFirstRoundTies = 16;  // of all three ready-made cups
inline constexpr std::array<TeamId, 8> kChampionsCupSeededTeams = {74, 98, 121, 140, 157, 199, 203, 803};

constexpr GroupId pairedCupTieGroup(int tie) {
    return static_cast<GroupId>(tie == 0 ? kPairedCupFirstTie : kPairedCupSecondTie + tie - 1);
}

constexpr int kMaxTournTeams = 32;
constexpr int kMaxQualifiers = 8;  // from one group

using TournRandomState = std::array<uint16_t, 6>;

enum class CustomShape : uint8_t { League = 0, GroupsThenKnockOut = 1, KnockOut = 2 };

struct TournDescription {
    bool keepImage = false;  // set only while a saved tournament is being rebuilt
    TournKind kind = TournKind::Friendly;
    uint8_t userTeamCount = 0;
    std::array<TeamId, kMaxTournTeams> userTeams{};  // the teams that people control; of a single match, both sides
    TournRandomState seed{};

    // The rest is for the two custom kinds.
    std::array<TeamId, kMaxTournTeams> teams{};
    CustomShape shape = CustomShape::League;
    uint8_t teamCount = 0;
    uint8_t groups = 0;
    uint8_t qualifiers = 0;  // from each group
    uint8_t tieLegs = 0;
    uint8_t finalLegs = 0;
    uint8_t startMonth = 0;  // 0..11
    uint8_t meetings = 0;    // of each pair in a league or group
    FixedText<20> name;

    int knockOutTeams() const { return shape == CustomShape::KnockOut ? teamCount : groups * qualifiers; }
};

// Whether a tournament can be built from it.
bool isSoundDescription(const TournDescription& description);

constexpr size_t kTournDescriptionSize = 184;
void writeDescription(const TournDescription& description, ByteWriter& out);
// Nothing when it is cut short or not sound.
std::optional<TournDescription> readDescription(ByteReader& in);
