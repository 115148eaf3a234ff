/*
 * Checks the page that edits CommonParams: names, codecs, frame size and frame rate. Load() fills
 * the controls from a record, the tests type, click or choose, and Stored() gives the record the
 * page would keep. The rule behind many of the tests is that a control still showing what it
 * showed on load leaves the record's own value alone, even where the control cannot show that
 * value exactly. Unlike a mere refresh, hiding this page stores the edits and showing it loads the
 * record again, so the order of hide, record change and show matters.
 */
#include "page_harness.h"
#include "pages/common_profile_dialog.h"
#include "res/page_templates.h"

#include <array>
#include <bit>
#include <string>

namespace {

using namespace basic_page_ids;

// The enabling test walks these controls; the two boxes are included because they follow the
// document as well.
constexpr std::array<int, 9> kInputControls{kName,       kDescription, kVideoCodec,
                                            kAudioCodec, kWidth,       kHeight,
                                            kFramerate,  kSizeDefault, kFramerateDefault};

using CommonPageTest = PageTest<CCommonProfileDialog, &CCommonProfileDialog::m_commonParams>;

// With both default boxes ticked, the size and rate edits show zeros and are disabled.
TEST_F(CommonPageTest, DefaultRecordIsShown) {
    h.Create();
    EXPECT_EQ(h.Edit(kName)->text(), "default");
    EXPECT_EQ(h.Edit(kDescription)->text(), "");
    EXPECT_EQ(h.Combo(kVideoCodec)->currentText(), "H264");
    EXPECT_EQ(h.Combo(kAudioCodec)->currentText(), "AAC");
    EXPECT_EQ(h.Edit(kWidth)->text(), "0");
    EXPECT_EQ(h.Edit(kHeight)->text(), "0");
    EXPECT_EQ(h.Edit(kFramerate)->text(), "0.00");
    EXPECT_TRUE(h.Box(kSizeDefault)->isChecked());
    EXPECT_TRUE(h.Box(kFramerateDefault)->isChecked());
    EXPECT_FALSE(h.Enabled(kWidth));
    EXPECT_FALSE(h.Enabled(kHeight));
    EXPECT_FALSE(h.Enabled(kFramerate));
}

TEST_F(CommonPageTest, ListsHoldTheCodecsInOrder) {
    h.Create();
    struct Case {
        int id;
        QStringList entries;
    };
    const Case kCases[] = {
        {kVideoCodec, {"H264"}},
        {kAudioCodec, {"AAC", "MP3"}},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(h.Entries(c.id), c.entries) << c.id;
    }
}

TEST_F(CommonPageTest, EveryAudioPositionMapsBothWays) {
    struct Case {
        const char* name;
        int position;
        // Choosing the entry already shown on load is no edit, so the other codec has to be loaded
        // first for the choice to count.
        const char* other; // loaded first, before the entry is chosen
    };
    constexpr Case kCases[] = {{"AAC", 0, "MP3"}, {"MP3", 1, "AAC"}};
    h.Create();
    for (const Case& c : kCases) {
        CommonParams params;
        params.audioEncoder = c.name;
        Load(params);
        EXPECT_EQ(h.Combo(kAudioCodec)->currentIndex(), c.position) << c.name;
        EXPECT_EQ(h.Combo(kAudioCodec)->currentText(), c.name);

        params.audioEncoder = c.other;
        Load(params);
        h.Choose(kAudioCodec, c.position);
        EXPECT_EQ(Stored().audioEncoder, c.name);
    }
}

// Names are matched exactly: "aac" differs in case and "AAC " has a trailing space, so both count
// as unknown. The list falls back to "AAC", but that display must not overwrite the loaded name.
TEST_F(CommonPageTest, AudioNamesOutsideTheTableShowAacAndAreKeptUntilACodecIsChosen) {
    h.Create();
    for (const char* name : {"Opus", "aac", "mp3", "Speex", "NellyMoser", "", "AAC "}) {
        CommonParams params;
        params.audioEncoder = name;
        Load(params);
        EXPECT_EQ(h.Combo(kAudioCodec)->currentText(), "AAC") << name;
        EXPECT_EQ(record().audioEncoder, name);
        EXPECT_EQ(page().StoredParams().audioEncoder, name);
        // Compared with the very record that was loaded, the fallback display must not count as an
        // unsaved edit.
        EXPECT_FALSE(page().HasUnsavedEdits(ProfileSettings{params, {}, {}})) << name;
        // Choosing another codec is an edit; choosing the one shown on load again is none.
        h.Choose(kAudioCodec, 1);
        EXPECT_EQ(page().StoredParams().audioEncoder, "MP3") << name;
        // Both choices belong to one load. Position 1 yields "MP3"; going back to position 0, the
        // one shown on load, brings the loaded name back, so "Opus" is stored again and not "AAC".
        h.Choose(kAudioCodec, 0);
        EXPECT_EQ(Stored().audioEncoder, name);
    }
}

// The list has a single entry, so no choice in it can replace a loaded "H265"; only loading
// another record changes the name.
TEST_F(CommonPageTest, VideoNameIsKeptWhileTheListShowsWhatItShowedOnLoad) {
    h.Create();
    CommonParams params;
    params.videoEncoder = "H265";
    Load(params);
    EXPECT_EQ(h.Combo(kVideoCodec)->currentText(), "H264");
    EXPECT_EQ(Stored().videoEncoder, "H265");
    // The list's one entry chosen again is no edit.
    h.Combo(kVideoCodec)->setCurrentIndex(0);
    EXPECT_EQ(Stored().videoEncoder, "H265");
    // A new record (New) carries H264 anyway.
    Load(CommonParams{});
    EXPECT_EQ(Stored().videoEncoder, "H264");
}

// The texts hold non-ASCII characters, quotes and markup signs, and the height is negative, to
// show that nothing is escaped, trimmed or clamped on the way through the controls.
TEST_F(CommonPageTest, FieldsLoadAndStoreUnchanged) {
    h.Create();
    CommonParams params;
    params.name = "高清 720p";
    params.description = "for the web, \"quoted\" & <marked>";
    params.audioEncoder = "MP3";
    params.width = 1280;
    params.height = -720;
    params.framerate = 29.97;
    params.sizeDefault = false;
    params.framerateDefault = false;
    Load(params);
    EXPECT_EQ(h.Edit(kName)->text(), QString::fromUtf8("高清 720p"));
    EXPECT_EQ(h.Edit(kHeight)->text(), "-720");
    EXPECT_EQ(h.Edit(kFramerate)->text(), "29.97");
    EXPECT_FALSE(h.Box(kSizeDefault)->isChecked());
    EXPECT_EQ(Stored(), params);
}

TEST_F(CommonPageTest, NumbersAreReadFromTypedText) {
    struct Case {
        const char* text;
        std::int32_t integer;
        double real;
    };
    // The same text goes into all three edits, and the two readers stop at different places: "1e2"
    // is 1 as a size but 100.0 as a rate, because only the real reader knows exponents. A comma
    // ends both, so "29,97" gives 29.
    constexpr Case kCases[] = {
        {"720p", 720, 720.0}, {"abc", 0, 0.0},     {"", 0, 0.0},      {"  640", 640, 640.0},
        {"-5", -5, -5.0},     {"29,97", 29, 29.0}, {"1e2", 1, 100.0},
    };
    // Clearing both default flags before the page is created leaves the size and rate edits
    // enabled for the typing below.
    record().sizeDefault = false;
    record().framerateDefault = false;
    h.Create();
    for (const Case& c : kCases) {
        for (const int id : {kWidth, kHeight, kFramerate}) {
            h.Type(id, QString::fromUtf8(c.text));
        }
        const CommonParams stored = Stored();
        EXPECT_EQ(stored.width, c.integer) << c.text;
        EXPECT_EQ(stored.height, c.integer) << c.text;
        EXPECT_EQ(stored.framerate, c.real) << c.text;
    }
}

// enableAudio and enableVideo have no control on the page, so storing must carry them over from
// the loaded record. All four combinations are tried, since a store that rebuilt the record from
// the controls alone would reset them.
TEST_F(CommonPageTest, StoreKeepsTheEnableFlagsNoControlShows) {
    struct Case {
        bool audio;
        bool video;
    };
    constexpr Case kCases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    h.Create();
    for (const Case& c : kCases) {
        CommonParams params;
        params.enableAudio = c.audio;
        params.enableVideo = c.video;
        Load(params);
        // Typing a name makes this a store with a real edit, not one of an untouched page.
        h.Type(kName, QStringLiteral("edited elsewhere"));
        const CommonParams stored = Stored();
        EXPECT_EQ(stored.enableAudio, c.audio);
        EXPECT_EQ(stored.enableVideo, c.video);
    }
}

// Negative and largest possible sizes pass through as long as their edits are untouched. Once the
// text differs from what was loaded it is read anew: "-6" replaces -5.
TEST_F(CommonPageTest, UntouchedSizeAndRateAreKeptTypedOnesRead) {
    h.Create();
    CommonParams params;
    params.width = -5;
    params.height = 2147483647;
    params.framerate = 0.1;
    params.sizeDefault = false;
    params.framerateDefault = false;
    Load(params);
    EXPECT_EQ(h.Edit(kWidth)->text(), "-5");
    EXPECT_EQ(Stored(), params);
    // Typed away and back: still the record's exact value.
    h.Type(kFramerate, QStringLiteral("25"));
    h.Type(kFramerate, QStringLiteral("0.10"));
    EXPECT_EQ(Stored().framerate, 0.1);
    h.Type(kWidth, QStringLiteral("-6"));
    EXPECT_EQ(Stored().width, -6);
}

TEST_F(CommonPageTest, EnablingFollowsDocumentAndBoxes) {
    struct Case {
        bool open;
        bool sizeDefault;
        bool framerateDefault;
    };
    // The cases cover all eight combinations of document and boxes.
    constexpr Case kCases[] = {
        {true, true, true},  {true, false, false},  {true, true, false},  {true, false, true},
        {false, true, true}, {false, false, false}, {false, true, false}, {false, false, true},
    };
    h.Create();
    for (const Case& c : kCases) {
        h.host().SetDocumentOpen(c.open);
        CommonParams params;
        params.sizeDefault = c.sizeDefault;
        params.framerateDefault = c.framerateDefault;
        Load(params);
        const std::string where = std::string(c.open ? "open" : "closed") +
                                  (c.sizeDefault ? " size-default" : "") +
                                  (c.framerateDefault ? " rate-default" : "");
        for (const int id : kInputControls) {
            bool expected = c.open;
            if (id == kWidth || id == kHeight) {
                // Size and rate edits follow their box alone, not the document: in the case
                // {false, false, false} width, height and rate are enabled while the name, the
                // lists and the boxes are not.
                expected = !c.sizeDefault;
            } else if (id == kFramerate) {
                expected = !c.framerateDefault;
            }
            EXPECT_EQ(h.Enabled(id), expected) << where << ", control " << id;
        }
    }
}

TEST_F(CommonPageTest, BoxesSwitchTheirEditsButNotTheRecord) {
    h.Create();
    struct Case {
        int box;
        // The rate box governs a single edit, so its row names kFramerate twice to fill the array.
        std::array<int, 2> edits;
    };
    constexpr Case kCases[] = {{kSizeDefault, {kWidth, kHeight}},
                               {kFramerateDefault, {kFramerate, kFramerate}}};
    for (const Case& c : kCases) {
        Load(CommonParams{});
        // The default record has both boxes ticked, so the first click unticks the box and enables
        // its edits, and the second one reverses that.
        h.Click(c.box);
        EXPECT_FALSE(h.Box(c.box)->isChecked());
        for (const int edit : c.edits) {
            EXPECT_TRUE(h.Enabled(edit)) << edit;
        }
        // A click changes only the controls; the record stays as loaded until the page is stored.
        EXPECT_EQ(record(), CommonParams{});
        h.Click(c.box);
        for (const int edit : c.edits) {
            EXPECT_FALSE(h.Enabled(edit)) << edit;
        }
    }
    h.Click(kSizeDefault);
    EXPECT_FALSE(Stored().sizeDefault);
}

TEST_F(CommonPageTest, HidingStoresAndShowingReloads) {
    h.Create();
    h.Type(kName, "typed");
    page().hide();
    EXPECT_EQ(record().name, "typed");

    // This must come after the hide, which would otherwise write "typed" over it. Closing the
    // document before the show lets one show() prove both the reload and the renewed enabling.
    record().name = "replaced";
    h.host().SetDocumentOpen(false);
    page().show();
    EXPECT_EQ(h.Edit(kName)->text(), "replaced");
    EXPECT_FALSE(h.Enabled(kName));
}

// At least two decimals are shown, and more when the value needs them: 25 becomes "25.00", while
// 23.976 keeps its third decimal.
TEST_F(CommonPageTest, FrameRateIsShownWithoutSilentRounding) {
    h.Create();
    struct Case {
        double framerate;
        const char* shown;
    };
    constexpr Case kCases[] = {{25.0, "25.00"}, {29.97, "29.97"}, {23.976, "23.976"}};
    for (const Case& c : kCases) {
        CommonParams params;
        params.framerate = c.framerate;
        Load(params);
        EXPECT_EQ(h.Edit(kFramerate)->text(), c.shown);
    }
}

TEST_F(CommonPageTest, SwitchingTabsNeverAltersAStoredFrameRate) {
    h.Create();
    // 0.1 + 0.2 needs 17 digits; the edit shows 15 at most.
    for (const double framerate : {23.976, 0.1 + 0.2, 30000.0 / 1001.0, 1e-300}) {
        CommonParams params;
        params.framerate = framerate;
        Load(params);
        for (int round = 0; round < 3; ++round) {
            page().hide();
            page().show();
        }
        // Comparing the bit patterns demands the identical double, with no tolerance.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(Stored().framerate),
                  std::bit_cast<std::uint64_t>(framerate))
            << framerate;
    }
}

