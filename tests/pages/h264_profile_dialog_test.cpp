/*
 * Drives the H.264 settings page through its widgets and compares what they show with the
 * H264Params record behind it. A typical test creates the page, loads a record, chooses, types or
 * drags, and then checks the widgets and the stored record. The rate-control mode decides whether
 * the one value edit and its slider stand for the bitrate or the quantizer, and many tests check
 * that the value not shown survives. The others cover range correction, values the lists have no
 * entry for, the enabling of controls, and storing and reloading when the page is hidden and
 * shown.
 */
#include "page_harness.h"
#include "pages/h264_profile_dialog.h"
#include "res/page_templates.h"

#include <QStyle>
#include <QStyleOptionSlider>
#include <array>
#include <span>
#include <string>
#include <string_view>

namespace {

using namespace h264_page_ids;

// The three preset lists are included although they follow the presets box and not the document;
// the enabling test tells them apart by id.
constexpr std::array<int, 8> kH264InputControls{kRcMode,        kValue,  kSlider,  kMaxKeyInt,
                                                kEnablePresets, kPreset, kProfile, kTune};

// The three optional lists, their entries as a person sees them, and their record fields.
struct PresetList {
    // An entry's position is the value its field stores: "slow" is preset 6. The length of the
    // list is therefore the first value without an entry, 11 for the presets, 5 for the profiles
    // and 9 for the tunes.
    int id;
    QStringList texts;
    std::uint8_t H264Params::*field;
};

const std::array<PresetList, 3> kPresetLists{{
    {kPreset,
     {"ultrafast", "superfast", "veryfast", "faster", "fast", "medium(default)", "slow", "slower",
      "veryslow", "placebo", "user define"},
     &H264Params::preset},
    {kProfile, {"baseline", "main", "high", "high10", "none"}, &H264Params::profile},
    {kTune,
     {"film", "animation", "grain", "stillimage", "psnr", "ssim", "fastdecode", "zerolatency",
      "none"},
     &H264Params::tune},
}};

// The rate-control list in its order, with what each entry shows and stores.
struct Mode {
    // The code is what the record stores and differs from the position in the list: CQP stands at
    // position 1 and has code 0. The last member tells whether the value edit stands for the
    // bitrate or the quantizer.
    const char* text;
    std::uint8_t code;
    const char* valueLabel;
    int minimum;
    int maximum;
    bool usesBitrate;
};

constexpr std::array<Mode, 3> kModes{{
    {"ABR", 2, "平均码率(kbit/s)", 1, 5000, true},
    {"CQP", 0, "恒定量化器", 0, 69, false},
    {"CBR", 4, "恒定码率(kbit/s)", 1, 5000, true},
}};

// These are positions in the list, for choosing an entry, and must not be mixed with the codes of
// the record: 2 as a position is CBR, 2 as a code is ABR.
constexpr int kCqpPosition = 1;
constexpr int kCbrPosition = 2;
constexpr int kAbrPosition = 0;

class H264PageTest : public PageTest<CH264ProfileDialog, &CH264ProfileDialog::m_h264Params> {
protected:
    QString Value() { return h.Edit(kValue)->text(); }

