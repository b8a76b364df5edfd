// The database is there only with all three images bound: the main one, a language and the player names.
#include "tests/game/data/football_data_test.h"

namespace {

class ImageBinding : public FootballData {
protected:
    static Bytes image(const char* name) {
        Bytes bytes = readFileBytes(gameFolder() / "data" / "cmn" / "fe" / name);
        EXPECT_FALSE(bytes.empty()) << name;
        return bytes;
    }

    // Fresh copies each time: binding turns the offsets of an image into addresses in place.
    struct Images {
        Bytes main = image("kddb.dbi");
        Bytes language = image("kddb_eng.dbi");
        Bytes names = image("kddbpeng.dbi");
    };
};

TEST_F(ImageBinding, IsBoundOnlyWithAllThreeImages) {
    const struct {
        const char* name;
        bool main;
        bool language;
        bool names;
        bool bound;
    } kCases[] = {
        {"all three", true, true, true, true},
        {"no main image", false, true, true, false},
        {"no language image", true, false, true, false},
        {"no player names", true, true, false, false},
        {"the main image alone", true, false, false, false},
        {"none", false, false, false, false},
    };
    std::vector<Images> kept;  // each binding uses its images in place
    kept.reserve(std::size(kCases));
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        KDDB_free();
        EXPECT_FALSE(KDDB_imagesbound());
        Images& images = kept.emplace_back();
        const bool result = KDDB_bindimages(c.main ? ByteSpan(images.main) : ByteSpan(),
                                            c.language ? ByteSpan(images.language) : ByteSpan(),
                                            c.names ? ByteSpan(images.names) : ByteSpan());
        EXPECT_EQ(result, c.bound);
        EXPECT_EQ(KDDB_imagesbound(), c.bound);
    }
}

TEST_F(ImageBinding, FreeingUnbindsAndAFailedBindingKeepsTheImagesBound) {
    EXPECT_TRUE(KDDB_imagesbound());
    const KddbTeamInfo kingsmere = team(kKingsmere);
    Images broken;
    EXPECT_FALSE(KDDB_bindimages(ByteSpan(), ByteSpan(broken.language), ByteSpan(broken.names)));
    EXPECT_TRUE(KDDB_imagesbound());
    EXPECT_EQ(team(kKingsmere), kingsmere);
    KDDB_free();
    EXPECT_FALSE(KDDB_imagesbound());
}

}  // namespace
