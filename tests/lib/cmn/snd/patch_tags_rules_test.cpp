// Reading a patch's tag stream: the bytes that carry no value, and the sample header's defaults and limits.
#include <gtest/gtest.h>

#include <optional>

#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/snd/patch.h"

namespace {

struct Tag {
    SndTag tag;
    int8_t value;
};

// A patch of one timbre: a padding byte wherever asked, and each tag given with a one-byte value.
Bytes patchOf(std::initializer_list<std::optional<Tag>> items) {
    ByteWriter out;
    out.text(kSndPatchMagic);
    out.u8(0);  // for this platform
    out.u8(0);  // no longer header
    for (const std::optional<Tag>& item : items) {
        if (!item) {
            out.u8(static_cast<uint8_t>(SndTag::Padding));
            continue;
        }
        out.u8(static_cast<uint8_t>(item->tag));
        out.u8(1);
        out.i8(item->value);
    }
    out.u8(static_cast<uint8_t>(SndTag::End));
    return out.take();
}

TEST(PatchTags, SkipsPaddingWithoutTakingTheNextByteForALength) {
    const Bytes bytes =
        patchOf({std::nullopt, Tag{SndTag::Pan, 30}, std::nullopt, std::nullopt, Tag{SndTag::Volume, 90}});
    const std::optional<SndPatch> patch = readSndPatch(bytes, 0, SndPatchUse::Bank, SndReport::Quiet);
    ASSERT_TRUE(patch);
    ASSERT_EQ(patch->size(), 1u);
    EXPECT_EQ(patch->front().pan, 30);
    EXPECT_EQ(patch->front().volume, 90);
}

// A loop start of -1 means none; that is its value when the tag is missing, and anything lower counts as -1.
TEST(PatchTags, GivesTheLoopStartMinusOneForNoneAndKeepsAFrame) {
    const struct {
        const char* name;
        std::optional<int8_t> loopStart;
        int32_t read;
    } kCases[] = {
        {"no loop start tag", std::nullopt, -1},
        {"one below none", -2, -1},
        {"none", -1, -1},
        {"the first frame", 0, 0},
        {"a later frame", 10, 10},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes =
            c.loopStart ? patchOf({Tag{SndTag::LoopStart, *c.loopStart}}) : patchOf({Tag{SndTag::Pan, 64}});
        const std::optional<SndPatch> patch = readSndPatch(bytes, 0, SndPatchUse::Bank, SndReport::Quiet);
        ASSERT_TRUE(patch);
        EXPECT_EQ(patch->front().sample.description.loopStart, c.read);
    }
}

}  // namespace
