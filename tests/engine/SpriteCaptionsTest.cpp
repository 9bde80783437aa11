/*
 * Checks the table that gives sprites a caption by atlas and sprite name, and the generation
 * number that tells when the table has changed. The table is static and shared by the whole
 * process, so the fixture clears it before and after each test.
 */
#include "engine/ui/SpriteCaptions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::ui::SpriteCaptions;

class SpriteCaptionsTest : public ::testing::Test {
  protected:
    void SetUp() override { SpriteCaptions::Clear(); }
    void TearDown() override { SpriteCaptions::Clear(); }

    // Find returns null when there is no caption; this turns it into "(none)" so that a failed
    // comparison prints readable text.
    static std::string Of(std::string_view atlas, std::string_view sprite) {
        const std::string* c = SpriteCaptions::Find(atlas, sprite);
        return c ? *c : "(none)";
    }
};

TEST_F(SpriteCaptionsTest, ACaptionBelongsToItsAtlasAndOneWithoutAtlasToEveryOther) {
    SpriteCaptions::Set("Atlas/Item", "41", "청동 호부");
    SpriteCaptions::Set("Atlas/Characters", "41", "조운");
    SpriteCaptions::Set("", "b_item_swords", "검병");
    SpriteCaptions::Set("", "41", "아무것");
    EXPECT_EQ(Of("Atlas/Item", "41"), "청동 호부");
    EXPECT_EQ(Of("Atlas/Characters", "41"), "조운");
    // Nothing is set for this atlas, so the entry with the empty atlas name answers. Where the
    // atlas has its own "41", as above, that one wins.
    EXPECT_EQ(Of("Atlas/Battle", "41"), "아무것");
    EXPECT_EQ(Of("", "41"), "아무것");
    EXPECT_EQ(Of("Atlas/MainGame", "b_item_swords"), "검병");
    EXPECT_EQ(Of("Atlas/Item", "42"), "(none)");
}

TEST_F(SpriteCaptionsTest, SettingAgainReplacesAndAnEmptyCaptionRemoves) {
    const uint64_t start = SpriteCaptions::Generation();
    SpriteCaptions::Set("Atlas/Item", "108", "청룡도");
    const uint64_t set = SpriteCaptions::Generation();
    EXPECT_GT(set, start);
    // Setting an equal caption must not raise the generation, or anything that watches it would
    // refresh for nothing.
    SpriteCaptions::Set("Atlas/Item", "108", "청룡도");
    EXPECT_EQ(SpriteCaptions::Generation(), set) << "the same caption changes nothing";
    SpriteCaptions::Set("Atlas/Item", "108", "천룡도");
    EXPECT_EQ(Of("Atlas/Item", "108"), "천룡도");
    EXPECT_GT(SpriteCaptions::Generation(), set);
    // An empty caption deletes the entry, so Find gives null and not an empty string.
    SpriteCaptions::Set("Atlas/Item", "108", "");
    EXPECT_EQ(Of("Atlas/Item", "108"), "(none)");
}

}  // namespace
