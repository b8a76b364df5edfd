// The lists and the bound images. Loading them from their files is in database_files.cpp.
#include "game/data/database/database.h"

#include <algorithm>

#include "game/data/database/image_tables.h"
#include "game/data/database/list_sorting.h"
#include "game/data/database/players.h"

namespace {

// The player-id work list gets at least this capacity, even when KDDB_initlists is asked for less.
constexpr int kFewestPlayerIds = 6050;

constexpr int kLowestRating = 35;
constexpr int kHighestRating = 99;
constexpr int kRatingSpan = kHighestRating - kLowestRating;

// 16.16 units of each language's currency to the pound.
constexpr int64_t kWholeUnit = 65536;
// Indexed by the value of Language, so the order must follow that enum. A rate of kWholeUnit
// leaves the amount as it is.
constexpr std::array<int64_t, kLanguageCount> kExchangeRates = {206569, kWholeUnit, 614596, 183435, 2760 * kWholeUnit,
                                                                132146, 15591014,   890634};

struct DatabaseState {
    bool listsSetUp = false;
    bool imagesBound = false;
    KddbImage image;
    std::array<KddbList, kKddbListCount> lists;  // the first three stay empty: those tables are the image's
};

DatabaseState database;

void setUpOverrideList(KddbListId id, KddbListId savedId, KddbListType type, int capacity) {
    // Both lists start out the same; the peer is set afterwards because this assignment would
    // overwrite it. Only the live list points to its saved one.
    KDDB_list(savedId) = KDDB_list(id) = makeKddbList(type, capacity);
    KDDB_list(id).peer = &KDDB_list(savedId);
}

void setUpWorkList(KddbListId id, KddbListId source, int capacity) {
    KDDB_list(id) = makeKddbList(KddbListType::Ids, capacity);
    // Groups, Teams and Players resolve to tables inside database.image, whose address stays the
    // same when KDDB_bindimages assigns a new image. The link made here thus outlasts a change of
    // image.
    KDDB_list(id).source = &KDDB_list(source);
}

}  // namespace

KddbList& KDDB_list(KddbListId id) {
    switch (id) {
        case KddbListId::Groups: return database.image.groupTable;
        case KddbListId::Teams: return database.image.teamTable;
        case KddbListId::Players: return database.image.playerTable;
        default: return database.lists[static_cast<size_t>(id)];
    }
}

const KddbImage& KDDB_image() {
    return database.image;
}

bool KDDB_initlists(const KddbCapacities& capacities) {
    if (database.listsSetUp) return false;
    using enum KddbListId;
    setUpOverrideList(CustomTeams, SavedCustomTeams, KddbListType::CustomTeams, capacities.customTeams);
    setUpOverrideList(CustomPlayers, SavedCustomPlayers, KddbListType::CustomPlayers, capacities.customPlayers);
    setUpOverrideList(Transfers, SavedTransfers, KddbListType::Transfers, capacities.transfers);
    setUpOverrideList(TeamSheets, SavedTeamSheets, KddbListType::TeamSheets, capacities.teamSheets);
    setUpWorkList(GroupIds, Groups, capacities.groupIds);
    setUpWorkList(TeamIds, Teams, capacities.teamIds);
    setUpWorkList(PlayerIds, Players, std::max(capacities.playerIds, kFewestPlayerIds));
    database.listsSetUp = true;
    return true;
}

void KDDB_resetlists() {
    // The loop names the four live lists only, not their saved counterparts.
    for (const KddbListId id : kKddbOverrideLists) KDDB_listclear(KDDB_list(id));
}

void KDDB_freelists() {
    // A fresh state also clears listsSetUp, so KDDB_initlists can run again.
    database = {};
    KDDB_freeplayerindex();
    KDDB_setsorthook(nullptr);
}

bool KDDB_bindimages(ByteSpan main, ByteSpan languageImage, ByteSpan playerNames) {
    // The new image is built apart from the current one, so a failure leaves the old database
    // bound.
    std::optional<KddbImage> image = KDDB_bindsections(main, languageImage, playerNames);
    if (!image) return false;
    // Must compare before the image is replaced. Binding the same player records again, as a
    // change of language does, keeps the player index.
    if (image->playerTable.records != database.image.playerTable.records) KDDB_freeplayerindex();
    database.image = std::move(*image);
    // Assigning the image replaced its tables, so their links to the user's lists are set again
    // after each bind.
    database.image.teamTable.overrides = &KDDB_list(KddbListId::CustomTeams);
    database.image.playerTable.overrides = &KDDB_list(KddbListId::CustomPlayers);
    database.imagesBound = true;
    return true;
}

bool KDDB_imagesbound() {
    return database.imagesBound;
}

int64_t KDDB_convertmoney(int32_t pounds, Language language) {
    const auto index = static_cast<size_t>(language);
    // A value outside the table gives the amount in pounds, unconverted.
    if (index >= kExchangeRates.size()) return pounds;
    // The 64-bit rate makes the product 64-bit, and adding half a unit rounds to the nearest whole
    // one: 10 pounds at 206569 is 2065690 + 32768 = 2098458, which shifts down to 32.
    return (pounds * kExchangeRates[index] + kWholeUnit / 2) >> 16;
}

int KDDB_skilltorating(int skill) {
    // Adding half the divisor rounds to the nearest rating: skill 7 of 15 gives (448 + 7) / 15 =
    // 30, so 65. KDDB_ratingtoskill turns 65 back into (450 + 32) / 64 = 7.
    return std::min(kLowestRating + (skill * kRatingSpan + kMaxPlayerSkill / 2) / kMaxPlayerSkill, kHighestRating);
}

// A rating below the scale gives the lowest skill, as one above it gives the highest.
int KDDB_ratingtoskill(int rating) {
    const int skill = ((rating - kLowestRating) * kMaxPlayerSkill + kRatingSpan / 2) / kRatingSpan;
    return std::clamp<int>(skill, 0, kMaxPlayerSkill);
}
