/*
 * Each lookup parses the header afresh, then walks the directory from its start until an entry
 * matches by name or by number. The reporting forms go through `readReportedHeader` and the quiet
 * ones through `readHeader`, but both share the same walk. Lookups that return data hand the entry
 * to `dataOf`, which checks it against the image and records its size for the thread.
 */
#include "lib/cmn/file/big_archive.h"

#include <algorithm>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/byte_reader.h"

namespace {

constexpr uint32_t kCompactEndBias = 4;
// Two 24-bit numbers and the terminator of an empty name: 3 + 3 + 1. The wide form is 4 + 4 + 1.
constexpr uint32_t kSmallestCompactEntry = 7;
constexpr uint32_t kSmallestWideEntry = 9;

struct BigHeader {
    BigLayout layout = BigLayout::None;
    uint32_t entryCount = 0;
    uint32_t directoryEnd = 0;
    ByteSpan directory;  // as much of it as the image holds
};

BigHeader readHeader(ByteSpan archive) {
    BigHeader header;
    ByteReader in(archive);
    if (in.at(0).u32Be() == kWideBigMagic) {
        // `at(0)` leaves `in` itself at the start, so the skip covers both the magic and the file
        // length.
        in.skip(2 * sizeof(uint32_t));
        header = {.layout = BigLayout::Wide, .entryCount = in.u32Be(), .directoryEnd = in.u32Be()};
    } else if (in.u16Be() == kCompactBigMagic) {
        // The end is stored before the count here, the reverse of the wide layout, so the count
        // has to be read in a second step.
        header = {.layout = BigLayout::Compact, .directoryEnd = in.u16Be() + kCompactEndBias};
        header.entryCount = in.u16Be();
    }
    if (!in.ok() || header.layout == BigLayout::None) return {};
    // A stored end of 4000 in a wide image of 2048 bytes leaves 2048 - 16 = 2032 bytes of
    // directory; an end that falls inside the header leaves none.
    const size_t end = std::clamp<size_t>(header.directoryEnd, in.position(), archive.size());
    header.directory = in.bytes(end - in.position());
    return header;
}

BigHeader readReportedHeader(ByteSpan archive) {
    const BigHeader header = readHeader(archive);
    if (!archive.data()) {
        reporterror("typeofbigfile - NO BIG FILE SET (NULL POINTER)\n");
    } else if (header.layout == BigLayout::None) {
        reporterror("typeofbigfile - FILE IS NOT A BIG FILE\n");
    }
    return header;
}

// `isWanted` is called with each entry and its number.
template <typename Predicate>
std::optional<BigEntry> walkDirectory(const BigHeader& header, Predicate isWanted) {
    ByteReader in(header.directory);
    const auto number = [&] { return header.layout == BigLayout::Wide ? in.u32Be() : in.u24Be(); };
    // Names vary in length, so an entry is reached only through those before it. The directory's
    // bytes bound the walk, not the header's count.
    for (int32_t index = 0; !in.atEnd(); ++index) {
        BigEntry entry = {.offset = number(), .size = number()};
        entry.name = in.terminatedText();
        // An entry cut off by the end of the directory fails `ok` and is not offered.
        if (in.ok() && isWanted(entry, index)) return entry;
    }
    return std::nullopt;
}

std::optional<BigEntry> findEntry(const BigHeader& header, std::string_view name) {
    return walkDirectory(header, [&](const BigEntry& entry, int32_t) { return equalignoringcase(entry.name, name); });
}

std::optional<BigEntry> findEntry(const BigHeader& header, int32_t wanted) {
    return walkDirectory(header, [&](const BigEntry&, int32_t index) { return index == wanted; });
}

void reportMiss(std::string_view name) {
    reporterror("locatebigentry: ENTRY \"%s\" NOT FOUND\n", name);
}

void reportMiss(int32_t index) {
    reporterror("locatebigentry: ENTRY #%d NOT FOUND\n", index);
}

template <typename Key>
std::optional<BigEntry> locateEntry(ByteSpan archive, Key key) {
    const std::optional<BigEntry> entry = searchbigdirectory(archive, key);
    if (!entry) reportMiss(key);
    return entry;
}

ByteSpan dataOf(ByteSpan archive, const std::optional<BigEntry>& entry) {
    ByteSpan data;
    if (entry) {
        ByteReader in = ByteReader(archive).at(entry->offset);
        data = in.bytes(entry->size);
        if (!in.ok()) data = {};
    }
    // Set on a miss too, so that the size of an earlier entry does not linger.
    bigentrylastsize = data.size();
    return data;
}

template <typename Key>
ByteSpan locateData(ByteSpan archive, Key key) {
    const ByteSpan data = dataOf(archive, searchbigdirectory(archive, key));
    // Testing the data, not the entry, also reports one that is listed but runs past the image.
    if (!data.data()) reportMiss(key);
    return data;
}

}  // namespace