    // Asks the style where it draws the slider's handle, since that depends on style, size, range
    // and current value. The option is filled by hand because QSlider's own initStyleOption is
    // protected.
    QPoint ThumbCenter() {
        QSlider* slider = h.Slider(kSlider);
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = slider->orientation();
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = slider->sliderPosition();
        option.sliderValue = slider->value();
        option.singleStep = slider->singleStep();
        option.pageStep = slider->pageStep();
        option.tickPosition = slider->tickPosition();
        // This matches Qt's own rule for a horizontal slider in a left-to-right layout; vertical
        // or right-to-left sliders reverse it.
        option.upsideDown = slider->invertedAppearance();
        option.subControls = QStyle::SC_All;
        return slider->style()
            ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
            .center();
    }
};

TEST_F(H264PageTest, DefaultRecordIsShown) {
    h.Create();
    EXPECT_EQ(h.Combo(kRcMode)->currentText(), "ABR");
    EXPECT_EQ(Value(), "1000");
    EXPECT_EQ(h.Label(kValueLabel)->text(), QString::fromUtf8("平均码率(kbit/s)"));
    EXPECT_EQ(h.Label(kRangeMinLabel)->text(), "1");
    EXPECT_EQ(h.Label(kRangeMaxLabel)->text(), "5000");
    EXPECT_EQ(h.Slider(kSlider)->minimum(), 1);
    EXPECT_EQ(h.Slider(kSlider)->maximum(), 5000);
    EXPECT_EQ(h.Slider(kSlider)->value(), 1000);
    EXPECT_EQ(h.Edit(kMaxKeyInt)->text(), "250");
    EXPECT_FALSE(h.Box(kEnablePresets)->isChecked());
    EXPECT_EQ(h.Combo(kPreset)->currentText(), "medium(default)");
    EXPECT_EQ(h.Combo(kProfile)->currentText(), "none");
    EXPECT_EQ(h.Combo(kTune)->currentText(), "none");
    for (const PresetList& list : kPresetLists) {
        EXPECT_FALSE(h.Enabled(list.id)) << list.id;
    }
    // Showing the default record and storing it again must change no field.
    EXPECT_EQ(Stored(), H264Params{});
}

TEST_F(H264PageTest, ListsHoldTheirEntriesInOrder) {
    h.Create();
    EXPECT_EQ(h.Entries(kRcMode), QStringList({"ABR", "CQP", "CBR"}));
    for (const PresetList& list : kPresetLists) {
        EXPECT_EQ(h.Entries(list.id), list.texts) << list.id;
    }
}

TEST_F(H264PageTest, EveryModeLoadsWithItsValueLabelsAndRange) {
    h.Create();
    for (std::size_t i = 0; i < kModes.size(); ++i) {
        const Mode& mode = kModes[i];
        H264Params params;
        params.rcMode = mode.code;
        // The bitrate and the quantizer differ, so a page that showed the wrong one of the two
        // would be noticed.
        params.bitrate = 1234;
        params.qpConstant = 33;
        Load(params);
        EXPECT_EQ(h.Combo(kRcMode)->currentIndex(), static_cast<int>(i));
        EXPECT_EQ(h.Combo(kRcMode)->currentText(), mode.text);
        EXPECT_EQ(Value(), mode.usesBitrate ? "1234" : "33");
        EXPECT_EQ(h.Label(kValueLabel)->text(), QString::fromUtf8(mode.valueLabel));
        EXPECT_EQ(h.Label(kRangeMinLabel)->text(), QString::number(mode.minimum));
        EXPECT_EQ(h.Label(kRangeMaxLabel)->text(), QString::number(mode.maximum));
        EXPECT_EQ(h.Slider(kSlider)->minimum(), mode.minimum);
        EXPECT_EQ(h.Slider(kSlider)->maximum(), mode.maximum);
        EXPECT_EQ(h.Slider(kSlider)->value(), std::min(mode.maximum, mode.usesBitrate ? 1234 : 33));
        EXPECT_EQ(Stored(), params) << mode.text;
    }
}

TEST_F(H264PageTest, EveryChosenModeIsStoredAsItsCode) {
    h.Create();
    for (std::size_t i = 0; i < kModes.size(); ++i) {
        const Mode& mode = kModes[i];
        H264Params params;
        // Starts from the following mode, wrapping at the end, so that the choice below is a real
        // change: for ABR the record is loaded as CQP first. A combo box does not report a change
        // when its current entry is set again.
        params.rcMode = kModes[(i + 1) % kModes.size()].code;
        Load(params);
        h.Choose(kRcMode, static_cast<int>(i));
        // 42 lies within both 1 to 5000 and 0 to 69, so no range correction interferes.
        h.Type(kValue, "42");
        const H264Params stored = Stored();
        EXPECT_EQ(stored.rcMode, mode.code) << mode.text;
        EXPECT_EQ(mode.usesBitrate ? stored.bitrate : stored.qpConstant, 42) << mode.text;
        // The value of the other kind keeps the record's.
        EXPECT_EQ(mode.usesBitrate ? stored.qpConstant : stored.bitrate,
                  mode.usesBitrate ? params.qpConstant : params.bitrate)
            << mode.text;
    }
}

TEST_F(H264PageTest, EveryPresetProfileAndTunePositionMapsBothWays) {
    h.Create();
    for (const PresetList& list : kPresetLists) {
        const auto count = static_cast<std::size_t>(list.texts.size());
        for (std::size_t i = 0; i < count; ++i) {
            H264Params params;
            params.*list.field = static_cast<std::uint8_t>(i);
            Load(params);
            EXPECT_EQ(h.Combo(list.id)->currentIndex(), static_cast<int>(i)) << list.id;

            // The box is ticked so that the list is enabled when the entry is chosen. The record
            // starts at the next position, which makes the choice a change here too.
            params.bPreset = true;
            params.*list.field = static_cast<std::uint8_t>((i + 1) % count);
            Load(params);
            h.Choose(list.id, static_cast<int>(i));
            EXPECT_EQ(Stored().*list.field, i) << list.id;
        }
    }
}

TEST_F(H264PageTest, PresetValuesWithoutEntryShowNoSelectionAndAreKept) {
    h.Create();
    for (const PresetList& list : kPresetLists) {
        // Both the first value past the list and the largest byte are tried. An index of -1 cast
        // to a byte is 255 as well, so it is the first value, 11 for the presets, that tells
        // keeping the record's value from storing the missing selection.
        for (const std::size_t value :
             {static_cast<std::size_t>(list.texts.size()), std::size_t{255}}) {
            H264Params params;
            params.*list.field = static_cast<std::uint8_t>(value);
            Load(params);
            EXPECT_EQ(h.Combo(list.id)->currentIndex(), -1) << list.id << " " << value;
            EXPECT_EQ(Stored().*list.field, value) << list.id << " " << value;
            // A choice replaces it.
            h.Combo(list.id)->setCurrentIndex(1);
            // The presets box is off in this record, and the new choice is stored all the same.
            EXPECT_EQ(Stored().*list.field, 1) << list.id << " " << value;
        }
    }
}

TEST_F(H264PageTest, UntouchedOutOfRangeValuesAreKeptAndShownAsLoaded) {
    struct Case {
        std::uint8_t mode;
        std::int32_t bitrate;
        std::uint8_t quantizer;
        std::int32_t maxKeyInt;
        const char* shown;
        int slider;
    };
    // The slider cannot leave its range and stops at the nearest end, while the edit shows the
    // record's number. For a bitrate of 6000 the slider stands at 5000, and 6000 must still be
    // stored, so the slider's position must not flow back into the edit on loading.
    constexpr Case kCases[] = {
        {2, 6000, 23, 250, "6000", 5000},
        {4, -3, 23, 300, "-3", 1},
        {0, 1000, 80, -1, "80", 69},
    };
    h.Create();
    for (const Case& c : kCases) {
        H264Params params;
        params.rcMode = c.mode;
        params.bitrate = c.bitrate;
        params.qpConstant = c.quantizer;
        params.maxKeyInt = c.maxKeyInt;
        Load(params);
        // Passing through the edits corrects nothing that nobody typed.
        h.Edit(kValue)->setFocus();
        // Moving the focus there and back makes both edits lose it once, which is the moment a
        // typed value is corrected.
        h.Edit(kMaxKeyInt)->setFocus();
        h.Edit(kValue)->setFocus();
        EXPECT_EQ(Value(), c.shown) << c.shown;
        EXPECT_EQ(h.Slider(kSlider)->value(), c.slider) << c.shown;
        EXPECT_EQ(Stored(), params) << c.shown;
    }
}

struct Correction {
    std::uint8_t mode;
    const char* typed;
    const char* shown;
};

// Mode 0 is held to 0 to 69, modes 2 and 4 to 1 to 5000. The quantizer field is a byte, so 300 has
// to be limited before it is narrowed: it must give 69, not the 44 that would remain of it. An
// empty bitrate becomes the minimum, 1, and a number too long for 32 bits the maximum.
constexpr Correction kValueCorrections[] = {
    {0, "70", "69"},     {0, "300", "69"},    {0, "0", "0"},
    {0, "69", "69"},     {2, "0", "1"},       {2, "", "1"},
    {2, "5001", "5000"}, {2, "5000", "5000"}, {2, "99999999999", "5000"},
    {4, "0", "1"},       {4, "5001", "5000"}, {4, "1", "1"},
};

TEST_F(H264PageTest, ValueIsCorrectedWhenTheEditLosesTheFocus) {
    h.Create();
    for (const Correction& c : kValueCorrections) {
        H264Params params;
        params.rcMode = c.mode;
        Load(params);
        h.TypeAndLeave(kValue, QString::fromUtf8(c.typed), kMaxKeyInt);
        EXPECT_EQ(Value(), c.shown) << int(c.mode) << " " << c.typed;
        EXPECT_EQ(h.Slider(kSlider)->value(), QString::fromUtf8(c.shown).toInt());
    }
}

TEST_F(H264PageTest, ValueIsCorrectedOnStoreWithoutFocusLoss) {
    h.Create();
    for (const Correction& c : kValueCorrections) {
        H264Params params;
        params.rcMode = c.mode;
        Load(params);
        // The focus stays in the edit, so storing has to apply the same limits itself; otherwise
        // 5001 would reach the record.
        h.Type(kValue, QString::fromUtf8(c.typed));
        const H264Params stored = Stored();
        const int expected = QString::fromUtf8(c.shown).toInt();
        EXPECT_EQ(c.mode == 0 ? stored.qpConstant : stored.bitrate, expected)
            << int(c.mode) << " " << c.typed;
    }
}

TEST_F(H264PageTest, KeyframeIntervalIsCorrectedOnFocusLossAndStore) {
    struct Case {
        const char* typed;
        const char* shown;
        std::int32_t stored;
    };
    // Here the upper limit of 250 corrects the text, while 0 is allowed. An empty edit stays empty
    // and is stored as 0, unlike an empty bitrate, which is replaced by 1.
    constexpr Case kCases[] = {
        {"251", "250", 250}, {"250", "250", 250}, {"99999999999", "250", 250},
        {"0", "0", 0},       {"", "", 0},         {"12", "12", 12},
    };
    h.Create();
    for (const Case& c : kCases) {
        Load(H264Params{});
        h.TypeAndLeave(kMaxKeyInt, c.typed, kValue);
        EXPECT_EQ(h.Edit(kMaxKeyInt)->text(), c.shown) << c.typed;
        EXPECT_EQ(Stored().maxKeyInt, c.stored) << c.typed;

        // Loading again discards what the first half left behind, so this half tests storing
        // without a loss of focus on its own.
        Load(H264Params{});
        h.Type(kMaxKeyInt, c.typed);
        EXPECT_EQ(Stored().maxKeyInt, c.stored) << c.typed;
    }
}

TEST_F(H264PageTest, ModeChangeKeepsTheTypedValues) {
    h.Create();
    Load(H264Params{}); // ABR, bitrate 1000, quantizer 23
    // ABR and CBR share the bitrate: the typed one stays.
    h.TypeAndLeave(kValue, "3000", kMaxKeyInt);
    h.Choose(kRcMode, kCbrPosition);
    EXPECT_EQ(Value(), "3000");
    EXPECT_EQ(h.Label(kValueLabel)->text(), QString::fromUtf8("恒定码率(kbit/s)"));
    // The quantizer mode shows its own value; the typed bitrate waits.
    h.Choose(kRcMode, kCqpPosition);
    EXPECT_EQ(Value(), "23");
    EXPECT_EQ(h.Label(kValueLabel)->text(), QString::fromUtf8("恒定量化器"));
    EXPECT_EQ(h.Slider(kSlider)->maximum(), 69);
    EXPECT_EQ(h.Slider(kSlider)->value(), 23);
    h.TypeAndLeave(kValue, "30", kMaxKeyInt);
    // Coming back must bring the typed numbers and not those loaded: 3000 instead of 1000 here,
    // and 30 instead of 23 on the next change.
    h.Choose(kRcMode, kAbrPosition);
    EXPECT_EQ(Value(), "3000");
    EXPECT_EQ(h.Slider(kSlider)->value(), 3000);
    h.Choose(kRcMode, kCqpPosition);
    EXPECT_EQ(Value(), "30");
    // Both typed values are stored, whichever mode is shown.
    const H264Params stored = Stored();
    EXPECT_EQ(stored.rcMode, 0);
    EXPECT_EQ(stored.qpConstant, 30);
    EXPECT_EQ(stored.bitrate, 3000);
}

TEST_F(H264PageTest, AValueTypedBackIsNoLongerKept) {
    h.Create();
    Load(H264Params{});
    h.TypeAndLeave(kValue, "30", kMaxKeyInt); // in ABR: a bitrate of 30
    // 1000 is the record's own bitrate again. A page that remembered a value just when it differs
    // from the record would still hold the 30 and show it after the mode changes. As 30 is a valid
    // quantizer too, the check for 23 below also shows that it did not slip into the other field.
    h.TypeAndLeave(kValue, "1000", kMaxKeyInt);
    h.Choose(kRcMode, kCqpPosition);
    h.Choose(kRcMode, kCbrPosition);
    EXPECT_EQ(Value(), "1000");
    const H264Params stored = Stored();
    EXPECT_EQ(stored.bitrate, 1000);
    EXPECT_EQ(stored.qpConstant, 23);
    EXPECT_EQ(stored.rcMode, 4);
}

TEST_F(H264PageTest, RangeCorrectionsStillApplyToAKeptValue) {
    h.Create();
    Load(H264Params{});
    h.TypeAndLeave(kValue, "9000", kMaxKeyInt);
    EXPECT_EQ(Value(), "5000");
    // The detour through the quantizer must bring back the corrected 5000, not the 9000 that was
    // typed.
    h.Choose(kRcMode, kCqpPosition);
    h.Choose(kRcMode, kAbrPosition);
    EXPECT_EQ(Value(), "5000");
}

TEST_F(H264PageTest, StoringAQuantizerKeepsTheBitrate) {
    h.Create();
    H264Params params;
    // Differs from the default of 1000, so the check below tells the record's bitrate from a
    // default put in its place.
    params.bitrate = 777;
    Load(params);
    h.Choose(kRcMode, kCqpPosition);
    const H264Params stored = Stored();
    EXPECT_EQ(stored.rcMode, 0);
    EXPECT_EQ(stored.qpConstant, 23);
    EXPECT_EQ(stored.bitrate, 777);
}

TEST_F(H264PageTest, DraggingTheThumbWritesTheEditKeysDoNot) {
    h.Create();
    QSlider* slider = h.Slider(kSlider);
    // Taken before the press so that the mouse grips the handle; a press beside it would not start
    // a drag.
    const QPoint start = ThumbCenter();
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, start);
    int lastValue = slider->value();
    for (const int dx : {20, 60, 100}) {
        QTest::mouseMove(slider, start + QPoint(dx, 0));
        // Waits until the slider has moved, as the move may take effect a little later. The value
        // reached depends on the slider's width in pixels, so the edit is compared with the slider
        // and not with a fixed number.
        EXPECT_TRUE(QTest::qWaitFor([&] { return slider->value() != lastValue; })) << dx;
        lastValue = slider->value();
        EXPECT_EQ(Value(), QString::number(lastValue)) << dx;
    }
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, start + QPoint(100, 0));
    const QString dragged = Value();
    EXPECT_NE(dragged, "1000");

    slider->setFocus();
    // Right and the first Left cancel out; the second Left and Page Up differ by a page step less
    // a single step, so away from the ends of the range the slider stops at another value.
    for (const auto key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Left, Qt::Key_PageUp}) {
        QTest::keyClick(slider, key);
    }
    EXPECT_NE(slider->value(), dragged.toInt());
    EXPECT_EQ(Value(), dragged);
    // The edit is what gets stored: after the keys the slider stands elsewhere, yet the bitrate is
    // the dragged one.
    EXPECT_EQ(Stored().bitrate, dragged.toInt());
}

