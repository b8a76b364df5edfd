// The team summary: a team unpacked from the database with its names, kits, money and current squad. The screens,
// the tournaments and the match all work on copies of it. Money is in pounds.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "game/data/ids.h"
#include "lib/cmn/core/fixed_text.h"

constexpr int kMaxSquadSize = 25;
constexpr int kStadiumCodeCount = 19;
constexpr int kShirtPatternCount = 50;
constexpr int kShortsStyleCount = 5;
constexpr int kSocksStyleCount = 4;
constexpr int kKitColourCount = 23;  // that a kit may use; `kitcolours` has one more for flags
constexpr int32_t kMaxTeamMoney = 131000;

// 0xAARRGGBB by kit colour number.
inline constexpr std::array<uint32_t, 24> kitcolours = {
    0xffe65986, 0xffb8212e, 0xff83062e, 0xffe4b059, 0xffe66728, 0xffd95e05, 0xffecec40, 0xffedd425,
    0xffdf9f0c, 0xff6cc473, 0xff2fa418, 0xff156f31, 0xff79aed5, 0xff3d71c2, 0xff293c9a, 0xff25246e,
    0xff9a49c6, 0xff7d248a, 0xff4f1d7b, 0xffffffff, 0xffc6c6c6, 0xff3f5050, 0xff000000, 0xffc2c3b3,
};

struct TeamKit {
    uint8_t shirtPattern = 0;
    std::array<uint8_t, 3> shirtColours{};
    uint8_t shortsStyle = 0;
    std::array<uint8_t, 2> shortsColours{};
    uint8_t socksStyle = 0;
    std::array<uint8_t, 2> socksColours{};

    bool operator==(const TeamKit&) const = default;
};

// Each is a sum of four skills (0..60), averaged over the squad.
struct TeamAverages {
    uint8_t shooting = 0;
    uint8_t speed = 0;
    uint8_t passing = 0;
    uint8_t defending = 0;
    uint8_t overall = 0;

    bool operator==(const TeamAverages&) const = default;
};

struct KddbTeamInfo {
    FixedText<32> fullName;
    FixedText<6> shortName;
    FixedText<11> middleName;
    TeamId id = kNoTeamId;
    TeamId nameId = kNoTeamId;  // the team whose spoken name fits; none once renamed
    uint16_t country = 0;
    int32_t balance = 0;     // what the club can still spend: worth less squad value
    int32_t squadValue = 0;  // of the current squad
    int32_t money = 0;       // before any transfer
    int32_t worth = 0;       // money plus the value of the shipped squad
    TeamId rival = kNoTeamId;
    TeamAverages averages;
    std::array<uint8_t, kMaxSquadSize> shirtNumbers{};  // in squad order
    std::array<uint8_t, 6> spareSettings{};             // stored, but read by nothing
    bool isClub = false;                                // otherwise a national team
    uint8_t formation = 0;                              // entry of kFormationDefaults
    uint8_t spareSetting = 0;
    uint8_t stadium = 0;  // home stadium code
    uint8_t sparePattern = 0;
    std::array<uint8_t, 3> spareStyles{};
    TeamKit homeKit;
    TeamKit awayKit;
    uint8_t squadCount = 0;
    std::array<PlayerId, kMaxSquadSize> squad{};
    uint16_t squadGoals = 0;
    uint16_t squadDiscipline = 0;

    std::span<const PlayerId> players() const { return std::span(squad).first(squadCount); }

    bool operator==(const KddbTeamInfo&) const = default;
};

// Replay files and network peers carry the summary in this layout.
static_assert(sizeof(KddbTeamInfo) == 196);
static_assert(offsetof(KddbTeamInfo, id) == 50 && offsetof(KddbTeamInfo, balance) == 56);
static_assert(offsetof(KddbTeamInfo, rival) == 72 && offsetof(KddbTeamInfo, averages) == 74);
static_assert(offsetof(KddbTeamInfo, isClub) == 110 && offsetof(KddbTeamInfo, formation) == 111);
static_assert(offsetof(KddbTeamInfo, stadium) == 113);
static_assert(offsetof(KddbTeamInfo, homeKit) == 118 && offsetof(KddbTeamInfo, awayKit) == 128);
