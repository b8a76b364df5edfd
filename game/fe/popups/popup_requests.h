// Fills in the pop-up requests that name a player, from the state of the match at this moment. Main thread only.
#pragma once

#include <optional>
#include <vector>

#include "game/fe/popups/popup_queue.h"

struct MatchPlayer;

// For the last goal; nothing when the period has had none. A level score is an equaliser when it comes late, or when
// the home team had led by `largestLead` and that is more than one.
std::optional<PopupRequest> goalRequest(int32_t largestLead);
PopupRequest bookingRequest(const MatchPlayer& offender);
// An offside or time-wasting, with the offender's offsides of the match.
PopupRequest offenceRequest(PopupSlot slot, const MatchPlayer& offender);
PopupRequest injuryRequest(const MatchPlayer& injured);
PopupRequest substitutionRequest(PopupSlot slot, const MatchPlayer& player);
// Those of the winning goal, the clean sheet, the best player and the top scorer that apply.
std::vector<PopupRequest> fullTimeRequests();