TEST_F(H264PageTest, PresetsBoxKeepsTheChoicesMade) {
    H264Params params;
    params.bPreset = true;
    // The record is set before the page is created, so creation alone has to show it and no Load
    // is needed.
    record() = params;
    h.Create();
    h.Choose(kPreset, 6); // "slow"
    h.Choose(kTune, 1);   // "animation"
    h.Click(kEnablePresets);
    for (const PresetList& list : kPresetLists) {
        EXPECT_FALSE(h.Enabled(list.id));
    }
    h.Click(kEnablePresets);
    EXPECT_EQ(h.Combo(kPreset)->currentText(), QStringLiteral("slow"));
    EXPECT_EQ(h.Combo(kTune)->currentText(), QStringLiteral("animation"));
    for (const PresetList& list : kPresetLists) {
        EXPECT_TRUE(h.Enabled(list.id));
    }
    const H264Params stored = Stored();
    EXPECT_EQ(stored.preset, 6);
    EXPECT_EQ(stored.tune, 1);
    // The profile was never touched and stays at 4, the position of "none".
    EXPECT_EQ(stored.profile, 4);
}

TEST_F(H264PageTest, EnablingFollowsTheDocumentAndThePresetsBox) {
    struct Case {
        bool open;
        bool bPreset;
    };
    constexpr Case kCases[] = {{true, false}, {true, true}, {false, false}, {false, true}};
    h.Create();
    for (const Case& c : kCases) {
        // The fake host's switch is a plain flag that notifies nobody, so it is set before the
        // load, when the page looks at it again.
        h.host().SetDocumentOpen(c.open);
        H264Params params;
        params.bPreset = c.bPreset;
        Load(params);
        for (const int id : kH264InputControls) {
            const bool presetList = id == kPreset || id == kProfile || id == kTune;
            // With the document closed and the box ticked, the three lists are enabled while the
            // box itself is not.
            const bool expected = presetList ? c.bPreset : c.open;
            EXPECT_EQ(h.Enabled(id), expected)
                << (c.open ? "open" : "closed") << (c.bPreset ? " presets" : "") << " " << id;
        }
    }
}

