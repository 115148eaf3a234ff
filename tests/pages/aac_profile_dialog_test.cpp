#include "pages/aac_profile_dialog.h"
#include "profile/aac_tables.h"
#include "page_harness.h"
#include "res/page_templates.h"

#include <array>
#include <limits>
#include <string>

namespace {

using namespace aac_page_ids;

constexpr std::array<int, 4> kLists{kMpegVersion, kObjectType, kBitrate, kOutputType};

class AacPageTest : public PageTest<CAACProfileDialog, &CAACProfileDialog::m_aacParams> {
protected:
    int Selected(int id) { return h.Combo(id)->currentIndex(); }
};

TEST_F(AacPageTest, DefaultRecordIsShown) {
    h.Create();
    EXPECT_EQ(h.Combo(kMpegVersion)->currentText(), "MPEG-4");
    EXPECT_EQ(h.Combo(kObjectType)->currentText(), "MAIN");
    EXPECT_EQ(h.Combo(kBitrate)->currentText(), "128");
    EXPECT_EQ(h.Combo(kOutputType)->currentText(), "Raw");
    EXPECT_EQ(Stored(), AACParams{});
}

TEST_F(AacPageTest, ListsHoldTheTablesInOrder) {
    h.Create();
    const auto expectTexts = [this](int id, const auto& table) {
        QComboBox* combo = h.Combo(id);
        ASSERT_EQ(combo->count(), static_cast<int>(table.size()));
        for (std::size_t i = 0; i < table.size(); ++i) {
            EXPECT_EQ(combo->itemText(static_cast<int>(i)).toStdString(), table[i]);
        }
    };
    expectTexts(kMpegVersion, aac_tables::kMpegVersions);
    expectTexts(kObjectType, aac_tables::kObjectTypes);
    expectTexts(kOutputType, aac_tables::kOutputTypes);
    QComboBox* bitrates = h.Combo(kBitrate);
    ASSERT_EQ(bitrates->count(), static_cast<int>(aac_tables::kBitrates.size()));
    for (std::size_t i = 0; i < aac_tables::kBitrates.size(); ++i) {
        EXPECT_EQ(bitrates->itemText(static_cast<int>(i)),
                  QString::number(aac_tables::kBitrates[i] / 1000));
    }
    EXPECT_EQ(bitrates->itemText(16), "140");
}

// One row per list: how a list position becomes the record's value.
struct ListMapping {
    int id;
    std::size_t count;
    std::int32_t AACParams::*field;
    std::int32_t (*valueAt)(std::size_t position);
};

const std::array<ListMapping, 4> kMappings{{
    {kMpegVersion, aac_tables::kMpegVersions.size(), &AACParams::mpegVersion,
     [](std::size_t p) { return static_cast<std::int32_t>(p); }},
    {kObjectType, aac_tables::kObjectTypes.size(), &AACParams::objectType,
     [](std::size_t p) { return static_cast<std::int32_t>(p + 1); }},
    {kBitrate, aac_tables::kBitrates.size(), &AACParams::bitrate,
     [](std::size_t p) { return aac_tables::kBitrates[p]; }},
    {kOutputType, aac_tables::kOutputTypes.size(), &AACParams::outputType,
     [](std::size_t p) { return static_cast<std::int32_t>(p); }},
}};

TEST_F(AacPageTest, EveryPositionMapsBothWays) {
    h.Create();
    for (const ListMapping& m : kMappings) {
        for (std::size_t i = 0; i < m.count; ++i) {
            AACParams params;
            params.*m.field = m.valueAt(i);
            Load(params);
            EXPECT_EQ(Selected(m.id), static_cast<int>(i)) << m.id;

            params.*m.field = m.valueAt((i + 1) % m.count);
            Load(params);
            h.Choose(m.id, static_cast<int>(i));
            EXPECT_EQ(Stored().*m.field, m.valueAt(i)) << m.id;
        }
    }
}

TEST_F(AacPageTest, LoadedRecordIsStoredUnchanged) {
    h.Create();
    AACParams params;
    params.objectType = 2;
    params.bitrate = 64000;
    Load(params);
    EXPECT_EQ(h.Combo(kObjectType)->currentText(), "LOW(Low Complexity)");
    EXPECT_EQ(h.Combo(kBitrate)->currentText(), "64");
    EXPECT_EQ(Stored(), params);
}

TEST_F(AacPageTest, ValuesWithoutEntryShowNoSelectionAndAreKept) {
    struct Case {
        std::int32_t AACParams::*field;
        std::int32_t value;
        int list;
    };
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr Case kCases[] = {
        {&AACParams::mpegVersion, 2, kMpegVersion},
        {&AACParams::mpegVersion, -1, kMpegVersion},
        {&AACParams::objectType, 0, kObjectType},
        {&AACParams::objectType, 5, kObjectType},
        {&AACParams::objectType, kMin, kObjectType},
        {&AACParams::objectType, kMax, kObjectType},
        {&AACParams::outputType, -1, kOutputType},
        {&AACParams::outputType, 2, kOutputType},
        {&AACParams::bitrate, 144000, kBitrate},
        {&AACParams::bitrate, 0, kBitrate},
        {&AACParams::bitrate, kMin, kBitrate},
    };
    h.Create();
    for (const Case& c : kCases) {
        Load(AACParams{}); // every list starts with a selection
        AACParams params;
        params.*c.field = c.value;
        Load(params);
        EXPECT_EQ(Selected(c.list), -1) << c.list << " " << c.value;
        // Nobody chose anything: the list cannot say anything about the value.
        EXPECT_EQ(Stored().*c.field, c.value) << c.list << " " << c.value;
    }
}

TEST_F(AacPageTest, AChoiceReplacesAValueWithoutEntry) {
    struct Case {
        std::int32_t AACParams::*field;
        std::int32_t value;
        int list;
        int chosen;
        std::int32_t stored;
    };
    constexpr Case kCases[] = {
        {&AACParams::mpegVersion, 7, kMpegVersion, 0, 0},
        {&AACParams::objectType, 9, kObjectType, 1, 2},
        {&AACParams::outputType, 5, kOutputType, 1, 1},
    };
    h.Create();
    for (const Case& c : kCases) {
        AACParams params;
        params.*c.field = c.value;
        Load(params);
        h.Choose(c.list, c.chosen);
        EXPECT_EQ(Stored().*c.field, c.stored) << c.list;
    }
}

TEST_F(AacPageTest, AChosenBitrateReplacesOneTheTableLacks) {
    AACParams params;
    params.bitrate = 144000;
    record() = params;
    h.Create();
    EXPECT_EQ(Selected(kBitrate), -1);
    h.Choose(kBitrate, 17);
    EXPECT_EQ(Stored().bitrate, 160000);
}

TEST_F(AacPageTest, ListsAreEnabledOnlyWithADocumentLabelsAlways) {
    h.Create(false);
    for (const int id : kLists) {
        EXPECT_FALSE(h.Enabled(id)) << id;
    }
    for (QLabel* label : page().findChildren<QLabel*>()) {
        EXPECT_TRUE(label->isEnabled()) << label->text().toStdString();
    }
    h.host().SetDocumentOpen(true);
    page().LoadFromParams();
    for (const int id : kLists) {
        EXPECT_TRUE(h.Enabled(id)) << id;
    }
}

TEST_F(AacPageTest, ShowingOnlyReappliesTheDocumentRule) {
    h.Create(false);
    page().hide();
    h.host().SetDocumentOpen(true);
    page().show();
    for (const int id : kLists) {
        EXPECT_TRUE(h.Enabled(id)) << id;
    }

    h.Choose(kOutputType, 1); // "ADTS"
    page().hide();
    EXPECT_EQ(record().outputType, 0);
    record().mpegVersion = 1;
    page().show();
    EXPECT_EQ(Selected(kOutputType), 1);
    EXPECT_EQ(Selected(kMpegVersion), 0);
    EXPECT_EQ(Stored().outputType, 1);
}

} // namespace
