/*
 * Exercises the basic, H.264 and AAC pages through the interface they share, while the harness
 * works their real controls. LoadFrom fills a page from a profile, StoreInto writes its part into
 * another, and HasUnsavedEdits compares what the page holds with the profile passed in. That
 * comparison goes by content, so an edit taken back counts as none.
 */
#include "page_harness.h"
#include "pages/aac_profile_dialog.h"
#include "pages/common_profile_dialog.h"
#include "pages/h264_profile_dialog.h"
#include "res/page_templates.h"

#include <limits>

namespace {

// The window's view of a page: only the shared interface, through a base reference.
template <class Page> class ProfilePageTest : public ::testing::Test {
protected:
    void SetUp() override { h.Create(); }
    // Returned as the base type so tests call what the window can call; controls are reached
    // through h instead.
    IProfilePage& page() { return h.page(); }
    PageHarness<Page> h;
};

// Each page takes its own part of a profile and gives back only that part.
TEST(ProfilePageTest, EachPageLoadsAndStoresOnlyItsOwnPart) {
    ProfileSettings profile;
    // The width edit is disabled while this is true, and the width is typed into below.
    profile.common.sizeDefault = false;
    profile.common.width = 640;
    profile.h264.maxKeyInt = 100;
    // The list shows thousands, so 64000 appears as "64".
    profile.aac.bitrate = 64000;

    PageHarness<CCommonProfileDialog> basic;
    PageHarness<CH264ProfileDialog> h264;
    PageHarness<CAACProfileDialog> aac;
    basic.Create();
    h264.Create();
    aac.Create();
    // The order fixes the indexes used for the stores: 0 basic, 1 H.264, 2 AAC.
    IProfilePage* pages[] = {&basic.page(), &h264.page(), &aac.page()};
    for (IProfilePage* page : pages) {
        page->LoadFrom(profile);
    }
    EXPECT_EQ(basic.Edit(basic_page_ids::kWidth)->text(), QStringLiteral("640"));
    EXPECT_EQ(h264.Edit(h264_page_ids::kMaxKeyInt)->text(), QStringLiteral("100"));
    EXPECT_EQ(aac.Combo(aac_page_ids::kBitrate)->currentText(), QStringLiteral("64"));

    basic.Type(basic_page_ids::kWidth, QStringLiteral("720"));
    h264.Type(h264_page_ids::kMaxKeyInt, QStringLiteral("50"));
    aac.Choose(aac_page_ids::kBitrate, 0);

    // Each store changes its own part only: start from another profile to see it.
    ProfileSettings stored;
    stored.common.name = "kept";
    pages[0]->StoreInto(stored);
    EXPECT_EQ(stored.common.width, 720);
    // Still the default of the fresh profile. Had the basic page written more than its part, the
    // loaded 100 or the typed 50 could appear.
    EXPECT_EQ(stored.h264.maxKeyInt, 250);
    EXPECT_EQ(stored.aac.bitrate, 128000);
    pages[1]->StoreInto(stored);
    EXPECT_EQ(stored.h264.maxKeyInt, 50);
    EXPECT_EQ(stored.aac.bitrate, 128000);
    pages[2]->StoreInto(stored);
    EXPECT_EQ(stored.aac.bitrate, 10000);
    // The name belongs to the common part, so the basic page's store has replaced "kept".
    EXPECT_EQ(stored.common.name, "default");
}

using BasicPageEdits = ProfilePageTest<CCommonProfileDialog>;

// The first and third cases type the saved number again, which shows that typing alone is not an
// edit.
TEST_F(BasicPageEdits, EditsAreDifferencesFromTheSavedRecordTypedBackIsNone) {
    struct Case {
        int savedWidth;
        const char* typed;
        bool unsaved;
    };
    const Case cases[] = {
        {0, "0", false}, {0, "640", true}, {640, "640", false}, {640, "-1", true}};
    for (const Case& c : cases) {
        ProfileSettings saved;
        saved.common.sizeDefault = false;
        saved.common.width = c.savedWidth;
        page().LoadFrom(saved);
        EXPECT_FALSE(page().HasUnsavedEdits(saved)) << c.savedWidth;
        h.Type(basic_page_ids::kWidth, QString::fromLatin1(c.typed));
        EXPECT_EQ(page().HasUnsavedEdits(saved), c.unsaved) << c.savedWidth << " -> " << c.typed;
    }
}

TEST_F(BasicPageEdits, FrameRatesCountByTheirBits) {
    // A NaN is no edit, a sign or a last digit is.
    struct RateCase {
        double saved;
        double shown;
        bool unsaved;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Comparing with == would fail twice: NaN never equals itself, and 0.0 equals -0.0. The sum
    // 0.1 + 0.2 differs from 0.3 in its last bits.
    const RateCase cases[] = {
        {nan, nan, false}, {0.1, 0.1, false}, {0.0, -0.0, true}, {0.1 + 0.2, 0.3, true}};
    for (const RateCase& c : cases) {
        ProfileSettings shown;
        shown.common.framerate = c.shown;
        page().LoadFrom(shown);
        // Nothing is typed here; the difference comes from passing a profile other than the loaded
        // one.
        ProfileSettings saved;
        saved.common.framerate = c.saved;
        EXPECT_EQ(page().HasUnsavedEdits(saved), c.unsaved) << c.saved << " " << c.shown;
    }
}

using H264PageEdits = ProfilePageTest<CH264ProfileDialog>;

TEST_F(H264PageEdits, AnotherModeOrValueIsAnEdit) {
    const ProfileSettings saved;
    page().LoadFrom(saved);
    EXPECT_FALSE(page().HasUnsavedEdits(saved));
    // Position 2 is CBR and position 0 the default ABR; both use the bitrate, so just the mode
    // differs.
    h.Choose(h264_page_ids::kRcMode, 2);
    EXPECT_TRUE(page().HasUnsavedEdits(saved));
    h.Choose(h264_page_ids::kRcMode, 0);
    EXPECT_FALSE(page().HasUnsavedEdits(saved));
}

using AacPageEdits = ProfilePageTest<CAACProfileDialog>;

// The saved profile stays constant, so the answer can change back just because the page's choice
// does.
TEST_F(AacPageEdits, AnotherChoiceIsAnEditUntilChosenBack) {
    const ProfileSettings saved;
    page().LoadFrom(saved);
    EXPECT_FALSE(page().HasUnsavedEdits(saved));
    h.Choose(aac_page_ids::kOutputType, 1);
    EXPECT_TRUE(page().HasUnsavedEdits(saved));
    h.Choose(aac_page_ids::kOutputType, 0);
    EXPECT_FALSE(page().HasUnsavedEdits(saved));
}

} // namespace
