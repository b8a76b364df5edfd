// Terrace chants. Each is a small bank that is loaded when it is wanted, and then faded in, held and faded out. Times
// here are the library's ticks.

#include <algorithm>
#include <array>
#include <vector>

#include "game/audio/players.h"
#include "game/data/match_setup.h"
#include "game/shell/files/paths.h"
#include "game/shell/files/whole_file.h"
#include "lib/cmn/core/random.h"
#include "lib/cmn/core/text_format.h"
#include "lib/cmn/file/async_load.h"
#include "lib/cmn/snd/sequencer.h"
#include "lib/win/core/threads.h"
#include "lib/win/core/timer.h"
#include "lib/win/file/directories.h"

namespace {

constexpr size_t kMostChants = 300;
// Each request's buffer is this large, and checkChantBanks ends the load at a bank that is larger,
// so a read always has room.
constexpr int32_t kChantBytes = 61440;
constexpr int32_t kLoadPatience = 350;
constexpr int32_t kRestTicks = 6000;  // a side's chant is sung at most twice in this time
// Added to the end of each fade-out so that the clock does not cut the chant off before the fade
// is done. Whoever works back from until to the fade's real end must take it off again, as
// rampChants does.
constexpr int32_t kFadeMargin = 200;

constexpr std::string_view kChantFolder = "data\\audio\\chants";

struct ChantEntry {
    std::string path;
    std::string name;  // as a message gives it
    int32_t plays = 0;
    int32_t restsUntil = 0;
};

// CHANT_request takes a Free request to Loading, startSinging to Holding, which includes the
// fade-in, and fadeOut to FadingOut; release makes it Free again from any of them. rampChants can
// also bring a FadingOut one back to Holding.
enum class ChantState { Free, Loading, Holding, FadingOut };

struct ChantRequest {
    // Reserved once in CHANT_load and used again for each chant, so whatever resets a request has
    // to carry it over.
    std::span<uint8_t> buffer;
    ChantState state = ChantState::Free;
    // Points into chants.lists, which must therefore not grow or be cleared while a request is in
    // use.
    ChantEntry* entry = nullptr;
    int32_t level = 0;
    int32_t fadeIn = 0;
    int32_t hold = 0;
    int32_t fadeOut = 0;
    int32_t until = 0;  // the end of the present state
    // 0 when no read is in flight.
    AsyncHandle load = 0;
    int32_t bank = kSndNoBank;
    int32_t sequence = -1;
    int32_t play = -1;
};

struct Chants {
    SoundFile notes;
    std::array<std::vector<ChantEntry>, 3> lists;  // by category
    size_t genericCursor = 0;
    std::array<ChantRequest, 2> requests;
    bool loaded = false;
};

Chants chants;
// Kept outside Chants, so that the groups outlast the reset in CHANT_free.
std::array<int32_t, 2> sideGroups{};

std::vector<ChantEntry>& listOf(ChantCategory category) {
    return chants.lists[static_cast<size_t>(category)];
}

// The folder must end in a backslash, as the names are joined straight on. loaded stays false when
// no file matches a pattern, and CHANT_load then gives everything back.
void listChants(const std::string& folder) {
    std::vector<std::string> files;
    FileSearch search;
    for (bool found = findfirstfile(folder + "*.bnk", search); found; found = findnextfile(search))
        files.push_back(search.name);
    const std::array<std::vector<std::string>, 3> dealt = dealChants(files, chantNames());
    for (size_t category = 0; category < dealt.size(); ++category) {
        for (const std::string& file : dealt[category])
            chants.lists[category].push_back({folder + file, formattext("%s\\%s", kChantFolder, file)});
    }
    chants.loaded = std::ranges::any_of(dealt, [](const auto& list) { return !list.empty(); });
}

// A chant is read only when the crowd first sings it, which may be deep into the match; so each is checked as the
// match loads, and a damaged one ends the game before kick-off.
void checkChantBanks() {
    for (const std::vector<ChantEntry>& list : chants.lists) {
        for (const ChantEntry& entry : list) {
            const SoundFile bank(entry.name);
            if (bank.bytes().size() > kChantBytes) reportloadfailure(entry.name);
            checkedSound(entry.name, bank.bytes(), isSndBankData);
        }
    }
}

// Walks the side's list and takes each chant that may be sung with a chance of one in the list's
// size, so the walk can end without one: with four chants ready that happens in (3/4)^4, about 32
// of 100 cases. It then falls back on the generic chants, which have no rest time. Null only when
// there are none of those either.
ChantEntry* chooseChant(ChantCategory category) {
    if (category != ChantCategory::Generic) {
        for (ChantEntry& entry : listOf(category)) {
            if ((timerticks > entry.restsUntil || entry.plays < 2) && rnd() % listOf(category).size() == 0)
                return &entry;
        }
    }
    std::vector<ChantEntry>& generic = listOf(ChantCategory::Generic);
    if (generic.empty()) return nullptr;
    // Steps backwards through the shuffled list and wraps: with three chants and the cursor at 0
    // it gives 2, 1, 0. Adding the size first keeps the unsigned value from going below zero.
    chants.genericCursor = (chants.genericCursor + generic.size() - 1) % generic.size();
    return &generic[chants.genericCursor];
}

// Undoes whatever stage the request has reached. The read is cancelled first, as it writes into
// the buffer that the next chant will use; then the play goes before its sequence and the sequence
// before its bank, each resting on the next.
void release(ChantRequest& request) {
    if (request.state == ChantState::Free) return;
    if (request.load != 0) cancelasync(request.load);
    SNDseqstop(request.play);
    SNDseqremove(request.sequence);
    SNDbankremove(request.bank);
    request = {.buffer = request.buffer};
}

// Worked out at each use, so a new channel level is taken up by the next ramp.
int32_t volumeOf(const ChantRequest& request) {
    return AUD_scalevolume(AudioChannel::Chants, request.level);
}

void startSinging(ChantRequest& request, size_t bytes) {
    const ByteSpan bank = request.buffer.first(bytes);
    if (!checkedSound(request.entry->name, bank, isSndBankData) || SNDbankadd(request.bank, bank) < 0) {
        // The bank was not added, so release must not be handed a number for it.
        request.bank = kSndNoBank;
        return release(request);
    }
    request.sequence = SNDseqadd(request.bank, -1, chants.notes.bytes());
    request.play = SNDseqplayPVB(request.sequence, kSndCentre, 0, kSndCentre);
    if (request.play < 0) return release(request);
    SNDseqautovol(request.play, request.fadeIn, volumeOf(request));
    request.state = ChantState::Holding;
    // The hold is counted from the end of the fade-in, so until less hold is the moment when the
    // fade-in ends. rampChants relies on that.
    request.until = timerticks + request.fadeIn + request.hold;

    ChantEntry& entry = *request.entry;
    // The singing that opens a rest period sets the count to 0 and later ones add to it. Once the
    // count is 2, chooseChant passes the chant over until restsUntil has gone by: opened at tick
    // 10000, that is until after 16000.
    if (timerticks > entry.restsUntil) {
        entry.plays = 0;
        entry.restsUntil = timerticks + kRestTicks;
    } else {
        ++entry.plays;
    }
}

void fadeOut(ChantRequest& request, int32_t ticks) {
    SNDseqautovol(request.play, ticks, 0);
    request.state = ChantState::FadingOut;
    request.until = timerticks + ticks + kFadeMargin;
}

// A positive status is the number of bytes read and a negative one a failure. The status is looked
// at before the time, so a read that ends late is still sung; the time only gives up on one that
// has not finished.
void update(ChantRequest& request) {
    const bool due = timerticks > request.until;
    if (request.state == ChantState::Loading) {
        const int32_t status = asyncstatus(request.load);
        // The read has ended, so release must find no handle to cancel.
        if (status != kAsyncRunning) request.load = 0;
        if (status > 0) return startSinging(request, static_cast<size_t>(status));
        if (status < 0 || due) release(request);
    } else if (request.state == ChantState::Holding) {
        if (due) fadeOut(request, request.fadeOut);
    } else if (request.state == ChantState::FadingOut && (due || SNDseqstatus(request.play) <= kSndSeqStopped)) {
        release(request);
    }
}

}  // namespace

