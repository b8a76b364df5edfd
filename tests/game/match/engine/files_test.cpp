#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/match/engine/engine.h"
#include "game/match/motion/move_table_file.h"
#include "lib/cmn/file/big_archive.h"
#include "lib/cmn/file/big_writer.h"
#include "tests/support/folders.h"
#include "tests/support/started_library.h"

namespace {

struct EngineFiles {
    Bytes formations = readFileBytes(gameFolder() / "data/cmn/ai/gen4tbls.t");
    Bytes motions = readFileBytes(gameFolder() / "data/cmn/ai/moai.viv");
    Bytes moveTable = readFileBytes(gameFolder() / "data/cmn/ai/aiseqs.tbi");
};

std::vector<BigMember> membersOf(const Bytes& archive) {
    std::vector<BigMember> members;
    for (int32_t index = 0; index < bigentrycount(archive); ++index) {
        const ByteSpan data = locatebigentrybyindexquiet(archive, index);
        members.push_back({std::string(bigentrynamequiet(archive, index)), Bytes(data.begin(), data.end())});
    }
    return members;
}

BigMember& memberNamed(std::vector<BigMember>& members, std::string_view name) {
    return *std::ranges::find(members, name, &BigMember::name);
}

void cutMember(Bytes& archive, std::string_view name) {
    std::vector<BigMember> members = membersOf(archive);
    Bytes& data = memberNamed(members, name).data;
    data.resize(data.size() / 2);
    archive = writebigfile(members);
}

void dropMember(Bytes& archive, std::string_view name) {
    std::vector<BigMember> members = membersOf(archive);
    std::erase_if(members, [&](const BigMember& member) { return member.name == name; });
    archive = writebigfile(members);
}

std::string standClip(const EngineFiles& files) {
    return readMoveTableFile(files.moveTable)->rows[static_cast<size_t>(MoveId::Stand)].clipName;
}

// The first member, in the order of the directory, that a cut at that length takes a part of.
std::string firstMemberPast(const Bytes& archive, size_t length) {
    for (int32_t index = 0; index < bigentrycount(archive); ++index) {
        const BigEntry entry = *searchbigdirectory(archive, index);
        if (entry.offset + entry.size > length) return std::string(entry.name);
    }
    return {};
}

// Each damages the files and gives the member that the start must name, if any.

std::string formationsNoArchive(EngineFiles& files) {
    files.formations.resize(8);
    return {};
}

std::string formationTableCut(EngineFiles& files) {
    cutMember(files.formations, "J23PL.FMT");
    return "J23PL.FMT";
}

std::string formationTableMissing(EngineFiles& files) {
    dropMember(files.formations, "J23DF.FMT");
    return "J23DF.FMT";
}

std::string moveTableCut(EngineFiles& files) {
    files.moveTable.resize(files.moveTable.size() / 2);
    return {};
}

std::string moveTableNamesAnUnlistedClip(EngineFiles& files) {
    MoveTableFile table = *readMoveTableFile(files.moveTable);
    table.rows[static_cast<size_t>(MoveId::Stand)].clipName = "UNLISTED";
    files.moveTable = writeMoveTableFile(table);
    return {};
}

std::string motionsNoArchive(EngineFiles& files) {
    files.motions.resize(8);
    return {};
}

std::string motionsCutShort(EngineFiles& files) {
    files.motions.resize(files.motions.size() / 2);
    return firstMemberPast(files.motions, files.motions.size());
}

std::string clipCut(EngineFiles& files) {
    cutMember(files.motions, standClip(files));
    return standClip(files);
}

std::string restClipMissing(EngineFiles& files) {
    dropMember(files.motions, "AAAAAA");
    return "AAAAAA";
}

std::string standingClipMissing(EngineFiles& files) {
    dropMember(files.motions, standClip(files));
    return standClip(files);
}

struct DamagedStart {
    std::string name;
    std::string (*damage)(EngineFiles&);
    EngineFault fault;
};

class DamagedEngineFile : public testing::TestWithParam<DamagedStart> {};

TEST_P(DamagedEngineFile, NamesTheFileAndTheMemberAtFault) {
    StartedMemory memory;
    EngineFiles files;
    ASSERT_TRUE(initmatchengine(files.formations, files.motions, files.moveTable, kMemLow));
    exitmatchengine();

    const std::string member = GetParam().damage(files);
    const EngineLoad load = initmatchengine(files.formations, files.motions, files.moveTable, kMemLow);
    EXPECT_FALSE(load);
    EXPECT_EQ(load.fault, GetParam().fault);
    EXPECT_EQ(load.member, member);
    exitmatchengine();
}

INSTANTIATE_TEST_SUITE_P(
    Engine, DamagedEngineFile,
    testing::Values(DamagedStart{"FormationsNoArchive", formationsNoArchive, EngineFault::Formations},
                    DamagedStart{"FormationTableCut", formationTableCut, EngineFault::Formations},
                    DamagedStart{"FormationTableMissing", formationTableMissing, EngineFault::Formations},
                    DamagedStart{"MoveTableCut", moveTableCut, EngineFault::MoveTable},
                    DamagedStart{"MoveTableNamesAnUnlistedClip", moveTableNamesAnUnlistedClip, EngineFault::MoveTable},
                    DamagedStart{"MotionsNoArchive", motionsNoArchive, EngineFault::Motions},
                    DamagedStart{"MotionsCutShort", motionsCutShort, EngineFault::Motions},
                    DamagedStart{"ClipCut", clipCut, EngineFault::Motions},
                    DamagedStart{"RestClipMissing", restClipMissing, EngineFault::Motions},
                    DamagedStart{"StandingClipMissing", standingClipMissing, EngineFault::Motions}),
    [](const testing::TestParamInfo<DamagedStart>& row) { return row.param.name; });

}  // namespace