BigLayout typeofbigfile(ByteSpan archive) {
    return readReportedHeader(archive).layout;
}

BigLayout typeofbigfilequiet(ByteSpan archive) {
    return readHeader(archive).layout;
}

uint32_t bigheaderlength(ByteSpan archive) {
    // The end as the header states it, not cut to the image, so it can exceed `archive.size()`.
    return readReportedHeader(archive).directoryEnd;
}

int32_t bigentrycount(ByteSpan archive) {
    // Capped, so that a damaged count cannot send a caller's loop over billions of entries that are not there.
    const BigHeader header = readReportedHeader(archive);
    const uint32_t smallestEntry = header.layout == BigLayout::Wide ? kSmallestWideEntry : kSmallestCompactEntry;
    // A wide directory of 70 bytes caps the count at 70 / 9 = 7.
    return std::min<size_t>(header.entryCount, header.directory.size() / smallestEntry);
}

std::optional<BigEntry> searchbigdirectory(ByteSpan archive, std::string_view name) {
    return findEntry(readReportedHeader(archive), name);
}

std::optional<BigEntry> searchbigdirectory(ByteSpan archive, int32_t index) {
    return findEntry(readReportedHeader(archive), index);
}

std::optional<BigEntry> locatebigentry(ByteSpan archive, std::string_view name) {
    return locateEntry(archive, name);
}

std::optional<BigEntry> locatebigentry(ByteSpan archive, int32_t index) {
    return locateEntry(archive, index);
}

uint32_t bigentryoffset(ByteSpan archive, std::string_view name) {
    const BigEntry entry = locatebigentry(archive, name).value_or(BigEntry());
    // Taken from the directory alone, so it is set even when the entry's data is not in the image.
    bigentrylastsize = entry.size;
    return entry.offset;
}

std::string_view bigentryname(ByteSpan archive, int32_t index) {
    return locatebigentry(archive, index).value_or(BigEntry()).name;
}

std::string_view bigentrynamequiet(ByteSpan archive, int32_t index) {
    return findEntry(readHeader(archive), index).value_or(BigEntry()).name;
}

ByteSpan locatebigentrybyname(ByteSpan archive, std::string_view name) {
    return locateData(archive, name);
}

ByteSpan locatebigentrybynamequiet(ByteSpan archive, std::string_view name) {
    return dataOf(archive, findEntry(readHeader(archive), name));
}

ByteSpan locatebigentrybyindex(ByteSpan archive, int32_t index) {
    return locateData(archive, index);
}

ByteSpan locatebigentrybyindexquiet(ByteSpan archive, int32_t index) {
    return dataOf(archive, findEntry(readHeader(archive), index));
}

std::vector<ByteSpan> locatebigs(ByteSpan archive, std::string_view names) {
    std::vector<ByteSpan> entries;
    // With `<=` a trailing comma still yields a last, empty name. After the final name `start` is
    // one past the size, which ends the loop.
    for (size_t start = 0; start <= names.size();) {
        const std::string_view name = names.substr(start, names.find(',', start) - start);
        // The quiet search, so that the report that names the list's entry is the one made.
        entries.push_back(dataOf(archive, searchbigdirectory(archive, name)));
        // A miss keeps its empty place, so result i belongs to name i.
        if (!entries.back().data()) reporterror("locatebigs - FILE NOT FOUND '%s'\n", name);
        start += name.size() + 1;
    }
    return entries;
}