// The counterpart to keeping an untouched rate: once the text differs from the "0.30" shown on
// load, the typed number is stored.
TEST_F(CommonPageTest, ATypedFrameRateIsStored) {
    record().framerate = 0.1 + 0.2;
    record().framerateDefault = false;
    h.Create();
    h.Type(kFramerate, "59.94");
    EXPECT_EQ(Stored().framerate, 59.94);
}

TEST_F(CommonPageTest, LongTextsAreStoredWhole) {
    h.Create();
    for (const std::size_t length : {249u, 250u, 300u, 40000u}) {
        CommonParams params;
        params.name = std::string(length, 'n');
        // The multi-byte characters stand at the very end, so a text cut short anywhere would lose
        // or split them. For length 40000 the description has 13333 letters before them.
        params.description = std::string(length / 3, 'd') + "描述";
        Load(params);
        const CommonParams stored = Stored();
        EXPECT_EQ(stored.name, params.name) << length;
        EXPECT_EQ(stored.description, params.description) << length;
    }
}

TEST_F(CommonPageTest, LabelsNameTheirControls) {
    h.Create();
    // The expected names are exact, including the colon that some of them end with.
    EXPECT_EQ(h.Edit(kName)->accessibleName(), QString::fromUtf8("名称:"));
    EXPECT_EQ(h.Combo(kAudioCodec)->accessibleName(), QString::fromUtf8("音频编码器"));
    EXPECT_EQ(h.Edit(kHeight)->accessibleName(), QString::fromUtf8("视频高度"));
    EXPECT_EQ(h.Edit(kFramerate)->accessibleName(), QString::fromUtf8("帧率:"));
}

} // namespace
