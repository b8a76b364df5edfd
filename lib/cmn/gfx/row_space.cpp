/*
 * Hands out tables of evenly spaced offsets from one array of words. The array is a chain of runs
 * lying end to end, each with a two-word head, and a run's count leads to the next head. allocrow
 * shares a run that already holds the wanted values or splits a free one; removerow gives up one
 * reference and joins free neighbours. initrow or setrowspace must come before the first
 * allocation, and either makes earlier tables invalid.
 */
#include "lib/cmn/gfx/row_space.h"

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/gfx/window.h"

namespace {

constexpr int kRunHeadWords = 2;
// A smaller surplus stays with the run; at 8, the split leaves a free run of 6 entries after its
// head.
constexpr int kSmallestWorthwhileSurplus = 8;

struct RowSpace {
    std::span<int32_t> words;
    // True only for a block reserved here; freerow leaves a caller's array alone.
    bool ownBlock = false;
} space;

// A view of one run: its entry count, its reference count (0 when free), then its entries.
struct Run {
    int32_t* head = nullptr;

    int32_t& count() const { return head[0]; }
    int32_t& references() const { return head[1]; }
    int32_t* entries() const { return head + kRunHeadWords; }
    Run next() const { return {entries() + count()}; }
    // False for a null head and at the end of the array, which is what stops a walk along the
    // chain.
    bool exists() const { return head && head < space.words.data() + space.words.size(); }
    bool isFree() const { return exists() && references() == 0; }
    // The swallowed head becomes entries too: counts of 10 and 6 join to 18.
    void swallowNext() const { count() += kRunHeadWords + next().count(); }
};

Run firstRun() {
    return {space.words.data()};
}

struct Progression {
    int32_t start;
    int32_t step;
    int shift;

    int32_t operator[](int index) const { return (start + index * step) >> shift; }
};

// A longer run will do as long as its first entries match, so windows of different sizes can share
// one.
bool beginsWith(Run run, const Progression& wanted, int count) {
    for (int index = 0; index < count; ++index) {
        if (run.entries()[index] != wanted[index]) return false;
    }
    return true;
}

const int32_t* take(Run run, const Progression& wanted, int count) {
    const int surplus = run.count() - count;
    if (surplus >= kSmallestWorthwhileSurplus) {
        // The new count must be set first, since next() finds the head of the remainder from it.
        // Taking 20 of 30 entries leaves a free run of 8.
        run.count() = count;
        run.next().count() = surplus - kRunHeadWords;
        run.next().references() = 0;
    }
    run.references() = 1;
    // Fills any surplus as well, so a slightly longer request for the same values can share this
    // run later.
    for (int index = 0; index < run.count(); ++index) run.entries()[index] = wanted[index];
    return run.entries();
}

}  // namespace

void initrow() {
    if (space.words.empty()) space = {reservearray<int32_t>("rowtbl", kDefaultRowSpaceWords, defaultmemtype), true};
    if (space.words.empty()) return;
    // The whole array becomes a single free run.
    firstRun().count() = static_cast<int32_t>(space.words.size()) - kRunHeadWords;
    firstRun().references() = 0;
}

void freerow() {
    if (space.ownBlock) purgememadr(space.words.data());
    space = {};
}

void setrowspace(std::span<int32_t> words) {
    // Checked before freerow, so an array that is too small leaves the present space in use.
    if (words.size() < kSmallestRowSpaceWords) {
        abortmessage("initrow - INSUFFICIENT ROW TABLE SPACE (%d)\nMUST BE AT LEAST 204.\n",
                     static_cast<int>(words.size()));
        return;
    }
    freerow();
    space.words = words;
    // The words are already set, so this reserves nothing and only lays out the first run.
    initrow();
}

bool hasRowSpace() {
    return !space.words.empty();
}

const int32_t* allocrow(int32_t start, int32_t step, int shift, int count) {
    const Progression wanted{start, step, shift};
    Run firstFit;
    for (Run run = firstRun(); run.exists(); run = run.next()) {
        if (run.count() < count) continue;
        if (run.isFree()) {
            // Only remembered for now: a run in use further on may already hold the wanted values.
            if (!firstFit.exists()) firstFit = run;
        } else if (beginsWith(run, wanted, count)) {
            ++run.references();
            return run.entries();
        }
    }
    return firstFit.exists() ? take(firstFit, wanted, count) : nullptr;
}

void removerow(const int32_t* entries) {
    if (!entries || !hasRowSpace()) return;
    Run previous;
    Run run = firstRun();
    // Runs have no link back, so the one before is kept for the joining below.
    for (; run.exists() && run.entries() != entries; run = run.next()) previous = run;
    if (!run.exists() || run.isFree()) return abortmessage("removewindow - ROW SPACE CORRUPTED\n");

    if (--run.references() > 0) return;
    // Joining the next run first lets the previous one take in both, so free runs never lie side
    // by side: 10, 20 and 6 entries become 28, then 40.
    if (run.next().isFree()) run.swallowNext();
    if (previous.isFree()) previous.swallowNext();
}

bool allocWindowRuns(WIND& window, int32_t firstRow) {
    constexpr int kBitsToBytes = 3;
    window.rowtable = allocrow(firstRow, window.pitch, 0, window.height);
    // Steps in bits, shifted down to bytes: at 16 bits a pixel, column 5 is 80 >> 3 = 10.
    window.coltable = allocrow(0, storedPixelBits(window.bpp), kBitsToBytes, window.width);
    if (window.rowtable && window.coltable) return true;
    // One of the two may have been given out; removerow ignores the null one.
    removeWindowRuns(window);
    return false;
}

void removeWindowRuns(WIND& window) {
    removerow(window.rowtable);
    removerow(window.coltable);
    // With both pointers cleared, a second call does nothing.
    window.rowtable = nullptr;
    window.coltable = nullptr;
}
