/*
 * Checks how CompareEncode judges the facts of an output against what was requested. Requests and
 * facts are built in memory, so no encoder or ffprobe runs: GoodOutput() meets a default request,
 * and the tests change one side or the other. The optional facts between them describe the input
 * and supply the values for settings that follow it; std::nullopt goes with the built-in pattern.
 * Results are read from the report's rows, whose miss is set when a row did not get what it asked,
 * from its notes, and from AllGot().
 */
#include "encode/encode_report.h"
#include "encode/test_encode_command.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

// What the profile's command asked, set beside what ffprobe found in the output.
namespace {

// What a default profile makes of 10 s of the built-in pattern, as ffprobe says it.
MediaFacts GoodOutput() {
    // The numbers agree with each other: 10 s at 25 frames a second is 250 frames, and 1000 + 128
    // kbit/s over 10 s is about 1.41 million bytes. The keyframe gap sits exactly on the allowed
    // maximum, so a larger one is a miss. A test that changes one value therefore upsets the rows
    // that depend on it and no others.
    MediaFacts facts;
    facts.formatName = "mov,mp4,m4a,3gp,3g2,mj2";
    facts.fileBytes = 1400000;
    facts.seconds = 10.0;
    MediaFacts::Video video;
    video.codec = "h264";
    video.profile = "High";
    video.pixelFormat = "yuv420p";
    video.width = 1280;
    video.height = 720;
    video.rateNumerator = 25;
    video.rateDenominator = 1;
    video.frames = 250;
    video.largestKeyframeGap = 250;
    video.kbps = 1000.0;
    facts.video = video;
    MediaFacts::Audio audio;
    audio.codec = "aac";
    audio.profile = "Main";
    audio.sampleRate = 48000;
    audio.channels = 1;
    audio.kbps = 128.0;
    facts.audio = audio;
    return facts;
}

// The pointer leads into the report's own rows, so the report must outlive it. A null result means
// the report has no such row, which some tests expect.
const EncodeRow* RowOf(const EncodeReport& report, EncodeFact fact) {
    for (const EncodeRow& row : report.rows) {
        if (row.fact == fact) {
            return &row;
        }
    }
    return nullptr;
}

TEST(EncodeReportTest, ADefaultProfileOnThePatternAsksWhatTheCommandSays) {
    const EncodeReport report = CompareEncode(TestEncodeRequest{}, std::nullopt, GoodOutput());
    struct Expected {
        EncodeFact fact;
        EncodeRow::Asked asked;
        const char* askedValue;
        const char* got;
    };
    using A = EncodeRow::Asked;
    // The order matters too, as rows are compared by index. A row that asks nothing has an empty
    // asked value but still shows what was found. The container shows one name picked from
    // ffprobe's list, and 1280x720 with square pixels gives the display aspect 16:9.
    const Expected expected[] = {
        {EncodeFact::Container, A::Value, "mp4", "mp4"},
        {EncodeFact::VideoCodec, A::Value, "h264", "h264"},
        {EncodeFact::H264Profile, A::Nothing, "", "High"},
        {EncodeFact::PixelFormat, A::Value, "yuv420p", "yuv420p"},
        {EncodeFact::BitDepth, A::Value, "8 bit", "8 bit"},
        {EncodeFact::Chroma, A::Value, "4:2:0", "4:2:0"},
        {EncodeFact::Size, A::FromInput, "1280x720", "1280x720"},
        {EncodeFact::DisplayAspect, A::Nothing, "", "16:9"},
        {EncodeFact::SampleAspect, A::FromInput, "1:1", "1:1"},
        {EncodeFact::FrameRate, A::FromInput, "25/1", "25/1"},
        {EncodeFact::FrameCount, A::Value, "250", "250"},
        {EncodeFact::KeyframeGap, A::Value, "\u2264 250", "250"},
        {EncodeFact::VideoBitrate, A::Value, "1000 kbit/s", "1000 kbit/s"},
        {EncodeFact::AudioCodec, A::Value, "aac", "aac"},
        {EncodeFact::AacProfile, A::Value, "Main", "Main"},
        {EncodeFact::AudioBitrate, A::Value, "128 kbit/s", "128 kbit/s"},
        {EncodeFact::SampleRate, A::FromInput, "48000 Hz", "48000 Hz"},
        {EncodeFact::Channels, A::FromInput, "1", "1"},
        {EncodeFact::FileSize, A::Nothing, "", "1400000 B (1.4 MB)"},
    };
    // Has to stop the test on a mismatch, because the loop indexes the expected table by the
    // report's row count.
    ASSERT_EQ(report.rows.size(), std::size(expected));
    for (std::size_t i = 0; i < report.rows.size(); ++i) {
        const EncodeRow& row = report.rows[i];
        EXPECT_EQ(row.fact, expected[i].fact) << i;
        EXPECT_EQ(row.asked, expected[i].asked) << i;
        EXPECT_EQ(row.askedValue, expected[i].askedValue) << i;
        EXPECT_EQ(row.got, expected[i].got) << i;
        EXPECT_FALSE(row.miss) << i;
    }
    EXPECT_TRUE(report.AllGot());
    EXPECT_TRUE(report.notes.empty());
}

TEST(EncodeReportTest, MissedRowsSayByHowMuch) {
    using U = EncodeRow::Unit;
    struct Case {
        const char* what;
        std::function<void(TestEncodeRequest&, MediaFacts&)> change;
        EncodeFact fact;
        std::optional<U> unit; // nothing: the row got what it asked
        double amount;
    };
    // The amount is what was got minus what was asked, so its sign tells the direction. Bitrates
    // are measured in percent of the asked value: 800 against 1000 is -20, 160 against 128 is +25,
    // and 1140 is 14 % over and still accepted. Frame counts are measured in frames: 247 against
    // 250 is -3, while a single missing frame is accepted. Values that can only be equal or
    // different, such as a size or a profile name, miss with Unit::None and amount 0.
    const Case cases[] = {
        {"bitrate 20 % low", [](auto&, MediaFacts& f) { f.video->kbps = 800.0; },
         EncodeFact::VideoBitrate, U::Percent, -20.0},
        {"bitrate within 15 %", [](auto&, MediaFacts& f) { f.video->kbps = 1140.0; },
         EncodeFact::VideoBitrate, std::nullopt, 0},
        {"no video bytes", [](auto&, MediaFacts& f) { f.video->kbps.reset(); },
         EncodeFact::VideoBitrate, U::None, 0},
        {"audio 25 % high", [](auto&, MediaFacts& f) { f.audio->kbps = 160.0; },
         EncodeFact::AudioBitrate, U::Percent, 25.0},
        {"another size", [](auto&, MediaFacts& f) { f.video->width = 640; }, EncodeFact::Size,
         U::None, 0},
        {"another rate", [](auto&, MediaFacts& f) { f.video->rateNumerator = 30; },
         EncodeFact::FrameRate, U::PerSecond, 5.0},
        {"three frames short", [](auto&, MediaFacts& f) { f.video->frames = 247; },
         EncodeFact::FrameCount, U::Frames, -3.0},
        {"one frame short", [](auto&, MediaFacts& f) { f.video->frames = 249; },
         EncodeFact::FrameCount, std::nullopt, 0},
        {"gap over the maximum", [](auto&, MediaFacts& f) { f.video->largestKeyframeGap = 260; },
         EncodeFact::KeyframeGap, U::Frames, 10.0},
        {"another AAC profile", [](auto&, MediaFacts& f) { f.audio->profile = "LC"; },
         EncodeFact::AacProfile, U::None, 0},
        {"no audio", [](auto&, MediaFacts& f) { f.audio.reset(); }, EncodeFact::AudioCodec, U::None,
         0},
        {"another container", [](auto&, MediaFacts& f) { f.formatName = "matroska,webm"; },
         EncodeFact::Container, U::None, 0},
        {"lower H264 profile than the ceiling",
         [](TestEncodeRequest& r, MediaFacts& f) {
             // The asked profile is an upper limit: Constrained Baseline lies below high, so the
             // row counts as got.
             r.profile.h264.bPreset = true;
             r.profile.h264.profile = 2; // high
             f.video->profile = "Constrained Baseline";
         },
         EncodeFact::H264Profile, std::nullopt, 0},
        {"higher H264 profile than the ceiling",
         [](TestEncodeRequest& r, MediaFacts& f) {
             // The same limit from the other side: High lies above main, and the miss has no
             // amount.
             r.profile.h264.bPreset = true;
             r.profile.h264.profile = 1; // main
             f.video->profile = "High";
         },
         EncodeFact::H264Profile, U::None, 0},
        {"pixel format of another profile",
         [](TestEncodeRequest& r, MediaFacts& f) {
             // The output's profile matches here, but its pixel format is still the 8-bit yuv420p
             // of GoodOutput(). The asked pixel format follows from the profile, so that row is
             // the one that misses.
             r.profile.h264.bPreset = true;
             r.profile.h264.profile = 3; // high10
             f.video->profile = "High 10";
         },
         EncodeFact::PixelFormat, U::None, 0},
        {"video where none was asked",
         [](TestEncodeRequest& r, MediaFacts&) { r.profile.common.enableVideo = false; },
         EncodeFact::VideoCodec, U::None, 0},
    };
    for (const Case& c : cases) {
        // Both are built anew for each case, so no change carries over to the next.
        TestEncodeRequest request;
        MediaFacts output = GoodOutput();
        c.change(request, output);
        const EncodeReport report = CompareEncode(request, std::nullopt, output);
        const EncodeRow* row = RowOf(report, c.fact);
        ASSERT_NE(row, nullptr) << c.what;
        // Stops the test on a mismatch, because miss is read below whenever a unit is expected.
        ASSERT_EQ(row->miss.has_value(), c.unit.has_value()) << c.what;
        // Covers the rows the case does not name: where no miss is expected, the change must not
        // upset another row either.
        EXPECT_EQ(report.AllGot(), !c.unit) << c.what;
        if (c.unit) {
            EXPECT_EQ(row->miss->unit, *c.unit) << c.what;
            // Percentages come from a division, so they are compared with a small tolerance.
            EXPECT_NEAR(row->miss->amount, c.amount, 1e-9) << c.what;
        }
    }
}

TEST(EncodeReportTest, SameAsInputMeansTheInputsValuesAndFixedValuesAreTheProfiles) {
    // Size, rate, length and sound all differ from GoodOutput(), so an asked value taken from the
    // output by mistake would show. The rows do miss here; only what they ask is checked.
    MediaFacts input;
    input.seconds = 2.5;
    MediaFacts::Video picture;
    picture.width = 640;
    picture.height = 480;
    picture.rateNumerator = 30000;
    picture.rateDenominator = 1001;
    input.video = picture;
    MediaFacts::Audio sound;
    sound.sampleRate = 44100;
    sound.channels = 2;
    input.audio = sound;

    TestEncodeRequest request;
    request.inputFile = "clip.mov";
    const EncodeReport followed = CompareEncode(request, input, GoodOutput());
    EXPECT_EQ(RowOf(followed, EncodeFact::Size)->askedValue, "640x480");
    EXPECT_EQ(RowOf(followed, EncodeFact::Size)->asked, EncodeRow::Asked::FromInput);
    EXPECT_EQ(RowOf(followed, EncodeFact::FrameRate)->askedValue, "30000/1001");
    // 2.5 × 30000/1001 is 74.9, rounded to 75. The length is the input's 2.5 s, not the output's
    // 10 s.
    EXPECT_EQ(RowOf(followed, EncodeFact::FrameCount)->askedValue, "75"); // 2.5 s of 29.97
    EXPECT_EQ(RowOf(followed, EncodeFact::SampleRate)->askedValue, "44100 Hz");
    EXPECT_EQ(RowOf(followed, EncodeFact::Channels)->askedValue, "2");

    // With the two default flags off, the profile's own size and rate replace the input's, and the
    // size row reports Value instead of FromInput.
    request.profile.common.sizeDefault = false;
    request.profile.common.width = 640;
    request.profile.common.height = 360;
    request.profile.common.framerateDefault = false;
    request.profile.common.framerate = 12.5;
    const EncodeReport fixed = CompareEncode(request, input, GoodOutput());
    EXPECT_EQ(RowOf(fixed, EncodeFact::Size)->askedValue, "640x360");
    EXPECT_EQ(RowOf(fixed, EncodeFact::Size)->asked, EncodeRow::Asked::Value);
    // The profile's decimal rate is shown as a fraction in lowest terms.
    EXPECT_EQ(RowOf(fixed, EncodeFact::FrameRate)->askedValue, "25/2");
    // 2.5 × 12.5 is 31.25, rounded to 31.
    EXPECT_EQ(RowOf(fixed, EncodeFact::FrameCount)->askedValue, "31"); // 2.5 s of 12.5

    // An input without sound: the audio the profile asks for cannot be judged.
    input.audio.reset();
    MediaFacts silent = GoodOutput();
    silent.audio.reset();
    const EncodeReport noSound = CompareEncode(request, input, silent);
    // The codec row stays to say why there is no sound, and the other audio rows are left out. It
    // does not miss, unlike the "no audio" case above, where the pattern does have sound.
    EXPECT_EQ(RowOf(noSound, EncodeFact::AudioCodec)->asked, EncodeRow::Asked::InputHasNone);
    EXPECT_EQ(RowOf(noSound, EncodeFact::AudioBitrate), nullptr);
    EXPECT_EQ(RowOf(noSound, EncodeFact::SampleRate), nullptr);
    EXPECT_FALSE(RowOf(noSound, EncodeFact::AudioCodec)->miss);
}

TEST(EncodeReportTest, RowsFollowWhatTheProfileLeavesOut) {
    // Audio alone in ADTS: no video rows beyond the codec's, the container is the muxer's.
    TestEncodeRequest adts;
    adts.profile.common.enableVideo = false;
    adts.profile.aac.outputType = 1;
    MediaFacts audioOnly = GoodOutput();
    // ffprobe names this format "aac", but the row must show "adts" on both sides for the two to
    // match.
    audioOnly.formatName = "aac";
    audioOnly.video.reset();
    const EncodeReport report = CompareEncode(adts, std::nullopt, audioOnly);
    EXPECT_TRUE(report.AllGot());
    EXPECT_EQ(RowOf(report, EncodeFact::Container)->askedValue, "adts");
    EXPECT_EQ(RowOf(report, EncodeFact::Container)->got, "adts");
    // No video was asked and none was found, so the row stands without a miss. The reverse, video
    // that nobody asked for, is a miss in the test above.
    EXPECT_EQ(RowOf(report, EncodeFact::VideoCodec)->asked, EncodeRow::Asked::NoStream);
    EXPECT_EQ(RowOf(report, EncodeFact::Size), nullptr);
    EXPECT_EQ(RowOf(report, EncodeFact::KeyframeGap), nullptr);

    // Constant quantiser: the bitrate is shown, not judged.
    TestEncodeRequest cqp;
    cqp.profile.h264.rcMode = 0;
    MediaFacts output = GoodOutput();
    // Far outside the 15 % that a bitrate target would allow, so the row would miss if it were
    // judged.
    output.video->kbps = 4321.0;
    const EncodeReport quantised = CompareEncode(cqp, std::nullopt, output);
    EXPECT_TRUE(quantised.AllGot());
    EXPECT_EQ(RowOf(quantised, EncodeFact::VideoBitrate)->asked, EncodeRow::Asked::Nothing);
    EXPECT_EQ(RowOf(quantised, EncodeFact::VideoBitrate)->got, "4321 kbit/s");
}

TEST(EncodeReportTest, AContainerIsJudgedByTheNameFfprobeGivesIt) {
    // ffprobe says "matroska,webm" of both; each is judged by its own name in that list.
    struct Case {
        const char* asked;
        const char* probed;
        const char* got;
        bool missed;
    };
    // When the asked container is among the names ffprobe gives, it is also the one shown as got.
    // Otherwise one name is picked to show: "matroska,webm" becomes mkv when mp4 was asked, and
    // the mov list becomes mp4 when webm was asked.
    const Case cases[] = {
        {"webm", "matroska,webm", "webm", false},
        {"mkv", "matroska,webm", "mkv", false},
        {"mp4", "matroska,webm", "mkv", true},
        {"webm", "mov,mp4,m4a,3gp,3g2,mj2", "mp4", true},
        {"ts", "mpegts", "ts", false},
        {"mp4", "wav", "wav", true},
    };
    for (const Case& c : cases) {
        const TestEncodeRequest request;
        // Takes the ask derived from the request and replaces just the format, so containers can
        // be tried without finding a profile that leads to each of them.
        ExportAsk asked = test_encode_command::OutputAsk(request);
        asked.format = c.asked;
        MediaFacts output = GoodOutput();
        output.formatName = c.probed;
        const EncodeReport report = CompareEncode(asked, request, std::nullopt, output);
        const EncodeRow* row = RowOf(report, EncodeFact::Container);
        ASSERT_NE(row, nullptr) << c.asked;
        EXPECT_EQ(row->askedValue, c.asked);
        EXPECT_EQ(row->got, c.got) << c.asked << " " << c.probed;
        EXPECT_EQ(row->miss.has_value(), c.missed) << c.asked << " " << c.probed;
    }
}

// What the rows alone cannot say comes as a note, and what the export could not ask is
// not judged, whatever the output holds.
TEST(EncodeReportTest, NotesSayWhatTheRowsCannot) {
    using K = EncodeNote::Kind;
    // The change gets the request, the input and the output, in that order. The two fact lists
    // must follow the report's row order, since they are compared as whole vectors.
    struct Case {
        const char* what;
        std::function<void(TestEncodeRequest&, MediaFacts&, MediaFacts&)> change;
        std::vector<EncodeNote> notes;
        std::vector<EncodeFact> unjudged;
        std::vector<EncodeFact> missed;
    };
    const auto fixedSize = [](TestEncodeRequest& r) {
        r.profile.common.sizeDefault = false;
        r.profile.common.width = 1280;
        r.profile.common.height = 720;
    };
    const Case cases[] = {
        {"a vertical input through a fixed landscape size",
         [&](TestEncodeRequest& r, MediaFacts& in, MediaFacts&) {
             // 720x1280 is 9:16 and the fixed 1280x720 is 16:9. The size itself is met, so the
             // fault appears in the display aspect row and in a note that names both shapes.
             fixedSize(r);
             in.video->width = 720;
             in.video->height = 1280;
         },
         {{K::Stretched, "9:16", "16:9"}},
         {},
         {EncodeFact::DisplayAspect}},
        {"an anamorphic output keeps the shape but not square pixels",
         [&](TestEncodeRequest& r, MediaFacts& in, MediaFacts& out) {
             fixedSize(r);
             in.video->width = 720;
             in.video->height = 1280;
             // 1280 × 81 against 720 × 256 is 103680 to 184320, which is 9:16 again. The picture
             // keeps the input's shape, so there is no note, but the pixels are not square and the
             // sample aspect row misses.
             out.video->sampleAspectWidth = 81;
             out.video->sampleAspectHeight = 256;
         },
         {},
         {},
         {EncodeFact::SampleAspect}},
        {"a larger input of the same shape",
         [&](TestEncodeRequest& r, MediaFacts& in, MediaFacts&) {
             // 1920x1080 is 16:9 like the fixed size, so scaling it down is neither a stretch nor
             // a miss.
             fixedSize(r);
             in.video->width = 1920;
             in.video->height = 1080;
         },
         {},
         {},
         {}},
        {"a 10-bit output where 8 bits were asked",
         [](TestEncodeRequest&, MediaFacts&, MediaFacts& out) {
             // One change, two misses: the bit depth is judged in a row of its own beside the
             // pixel format.
             out.video->pixelFormat = "yuv420p10le";
         },
         {},
         {},
         {EncodeFact::PixelFormat, EncodeFact::BitDepth}},
        {"a variable-rate input",
         [](TestEncodeRequest&, MediaFacts& in, MediaFacts&) {
             // The average of about 23.2 frames a second differs from the nominal 25, which gives
             // a note. No row misses, although 10 s at the average rate would be about 232 frames
             // and the output has 250.
             in.video->averageRateNumerator = 139;
             in.video->averageRateDenominator = 6;
         },
         {{K::VariableRateInput, "25/1", "139/6"}},
         {},
         {}},
        {"a video codec without an encoder, at a fixed size",
         [&](TestEncodeRequest& r, MediaFacts&, MediaFacts&) {
             // Sets the flag that fixes the size; the next two lines replace its numbers. The
             // output is neither H265 nor 320x240, yet both rows are left unjudged, and the 4:3
             // shape brings no stretch note beside the one about the codec.
             fixedSize(r);
             r.profile.common.width = 320;
             r.profile.common.height = 240;
             r.profile.common.videoEncoder = "H265";
         },
         {{K::VideoNotMapped, "H265", ""}},
         {EncodeFact::VideoCodec, EncodeFact::Size},
         {}},
    };
    for (const Case& c : cases) {
        TestEncodeRequest request;
        request.inputFile = "clip.mov";
        // Input and output start out equal, so any difference comes from the case's own change.
        MediaFacts input = GoodOutput();
        MediaFacts output = GoodOutput();
        c.change(request, input, output);
        const EncodeReport report = CompareEncode(request, input, output);
        ASSERT_EQ(report.notes.size(), c.notes.size()) << c.what;
        for (std::size_t i = 0; i < c.notes.size(); ++i) {
            EXPECT_EQ(report.notes[i].kind, c.notes[i].kind) << c.what;
            EXPECT_EQ(report.notes[i].from, c.notes[i].from) << c.what;
            EXPECT_EQ(report.notes[i].to, c.notes[i].to) << c.what;
        }
        std::vector<EncodeFact> unjudged;
        std::vector<EncodeFact> missed;
        for (const EncodeRow& row : report.rows) {
            // A row the export could not ask for must not carry a miss, whatever the output holds.
            if (IsNotMapped(row)) {
                unjudged.push_back(row.fact);
                EXPECT_FALSE(row.miss) << c.what;
            }
            if (row.miss) {
                missed.push_back(row.fact);
            }
        }
        EXPECT_EQ(unjudged, c.unjudged) << c.what;
        EXPECT_EQ(missed, c.missed) << c.what;
        // Unjudged rows also keep AllGot() false: not being able to ask is not the same as having
        // got it.
        EXPECT_EQ(report.AllGot(), c.unjudged.empty() && c.missed.empty()) << c.what;
    }
    // The fixed size is shown as the profile's, not as the input's.
    TestEncodeRequest h265;
    // Uses the built-in pattern this time. The rows are not judged, but they still have to show
    // what the profile says.
    h265.profile.common.videoEncoder = "H265";
    h265.profile.common.sizeDefault = false;
    h265.profile.common.width = 320;
    h265.profile.common.height = 240;
    const EncodeReport report = CompareEncode(h265, std::nullopt, GoodOutput());
    EXPECT_EQ(RowOf(report, EncodeFact::Size)->askedValue, "320x240");
    EXPECT_EQ(RowOf(report, EncodeFact::VideoCodec)->askedValue, "H265");
}

} // namespace