TEST_F(H264PageTest, UnknownModeShowsNothingAndStoresTheRecord) {
    h.Create();
    // None of these is a known code, which are 0, 2 and 4. The value edit is then empty and
    // disabled, and storing must not turn that emptiness into a number: bitrate and quantizer have
    // to come back as loaded. The mode list stays enabled, so a known mode can still be chosen.
    for (const std::uint8_t code : std::array<std::uint8_t, 4>{1, 3, 5, 255}) {
        H264Params params;
        params.rcMode = code;
        params.bitrate = 4321;
        params.qpConstant = 42;
        Load(params);
        EXPECT_EQ(h.Combo(kRcMode)->currentIndex(), -1) << int(code);
        EXPECT_EQ(Value(), "") << int(code);
        EXPECT_FALSE(h.Enabled(kValue));
        EXPECT_FALSE(h.Enabled(kSlider));
        EXPECT_TRUE(h.Enabled(kRcMode));
        EXPECT_EQ(Stored(), params) << int(code);
    }
    h.Choose(kRcMode, kCbrPosition);
    // The last record loaded had code 255; its bitrate, hidden until now, appears once a mode that
    // uses it is chosen.
    EXPECT_EQ(Value(), "4321");
    EXPECT_TRUE(h.Enabled(kValue));
    EXPECT_TRUE(h.Enabled(kSlider));
    EXPECT_EQ(Stored().rcMode, 4);
}

TEST_F(H264PageTest, HidingStoresAndShowingReloads) {
    h.Create();
    h.Type(kValue, "3000");
    page().hide();
    // Reads the record directly, so that hiding the page alone accounts for the new bitrate.
    EXPECT_EQ(record().bitrate, 3000);

    // The record and the document state change while the page is hidden, and both must be picked
    // up when it is shown again.
    record().maxKeyInt = 60;
    h.host().SetDocumentOpen(false);
    page().show();
    EXPECT_EQ(h.Edit(kMaxKeyInt)->text(), "60");
    EXPECT_FALSE(h.Enabled(kRcMode));
}

TEST_F(H264PageTest, ValueEditsTakeDigitsOnly) {
    h.Create();
    for (const int id : {kValue, kMaxKeyInt}) {
        // Characters other than digits are dropped one by one and the rest is kept. The minus goes
        // too, so a negative number, shown as it is when loaded, cannot be typed.
        h.Type(id, "1a2-3 .4");
        EXPECT_EQ(h.Edit(id)->text(), "1234") << id;
    }
}

} // namespace
