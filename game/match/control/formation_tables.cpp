/*
 * Moves the six formation tables between their stored bytes and a FormationTables, with one
 * description of the layout for both directions. The overloads of transfer either fill a value
 * from a ByteReader or hand it to a ByteWriter, and the templates build point pairs and nested
 * arrays out of them. forEachTable ties each table to its tag, so reading and writing agree on the
 * member names.
 */
#include "game/match/control/formation_tables.h"

#include "lib/cmn/core/text_format.h"
#include "lib/cmn/file/big_archive.h"

namespace {

// clang-format off
void transfer(ByteReader& in, int8_t& value) { value = in.i8(); }
void transfer(ByteReader& in, int16_t& value) { value = in.i16(); }
void transfer(ByteReader& in, int32_t& value) { value = in.i32(); }
void transfer(ByteWriter& out, int8_t value) { out.i8(value); }
void transfer(ByteWriter& out, int16_t value) { out.i16(value); }
void transfer(ByteWriter& out, int32_t value) { out.i32(value); }
// clang-format on

template <typename Stream, typename Unit>
void transfer(Stream& stream, PointPair<Unit>& pair) {
    // The penalty table alone lists the defending team first.
    const bool defenceFirst = std::is_same_v<Unit, int16_t>;
    for (const bool withBall : {!defenceFirst, defenceFirst}) {
        FormationPoint<Unit>& point = withBall ? pair.withBall : pair.withoutBall;
        transfer(stream, point.x);
        transfer(stream, point.y);
    }
}

template <typename Stream, typename Element, size_t Count>
void transfer(Stream& stream, std::array<Element, Count>& elements) {
    // Nested arrays recurse down to the points, outermost index first: openPlay is stored place by
    // place, with 299 cells of four bytes, or 1196 bytes, for each.
    for (Element& element : elements) transfer(stream, element);
}

template <typename Visit>
void forEachTable(FormationTables& tables, Visit visit) {
    visit("KO", tables.kickOff);
    visit("PL", tables.openPlay);
    visit("PK", tables.penalty);
    visit("FK", tables.setPiece);
    visit("AT", tables.attackBlend);
    visit("DF", tables.defenceBlend);
}

}  // namespace

bool readFormationTables(ByteSpan archive, FormationTables& tables, std::string* damaged) {
    bool complete = true;
    forEachTable(tables, [&](const char* kind, auto& table) {
        std::string name = formattext("J23%s.FMT", kind);
        ByteSpan member = locatebigentrybynamequiet(archive, name);
        if (member.empty()) {
            const std::string other = formattext("J23%s.FMM", kind);
            member = locatebigentrybynamequiet(archive, other);
            // The name changes only when the second member exists, so a table found under neither
            // name is reported as .FMT.
            if (!member.empty()) name = other;
        }
        ByteReader in(member);
        transfer(in, table);
        // Tested before `complete` is updated, so only the first failure is named; the tables
        // after it are still read.
        if (complete && !in.ok() && damaged && typeofbigfilequiet(archive) != BigLayout::None) *damaged = name;
        complete = complete && in.ok();
    });
    return complete;
}

std::vector<std::pair<std::string, Bytes>> writeFormationTables(const FormationTables& tables) {
    std::vector<std::pair<std::string, Bytes>> members = {{"J23HD", Bytes(4)}};
    // forEachTable takes the tables by mutable reference, hence the copy.
    FormationTables copy = tables;
    forEachTable(copy, [&](const char* kind, auto& table) {
        ByteWriter out;
        transfer(out, table);
        members.emplace_back(formattext("J23%s.FMT", kind), out.take());
    });
    return members;
}