// dealChants takes the first pattern that fits, so the order here decides: generic, then the
// groups, then the teams, with home before away. Group 7 gives "cl0007" and team 123 gives
// "c00123".
std::vector<ChantName> chantNames() {
    std::vector<ChantName> names = {{"cgener", ChantCategory::Generic}};
    const auto addPair = [&](const char* prefix, std::array<int32_t, 2> values) {
        std::array<std::string, 2> patterns = {formattext("%s%04d", prefix, values[0]),
                                               formattext("%s%04d", prefix, values[1])};
        // Sides of the same value would share their chants: one of them, drawn, gets a name that no file has.
        if (values[0] == values[1]) patterns[rnd() & 1] = std::string(prefix) + "000000";
        names.push_back({patterns[0], ChantCategory::Home});
        names.push_back({patterns[1], ChantCategory::Away});
    };
    addPair("cl", sideGroups);
    addPair("c0", {matchsettings.sides[0].team.id, matchsettings.sides[1].team.id});
    return names;
}

// Matches on the lower-case name up to its first dot, eight letters at most, but hands back the
// file's name as it was. CL0007A.BNK becomes "cl0007a" and goes to the home side if its group is
// 7. The matches are then drawn out one by one at random, which leaves each category shuffled.
std::array<std::vector<std::string>, 3> dealChants(std::span<const std::string> files,
                                                   std::span<const ChantName> names) {
    std::vector<std::pair<std::string, ChantCategory>> listed;
    for (const std::string& file : files) {
        // Only files that matched count towards the limit.
        if (listed.size() == kMostChants) break;
        std::string name = file.substr(0, std::min(file.find('.'), size_t{8}));
        std::ranges::transform(name, name.begin(), [](unsigned char letter) { return std::tolower(letter); });
        const auto match = std::ranges::find_if(
            names, [&](const ChantName& each) { return name.find(each.pattern) != std::string::npos; });
        if (match != names.end()) listed.emplace_back(file, match->category);
    }
    std::array<std::vector<std::string>, 3> dealt;
    while (!listed.empty()) {
        const auto next = listed.begin() + static_cast<std::ptrdiff_t>(rnd() % listed.size());
        dealt[static_cast<size_t>(next->second)].push_back(next->first);
        listed.erase(next);
    }
    return dealt;
}

