// The table of registered banks, and the patches in them.

#include <algorithm>

#include "lib/cmn/snd/channels.h"
#include "lib/win/snd/platform_voice.h"

namespace {

constexpr int32_t kMostPatches = 65535;

using SndBank = std::vector<SndPatch>;  // an empty patch is a free entry

// The index of a slot is the bank handle that callers hold. A slot without a value is a free
// handle, while a bank whose patches are all empty still occupies its slot.
std::array<std::optional<SndBank>, 24> banks;

// Only finds a slot and reserves nothing: until the caller fills it, the next call gives the same
// handle.
int32_t iSNDbankalloc() {
    const auto free = std::ranges::find_if(banks, [](const auto& bank) { return !bank; });
    return free == banks.end() ? kSndNoneFree : static_cast<int32_t>(free - banks.begin());
}

// Null for a free bank, an index outside the bank or an empty entry. The bank is checked first
// because the size test already reads it.
SndPatch* patchAt(int32_t bank, int32_t index) {
    if (!iSNDcheckbank(bank) || index < 0 || index >= std::ssize(*banks[bank])) return nullptr;
    SndPatch& patch = (*banks[bank])[index];
    return patch.empty() ? nullptr : &patch;
}

void iSNDresolvetaggedpatch(SndPatch& patch) {
    for (SndTimbre& timbre : patch) iSNDplatformresolve(timbre.sample);
}

void iSNDunresolvetaggedpatch(SndPatch& patch) {
    for (SndTimbre& timbre : patch) iSNDplatformunresolve(timbre.sample);
    patch.clear();
}

// Only reads: no slot is taken and no sample is resolved, which lets isSndBankData use it as a
// mere test.
std::optional<SndBank> iSNDdownloadbank(ByteSpan data, SndReport report) {
    ByteReader in(data);
    if (!in.matches(kSndBankMagic)) {
        sndComplain(report, "SNDbankadd - INVALID BANK ID.\n");
        return std::nullopt;
    }
    const int32_t version = in.u8();
    if (version != kSndBankVersion && version != kSndOldBankVersion) {
        sndComplain(report, "iSNDdownloadbank - BANK VERSION %i UNSUPPORTED.\n", version);
        return std::nullopt;
    }
    in.skip(1);
    SndBank bank(in.u16());
    in.seek(version == kSndBankVersion ? kSndBankTableOffset : kSndOldBankTableOffset);
    for (SndPatch& patch : bank) {
        // Offsets count from their own table entry, so the position is taken before the read moves
        // it. An entry at byte 20 that holds 100 leads to byte 120; one that holds 0 has no patch
        // and stays free.
        const size_t entry = in.position();
        const int32_t offset = in.i32();
        if (offset == 0) continue;
        auto read = readSndPatch(data, entry + offset, SndPatchUse::Bank, report);
        if (!read) return std::nullopt;
        patch = std::move(*read);
    }
    if (in.ok()) return bank;
    sndComplain(report, "iSNDdownloadbank - BANK IS DAMAGED.\n");
    return std::nullopt;
}

// The patches go one by one first, which stops their voices and unresolves their samples; dropping
// the bank alone would do neither. The error that an empty entry returns is ignored.
int32_t cSNDbankremove(int32_t bank) {
    if (!iSNDcheckbank(bank)) return kSndBadHandle;
    for (int32_t index = 0; index < std::ssize(*banks[bank]); ++index) SNDbankremovepat(bank, index);
    banks[bank].reset();
    return 0;
}

}  // namespace

bool iSNDcheckbank(int32_t bank) {
    return bank >= 0 && bank < std::ssize(banks) && banks[bank];
}

int32_t iSNDplay(const SndPlayOpts& options) {
    const SndPatch* const patch = patchAt(options.bank, options.patch);
    return patch ? iSNDplaytaggedpatch(*patch, options) : kSndBadHandle;
}

int32_t SNDbankadd(int32_t& bank, ByteSpan data) {
    return whileSoundRuns([&] {
        auto read = iSNDdownloadbank(data, SndReport::Made);
        // A handle is sought only after a good read, and the patches are resolved only once there
        // is a handle, so neither failure leaves anything to undo. The caller finds the negative
        // error in bank as well as in the result.
        bank = read ? iSNDbankalloc() : kSndFailed;
        if (bank == kSndNoneFree) abortmessage("iSNDbankalloc - COULDN'T ALLOCATE A BANK HANDLE.\n");
        if (bank < 0) return bank;
        std::ranges::for_each(*read, iSNDresolvetaggedpatch);
        banks[bank] = std::move(read);
        return std::ranges::all_of(*banks[bank], &SndPatch::empty) ? kSndBankEmpty : kSndBankHasPatches;
    });
}

bool isSndBankData(ByteSpan data) {
    const std::optional<SndBank> bank = iSNDdownloadbank(data, SndReport::Quiet);
    if (!bank) return false;
    // Resolving the patches would report this one.
    const auto lacksBuffer = [](const SndTimbre& timbre) { return lacksBufferSlot(timbre.sample); };
    return std::ranges::none_of(*bank, [&](const SndPatch& patch) { return std::ranges::any_of(patch, lacksBuffer); });
}

// Counts the table and what precedes it, not the patches' own data: 10 patches take
// kSndBankTableOffset plus 40 bytes.
int32_t SNDbanksize(int32_t patchCount) {
    return patchCount < 1 || patchCount > kMostPatches ? kSndBadHandle
                                                       : static_cast<int32_t>(kSndBankTableOffset) + 4 * patchCount;
}

int32_t SNDbankcreate(int32_t patchCount) {
    return whileSoundRuns([&] {
        const int32_t count =
            checkSndRange(patchCount, "SNDbankcreate - numpatches OF %i OUT OF RANGE.\n", 1, kMostPatches);
        const int32_t bank = iSNDbankalloc();
        if (bank >= 0) banks[bank].emplace(count);
        return bank;
    });
}

int32_t SNDbankaddpat(int32_t bank, int32_t& index, ByteSpan patch) {
    return whileSoundRuns([&] {
        if (!iSNDcheckbank(bank)) return kSndBadHandle;
        const auto entry = std::ranges::find_if(*banks[bank], &SndPatch::empty);
        if (entry == banks[bank]->end()) return kSndNoneFree;
        auto read = readSndPatch(patch, 0);
        // The entry is written only after a good read, so bad data leaves it free and index
        // untouched.
        if (!read) return kSndFailed;
        *entry = std::move(*read);
        iSNDresolvetaggedpatch(*entry);
        index = static_cast<int32_t>(entry - banks[bank]->begin());
        return kSndBankHasPatches;
    });
}

int32_t SNDbankremovepat(int32_t bank, int32_t index) {
    return whileSoundRuns([&] {
        SndPatch* const patch = patchAt(bank, index);
        if (!patch) return kSndBadHandle;
        // The voices must stop before the samples they play are unresolved. Ended voices keep
        // their bank and patch numbers, so a match can be stale; SNDstop then finds no voice for
        // the handle and does nothing.
        for (const SndVoice& voice : sndchannels) {
            if (voice.bank == bank && voice.patch == index) SNDstop(voice.handle);
        }
        iSNDunresolvetaggedpatch(*patch);
        return 0;
    });
}

int32_t SNDbankremove(int32_t bank) {
    return whileSoundRuns([&] {
        if (bank != -1) return cSNDbankremove(bank);
        for (int32_t each = 0; each < std::ssize(banks); ++each) cSNDbankremove(each);
        return 0;
    });
}
