// The last offence reported to the referee, and what he made of it.
#pragma once

#include <cstdint>
#include <optional>

#include "game/match/engine/event_log.h"
#include "game/match/engine/module_state.h"
#include "game/match/engine/vec3.h"

struct ControlSlot;
struct MatchPlayer;
struct PlayerMover;

enum class FoulKind : int32_t {
    Unseen = 0,
    Bookable = 1,
    Serious = 2,
    Offside = 3,
    SendingOff = 4,
    Booking = 5,
    Plain = 6
};
enum class FoulSeverity : int32_t { NoContact = 0, Light = 1, Medium = 2, Severe = 3 };

struct FoulRecord {
    FoulKind kind = FoulKind::Unseen;
    Card card = Card::None;
    Vec3 position;
    bool penalty = false;
    MatchPlayer* offender = nullptr;
    MatchPlayer* victim = nullptr;
    MatchPlayer* injured = nullptr;
    FoulSeverity severity = FoulSeverity::NoContact;
    int32_t seeRate = 0;
    ControlSlot* offenderSlot = nullptr;
    ControlSlot* victimSlot = nullptr;
};

inline FoulRecord foulrecord;
inline const MatchStateGuard foulRecordGuard{foulrecord, ClearedAt::MatchReset};

// Records and weighs an offence; the reporter then raises RulesEvent::Foul or RulesEvent::Offside. Without a position
// it happened where the victim stands, or else the offender. Only a foul with contact can injure.
void RULES_reportfoul(FoulKind kind, MatchPlayer* offender, MatchPlayer* victim, std::optional<Vec3> position,
                      bool contact);
// Decides the card. False when play goes on.
bool RULES_judgefoul();

const Vec3& RULES_refereeposition();
// Its `anim` is null until the referee has been set up.
const PlayerMover& RULES_refereemover();