// Heard from the next CHANT_load on, since the lists are made there.
void CHANT_setteams(int32_t homeGroup, int32_t awayGroup) {
    sideGroups = {homeGroup, awayGroup};
}

// Does nothing when chants are already loaded, so CHANT_free must come before a load for other
// teams. The notes are checked first because every chant plays them through its own bank, and the
// buffers are reserved last, once there is something to sing.
void CHANT_load() {
    if (!AUD_isactive() || chants.loaded) return;
    const std::string notesFile = formattext("%s\\%s", kChantFolder, "chant.oqm");
    chants.notes = SoundFile(notesFile);
    const ByteSpan notes = chants.notes.bytes();
    if (!notes.empty() && checkedSound(notesFile, notes, isSndSequenceData)) listChants(PATH_find(kChantFolder) + "\\");
    if (!chants.loaded) return CHANT_free();
    checkChantBanks();
    for (ChantRequest& request : chants.requests) request.buffer = reservebytes("bnkbuf", kChantBytes, AUD_memtype());
}

void CHANT_free() {
    for (ChantRequest& request : chants.requests) {
        // A read in flight must land before its buffer goes.
        while (request.load != 0 && asyncstatus(request.load) == kAsyncRunning) sleepms(1);
        // The read has ended, so release has nothing to cancel.
        request.load = 0;
        release(request);
        purgememadr(request.buffer.data());
    }
    // Only after the requests are released, since their entries point into these lists.
    chants = {};
}

bool chantsAreLoaded() {
    return chants.loaded;
}

// Dropped without a word when both requests are busy or no chant is found. This only starts the
// read; the singing begins in a later CHANT_update. The order's times are in match ticks and are
// turned into the library's here.
void CHANT_request(const ChantOrder& order) {
    const auto request = std::ranges::find(chants.requests, ChantState::Free, &ChantRequest::state);
    ChantEntry* const entry = chants.loaded && request != chants.requests.end() ? chooseChant(order.category) : nullptr;
    if (!entry) return;
    *request = {.buffer = request->buffer,
                .state = ChantState::Loading,
                .entry = entry,
                .level = order.level,
                .fadeIn = libraryTicks(order.fadeIn),
                .hold = libraryTicks(order.hold),
                .fadeOut = libraryTicks(order.fadeOut),
                .until = timerticks + kLoadPatience,
                .load = asyncloadfileat(entry->path, request->buffer)};
}

void CHANT_update() {
    std::ranges::for_each(chants.requests, update);
}

// A chant that is already fading is only ever hurried: at tick 1000 with a fade of 100, one that
// lasts until 1500 is cut to 1300, while one that ends by 1300 is left alone. A chant still
// loading is not touched and will be sung.
void CHANT_fadeall(int32_t matchTicks) {
    const int32_t ticks = libraryTicks(matchTicks);
    for (ChantRequest& request : chants.requests) {
        const bool fadesLater =
            request.state == ChantState::FadingOut && request.until > timerticks + ticks + kFadeMargin;
        if (request.state == ChantState::Holding || fadesLater) fadeOut(request, ticks);
    }
}

// Brings the chants to their newly scaled volume. One that is fading out but is still at least as
// loud as that goes back to holding for the length of the ramp, and then fades over the time it
// had left. A quieter one simply goes on fading.
void rampChants(int32_t ticks) {
    for (ChantRequest& request : chants.requests) {
        if (request.state == ChantState::FadingOut && SNDseqgetvol(request.play) >= volumeOf(request)) {
            request.fadeOut = std::max(request.until - kFadeMargin - timerticks, 1);
            // Together with until this makes the fade-in left come out as 0 below, so the ramp
            // takes the given ticks.
            request.hold = ticks;
            request.until = timerticks + ticks;
            request.state = ChantState::Holding;
        }
        // Begun at 1000 with a fade-in of 200 and a hold of 600, until is 1800: at 1050 there are
        // 150 ticks left, and the fade-in goes on at its own pace. Zero or less means that it is
        // over.
        const int32_t fadeInLeft = request.until - request.hold - timerticks;
        if (request.state == ChantState::Holding)
            SNDseqautovol(request.play, fadeInLeft > 0 ? fadeInLeft : ticks, volumeOf(request));
    }
}
