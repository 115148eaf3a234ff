/*
 * Checks that the AAC page and its AACParams record agree in both directions: a record value
 * selects a list position, and a chosen position yields a record value. Tests create the page
 * through the harness, put a record in with Load(), act on the lists, and read the result back
 * with Stored(). A value that has no list entry shows no selection and survives storing until
 * somebody chooses an entry. Hiding and showing the page neither stores nor reloads; it only
 * refreshes which lists are enabled.
 */
#include "page_harness.h"
#include "pages/aac_profile_dialog.h"
#include "res/page_templates.h"

#include <array>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace aac_page_ids;

constexpr std::array<int, 4> kLists{kMpegVersion, kObjectType, kBitrate, kOutputType};

class AacPageTest : public PageTest<CAACProfileDialog, &CAACProfileDialog::m_aacParams> {
protected:
    // QComboBox gives -1 when nothing is selected, which is how a value without an entry shows.
    int Selected(int id) { return h.Combo(id)->currentIndex(); }
};

// The last check shows that storing an untouched page gives back the default record.
TEST_F(AacPageTest, DefaultRecordIsShown) {
    h.Create();
    EXPECT_EQ(h.Combo(kMpegVersion)->currentText(), "MPEG-4");
    EXPECT_EQ(h.Combo(kObjectType)->currentText(), "MAIN");
    EXPECT_EQ(h.Combo(kBitrate)->currentText(), "128");
    EXPECT_EQ(h.Combo(kOutputType)->currentText(), "Raw");
    EXPECT_EQ(Stored(), AACParams{});
}

TEST_F(AacPageTest, ListsHoldTheirEntriesInOrder) {
    h.Create();
    struct Case {
        int id;
        QStringList entries;
    };
    const Case kCases[] = {
        {kMpegVersion, {"MPEG-4", "MPEG-2"}},
        {kObjectType,
         {"MAIN", "LOW(Low Complexity)", "SSR(scaleable sampling rate)",
          "LTP(Long Term Prediction)"}},
        {kBitrate, {"10", "16",  "20",  "32",  "40",  "48",  "56",  "64",  "72",  "80", "88",
                    "96", "104", "112", "120", "128", "140", "160", "192", "224", "256"}},
        {kOutputType, {"Raw", "ADTS"}},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(h.Entries(c.id), c.entries) << c.id;
    }
}

// One row per list: the record's value for each list position, in list order.
struct ListMapping {
    int id;
    // A pointer to member lets one loop read and write a different field of the record for each
    // row.
    std::int32_t AACParams::*field;
    std::vector<std::int32_t> values;
};

// Positions and values differ: objectType counts from 1, so position 0 stores 1, and a bitrate is
// its entry's text times 1000, so position 15, "128", stores 128000. The rows must keep the order
// of the lists' entries.
const std::array<ListMapping, 4> kMappings{{
    {kMpegVersion, &AACParams::mpegVersion, {0, 1}},
    {kObjectType, &AACParams::objectType, {1, 2, 3, 4}},
    {kBitrate, &AACParams::bitrate, {10000,  16000,  20000,  32000,  40000,  48000,  56000,
                                     64000,  72000,  80000,  88000,  96000,  104000, 112000,
                                     120000, 128000, 140000, 160000, 192000, 224000, 256000}},
    {kOutputType, &AACParams::outputType, {0, 1}},
}};

TEST_F(AacPageTest, EveryPositionMapsBothWays) {
    h.Create();
    for (const ListMapping& m : kMappings) {
        const std::size_t count = m.values.size();
        for (std::size_t i = 0; i < count; ++i) {
            AACParams params;
            params.*m.field = m.values[i];
            Load(params);
            EXPECT_EQ(Selected(m.id), static_cast<int>(i)) << m.id;

            // Load a neighbour's value first, so that choosing position i is a real change. The
            // modulo wraps the last position round to the first: with two values and i = 1,
            // values[0] is loaded.
            params.*m.field = m.values[(i + 1) % count];
            Load(params);
            h.Choose(m.id, static_cast<int>(i));
            EXPECT_EQ(Stored().*m.field, m.values[i]) << m.id;
        }
    }
}

// Only two fields leave their defaults, and the whole record is compared, so a store that
// disturbed another field would fail here too.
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
    // The values lie just outside the tables, such as 0 and 5 around objectType's 1 to 4, or at
    // the ends of the integer range, where deriving a position by subtracting 1 would overflow for
    // kMin. 144000 falls between the entries 140000 and 160000 and must not be moved to either.
    constexpr Case kCases[] = {
        {&AACParams::mpegVersion, 2, kMpegVersion},  {&AACParams::mpegVersion, -1, kMpegVersion},
        {&AACParams::objectType, 0, kObjectType},    {&AACParams::objectType, 5, kObjectType},
        {&AACParams::objectType, kMin, kObjectType}, {&AACParams::objectType, kMax, kObjectType},
        {&AACParams::outputType, -1, kOutputType},   {&AACParams::outputType, 2, kOutputType},
        {&AACParams::bitrate, 144000, kBitrate},     {&AACParams::bitrate, 0, kBitrate},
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
    // The stored value comes from the chosen position, not from the old value: objectType 9 with
    // position 1 chosen becomes 2.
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
    // The record is set before the page exists, so this also checks that creating the page loads
    // it.
    record() = params;
    h.Create();
    EXPECT_EQ(Selected(kBitrate), -1);
    // Position 17 is the entry "160", stored as 160000.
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
    // Loading again applies the new document state to the lists.
    page().LoadFromParams();
    for (const int id : kLists) {
        EXPECT_TRUE(h.Enabled(id)) << id;
    }
}

// The page is created while no document is open, so the lists can only become enabled through the
// later show.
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
    // Hiding did not store: the record still has 0 although "ADTS" is chosen. The changed
    // mpegVersion then shows that show() does not reload, since a reload would select position 1
    // and lose the choice of "ADTS".
    EXPECT_EQ(record().outputType, 0);
    record().mpegVersion = 1;
    page().show();
    EXPECT_EQ(Selected(kOutputType), 1);
    EXPECT_EQ(Selected(kMpegVersion), 0);
    EXPECT_EQ(Stored().outputType, 1);
}

} // namespace
