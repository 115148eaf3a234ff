/*
 * Checks how a profile's settings become FFmpeg option words, the warnings about settings left
 * out, and a typed record of what was asked. Apart from the frame-rate table, the tests start from
 * a default ProfileSettings, change a few fields and pass it to ffmpeg_args::ForProfile, whose
 * Options holds args, warnings and asked. One table compares the joined words and the warning
 * texts. Later tests compare asked with args, then look the encoder, container and format names up
 * in the encoder_names tables.
 */
#include "export/encoder_names.h"
#include "export/ffmpeg_args.h"
#include "export/ffmpeg_command.h"
#include "export/shell_quote.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// One row of the mapping table: change edits a default profile, and line and warnings are the
// complete result expected. Both are compared whole and in order, so an extra word or warning
// fails the row as surely as a missing one.
struct MappingCase {
    std::string what;
    std::function<void(ProfileSettings&)> change;
    std::string line;
    std::vector<std::string> warnings;
};

// What an untouched ProfileSettings gives, so this must follow its defaults. The units differ:
// h264.bitrate counts kbit/s, so 1000 becomes 1000k, while aac.bitrate counts bit/s and 128000 is
// written as it is.
constexpr const char* kDefaultVideo = "-c:v libx264 -b:v 1000k -g 250 -pix_fmt yuv420p";
constexpr const char* kDefaultAudio = "-c:a aac -profile:a aac_main -b:a 128000";

std::string Line(const std::string& video, const std::string& audio) {
    return video + " " + audio;
}

// Turns the preset lists on and picks an entry from each. The numbers are list indexes of one type
// in the order preset, profile, tune, so swapped arguments would still compile; 9, 1, 7 means
// placebo, main, zerolatency.
void Presets(ProfileSettings& p, std::uint8_t preset, std::uint8_t profile, std::uint8_t tune) {
    p.h264.bPreset = true;
    p.h264.preset = preset;
    p.h264.profile = profile;
    p.h264.tune = tune;
}

// Fields a row does not mention keep their defaults, which is why a row about audio still expects
// the default video words.
TEST(FfmpegArgsTest, MapsEachSettingToItsOption) {
    const MappingCase cases[] = {
        {"defaults", [](ProfileSettings&) {}, Line(kDefaultVideo, kDefaultAudio), {}},
        {"CBR",
         [](ProfileSettings& p) {
             // rcMode 4 holds the rate constant by setting -minrate, -maxrate and -bufsize to the
             // target itself, so 2500 appears four times.
             p.h264.rcMode = 4;
             p.h264.bitrate = 2500;
         },
         Line("-c:v libx264 -b:v 2500k -minrate 2500k -maxrate 2500k -bufsize 2500k "
              "-x264-params nal-hrd=cbr -g 250 -pix_fmt yuv420p",
              kDefaultAudio),
         {}},
        {"CQP",
         [](ProfileSettings& p) {
             // In rcMode 0 the quantizer replaces the bitrate: the profile still holds its default
             // 1000, but no -b:v may appear beside -qp.
             p.h264.rcMode = 0;
             p.h264.qpConstant = 30;
         },
         Line("-c:v libx264 -qp 30 -g 250 -pix_fmt yuv420p", kDefaultAudio),
         {}},
        {"keyframe interval",
         [](ProfileSettings& p) { p.h264.maxKeyInt = 0; },
         Line("-c:v libx264 -b:v 1000k -g 0 -pix_fmt yuv420p", kDefaultAudio),
         {}},
        {"presets off ignores the lists",
         [](ProfileSettings& p) { p.h264.preset = 200; },
         Line(kDefaultVideo, kDefaultAudio),
         {}},
        {"presets on with the defaults: none and none are left out",
         [](ProfileSettings& p) { Presets(p, 5, 4, 8); },
         Line("-c:v libx264 -b:v 1000k -g 250 -preset medium -pix_fmt yuv420p", kDefaultAudio),
         {}},
        {"baseline, ultrafast, film",
         [](ProfileSettings& p) { Presets(p, 0, 0, 0); },
         Line("-c:v libx264 -b:v 1000k -g 250 -preset ultrafast -profile:v baseline "
              "-pix_fmt yuv420p -tune film",
              kDefaultAudio),
         {}},
        {"main, placebo, zerolatency",
         [](ProfileSettings& p) { Presets(p, 9, 1, 7); },
         Line("-c:v libx264 -b:v 1000k -g 250 -preset placebo -profile:v main "
              "-pix_fmt yuv420p -tune zerolatency",
              kDefaultAudio),
         {}},
        {"high10, user define, stillimage",
         [](ProfileSettings& p) { Presets(p, 10, 3, 3); },
         Line("-c:v libx264 -b:v 1000k -g 250 -profile:v high10 -pix_fmt yuv420p10le "
              "-tune stillimage",
              kDefaultAudio),
         {}},
        {"lists out of range",
         [](ProfileSettings& p) { Presets(p, 11, 5, 255); },
         Line(kDefaultVideo, kDefaultAudio),
         {"h264.preset 11 is outside the list of 11; -preset left out",
          "h264.profile 5 is outside the list of 5; -profile:v left out",
          "h264.tune 255 is outside the list of 9; -tune left out"}},
        {"fixed size and frame rate",
         [](ProfileSettings& p) {
             // Size and rate apply once their Default flags are false. The aspect repeats the
             // numbers of -s, and 29.97 becomes 30000/1001 with a constant frame rate mode.
             p.common.sizeDefault = false;
             p.common.width = 1280;
             p.common.height = 720;
             p.common.framerateDefault = false;
             p.common.framerate = 29.97;
         },
         Line("-c:v libx264 -b:v 1000k -g 250 -pix_fmt yuv420p -s 1280x720 -aspect 1280:720 "
              "-r 30000/1001 -fps_mode cfr",
              kDefaultAudio),
         {}},
        {"size and frame rate following the input keep their values out",
         [](ProfileSettings& p) {
             // The Default flags stay true here, so these values must be ignored without a
             // warning.
             p.common.width = 1280;
             p.common.height = 720;
             p.common.framerate = 25.0;
         },
         Line(kDefaultVideo, kDefaultAudio),
         {}},
        {"AAC LC",
         [](ProfileSettings& p) { p.aac.objectType = 2; },
         Line(kDefaultVideo, "-c:a aac -profile:a aac_low -b:a 128000"),
         {}},
        {"AAC LTP needs experimental",
         [](ProfileSettings& p) {
             p.aac.objectType = 4;
             p.aac.bitrate = 64000;
         },
         Line(kDefaultVideo, "-c:a aac -profile:a aac_ltp -strict:a experimental -b:a 64000"),
         {}},
        {"MPEG-2 LC",
         [](ProfileSettings& p) {
             // mpegVersion 1 means MPEG-2. Of its object types in these rows, Low Complexity alone
             // has an FFmpeg profile; the option is written and a warning still tells how the
             // stream is marked.
             p.aac.mpegVersion = 1;
             p.aac.objectType = 2;
         },
         Line(kDefaultVideo, "-c:a aac -profile:a mpeg2_aac_low -b:a 128000"),
         {"MPEG-2 AAC LOW(Low Complexity): FFmpeg keeps to its tools but marks the stream as "
          "MPEG-4 AAC"}},
        {"AAC SSR",
         [](ProfileSettings& p) { p.aac.objectType = 3; },
         Line(kDefaultVideo, "-c:a aac -b:a 128000"),
         {"MPEG-4 AAC SSR(scaleable sampling rate) has no profile in FFmpeg's aac encoder; "
          "-profile:a left out"}},
        {"MPEG-2 Main",
         [](ProfileSettings& p) { p.aac.mpegVersion = 1; },
         Line(kDefaultVideo, "-c:a aac -b:a 128000"),
         {"MPEG-2 AAC MAIN has no profile in FFmpeg's aac encoder; -profile:a left out"}},
        {"MPEG-2 LTP",
         [](ProfileSettings& p) {
             p.aac.mpegVersion = 1;
             p.aac.objectType = 4;
         },
         Line(kDefaultVideo, "-c:a aac -b:a 128000"),
         {"MPEG-2 AAC LTP(Long Term Prediction) has no profile in FFmpeg's aac encoder; "
          "-profile:a left out"}},
        {"AAC values out of range",
         [](ProfileSettings& p) {
             // Without a known MPEG version even the valid default object type cannot be mapped,
             // so -profile:a goes. The output type is judged apart from it and adds its own
             // warning.
             p.aac.mpegVersion = 2;
             p.aac.outputType = 2;
         },
         Line(kDefaultVideo, "-c:a aac -b:a 128000"),
         {"aac.mpegVersion 2 is outside the list; -profile:a left out",
          "aac.outputType 2 is outside the list; the output format is left to the container"}},
        {"object type out of range",
         [](ProfileSettings& p) { p.aac.objectType = 0; },
         Line(kDefaultVideo, "-c:a aac -b:a 128000"),
         {"aac.objectType 0 is outside the list; -profile:a left out"}},
        {"ADTS, audio only",
         [](ProfileSettings& p) {
             // -f adts is expected because video is disabled. The next row keeps video on, where
             // the format is dropped with a warning but the AAC options stay.
             p.common.enableVideo = false;
             p.aac.objectType = 2;
             p.aac.outputType = 1;
         },
         "-vn -c:a aac -profile:a aac_low -b:a 128000 -f adts",
         {}},
        {"ADTS with video",
         [](ProfileSettings& p) {
             p.aac.objectType = 2;
             p.aac.outputType = 1;
         },
         Line(kDefaultVideo, "-c:a aac -profile:a aac_low -b:a 128000"),
         {"aac.outputType 1 (ADTS) needs an audio-only output; -f adts left out while video "
          "is enabled"}},
        {"MP3 ignores the AAC settings",
         [](ProfileSettings& p) {
             // The bitrate sits in the aac group but serves MP3 too. SSR and ADTS, which would
             // each warn for AAC with video on, must stay silent for this encoder.
             p.common.audioEncoder = "MP3";
             p.aac.objectType = 3;
             p.aac.outputType = 1;
             p.aac.bitrate = 192000;
         },
         Line(kDefaultVideo, "-c:a libmp3lame -b:a 192000"),
         {}},
        {"audio off",
         [](ProfileSettings& p) { p.common.enableAudio = false; },
         Line(kDefaultVideo, "-an"),
         {}},
        {"video off",
         [](ProfileSettings& p) { p.common.enableVideo = false; },
         Line("-vn", kDefaultAudio),
         {}},
        {"both off",
         [](ProfileSettings& p) {
             p.common.enableVideo = false;
             p.common.enableAudio = false;
         },
         "-vn -an",
         {}},
        {"unknown codecs",
         [](ProfileSettings& p) {
             // A codec name without an encoder leaves out its whole group, and no -vn or -an takes
             // its place, so the line is empty. The name may appear in the warning but not in the
             // options, where a shell could act on it.
             p.common.videoEncoder = "H265";
             p.common.audioEncoder = "$(reboot)";
         },
         "",
         {R"(common.videoEncoder "H265" has no FFmpeg encoder; video options left out)",
          R"x(common.audioEncoder "$(reboot)" has no FFmpeg encoder; audio options left out)x"}},
        {"unknown rate control",
         [](ProfileSettings& p) { p.h264.rcMode = 1; },
         Line("-c:v libx264 -g 250 -pix_fmt yuv420p", kDefaultAudio),
         {"h264.rcMode 1 is not a rate-control mode; rate control left to the encoder"}},
        {"values FFmpeg cannot take",
         [](ProfileSettings& p) {
             // Each bad value costs its own option and one warning, and the rest is still built.
             // The bad height drops -s and -aspect although the width 640 is usable, and a rate of
             // 0 drops -fps_mode along with -r.
             p.h264.bitrate = 0;
             p.h264.maxKeyInt = -1;
             p.common.sizeDefault = false;
             p.common.width = 640;
             p.common.height = -480;
             p.common.framerateDefault = false;
             p.common.framerate = 0.0;
             p.aac.bitrate = -128000;
         },
         "-c:v libx264 -pix_fmt yuv420p -c:a aac -profile:a aac_main",
         {"h264.bitrate 0 is not a bitrate; -b:v left out",
          "h264.maxKeyInt -1 is negative; -g left out",
          "common.height -480 is not a picture size; -s left out",
          "common.framerate 0 is not a frame rate; -r left out",
          "aac.bitrate -128000 is not a bitrate; -b:a left out"}},
    };
    // A fresh profile for each row keeps changes from carrying over, and EXPECT lets the loop go
    // on to the other rows after a failure.
    for (const MappingCase& c : cases) {
        ProfileSettings profile;
        c.change(profile);
        const ffmpeg_args::Options options = ffmpeg_args::ForProfile(profile);
        EXPECT_EQ(ShellJoin(options.args), c.line) << c.what;
        EXPECT_EQ(WarningTexts(options.warnings), c.warnings) << c.what;
    }
}

// Nothing a profile holds may reach the options: only table entries and numbers do.
struct RateCase {
    double rate;
    std::string text;
};

// Rounded NTSC decimals snap to the fraction they stand for: 24000/1001 is about 23.97602, so
// 23.976 becomes that fraction, while 23.975 is about 0.001 away and stays a decimal. A rate that
// no short decimal holds, such as 100.0 / 3.0, becomes a small fraction, and 1e300 must come out
// as text although it fits no integer type.
TEST(FfmpegArgsTest, FrameRateIsTheExactRateFfmpegReads) {
    const RateCase cases[] = {
        {25.0, "25"},
        {30.0, "30"},
        {23.976, "24000/1001"},
        {29.97, "30000/1001"},
        {59.94, "60000/1001"},
        {119.88, "120000/1001"},
        {14.985, "15000/1001"},
        {30000.0 / 1001.0, "30000/1001"},
        {24000.0 / 1001.0, "24000/1001"},
        {23.97, "23.97"},
        {23.975, "23.975"},
        {12.5, "12.5"},
        {24.5, "24.5"},
        {7.25, "7.25"},
        {100.0 / 3.0, "100/3"},
        {1.0 / 3.0, "1/3"},
        {0.1, "0.1"},
        {1e300, "1e+300"},
    };
    for (const RateCase& c : cases) {
        EXPECT_EQ(ffmpeg_args::FrameRate(c.rate), c.text) << c.rate;
    }
}

TEST(FfmpegArgsTest, ProfileTextNeverReachesTheOptions) {
    ProfileSettings profile;
    profile.common.name = "x; rm -rf ~";
    profile.common.description = "$(id) `id` 'q'";
    const ffmpeg_args::Options options = ffmpeg_args::ForProfile(profile);
    // Looks at the raw words before ShellJoin, because quoting could hide such characters. Even a
    // space counts, since no default option word contains one.
    for (const std::string& arg : options.args) {
        EXPECT_EQ(arg.find_first_of(" ;$`'"), std::string::npos) << arg;
    }
    EXPECT_EQ(ShellJoin(options.args), Line(kDefaultVideo, kDefaultAudio));
}

// The words that follow option in args; empty when it is not there.
std::string ValueOf(const std::vector<std::string>& args, std::string_view option) {
    // Takes the first match and just the one word after it. An option that ends the list gives
    // empty text too, so a missing option compares equal to an empty field in asked.
    const auto found = std::find(args.begin(), args.end(), option);
    return found == args.end() || found + 1 == args.end() ? std::string() : *(found + 1);
}

// What the typed record says is asked is what the words ask, for each kind of profile.
TEST(FfmpegArgsTest, TheAskedRecordSaysWhatTheWordsAsk) {
    // These profiles use known codecs and valid rate control, because the loop asserts that an
    // encoder and a rate control are present for an enabled stream.
    const std::function<void(ProfileSettings&)> changes[] = {
        [](ProfileSettings&) {},
        [](ProfileSettings& p) { Presets(p, 6, 3, 1); },
        [](ProfileSettings& p) { Presets(p, 1, 0, 8); },
        [](ProfileSettings& p) {
            p.common.sizeDefault = false;
            p.common.width = 320;
            p.common.height = 240;
            p.common.framerateDefault = false;
            p.common.framerate = 29.97;
        },
        [](ProfileSettings& p) {
            p.h264.rcMode = 0;
            p.h264.qpConstant = 23;
            p.h264.maxKeyInt = 12;
        },
        [](ProfileSettings& p) {
            p.h264.rcMode = 4;
            p.aac.objectType = 2;
            p.aac.bitrate = 96000;
        },
        [](ProfileSettings& p) { p.common.audioEncoder = "MP3"; },
        [](ProfileSettings& p) {
            // The one profile here that asks for a container format, so asked.format has to be
            // adts rather than empty.
            p.common.enableVideo = false;
            p.aac.outputType = 1;
        },
        [](ProfileSettings& p) { p.common.enableAudio = false; },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        ProfileSettings profile;
        changes[i](profile);
        const ffmpeg_args::Options options = ffmpeg_args::ForProfile(profile);
        const std::vector<std::string>& args = options.args;
        const ExportAsk& asked = options.asked;
        const auto has = [&](std::string_view word) {
            return std::find(args.begin(), args.end(), word) != args.end();
        };
        SCOPED_TRACE(ShellJoin(args));
        // ASSERT rather than EXPECT: if the record disagrees with -vn or -an, the comparisons
        // below mean nothing.
        ASSERT_EQ(asked.video.has_value(), !has("-vn")) << i;
        ASSERT_EQ(asked.audio.has_value(), !has("-an")) << i;
        EXPECT_EQ(asked.format, ValueOf(args, "-f"));
        if (asked.video) {
            const ExportAsk::Video& video = *asked.video;
            ASSERT_NE(video.encoder, nullptr);
            EXPECT_EQ(ValueOf(args, "-c:v"), video.encoder->ffmpeg);
            // A size that follows the input is an empty optional and gives empty text, as ValueOf
            // does when -s is absent.
            EXPECT_EQ(ValueOf(args, "-s"), video.size ? std::to_string(video.size->width) + "x" +
                                                            std::to_string(video.size->height)
                                                      : "");
            EXPECT_EQ(ValueOf(args, "-r"), video.rate);
            EXPECT_EQ(ValueOf(args, "-pix_fmt"), video.pixelFormat);
            EXPECT_EQ(ValueOf(args, "-profile:v"), video.h264Profile);
            EXPECT_EQ(ValueOf(args, "-g"),
                      video.keyInterval ? std::to_string(*video.keyInterval) : "");
            ASSERT_TRUE(video.rateControl);
            // The record keeps a bare number. A bitrate's word adds k, so 1000 is compared with
            // 1000k, while a quantizer such as 23 is compared as it is.
            const std::string value = std::to_string(video.rateControl->value);
            if (video.rateControl->kind == h264_tables::RateControl::ConstantQuantizer) {
                EXPECT_EQ(ValueOf(args, "-qp"), value);
                EXPECT_FALSE(has("-b:v"));
            } else {
                EXPECT_EQ(ValueOf(args, "-b:v"), value + "k");
            }
        }
        if (asked.audio) {
            ASSERT_NE(asked.audio->encoder, nullptr);
            EXPECT_EQ(ValueOf(args, "-c:a"), asked.audio->encoder->ffmpeg);
            EXPECT_EQ(ValueOf(args, "-profile:a"), asked.audio->aacProfile);
            EXPECT_EQ(ValueOf(args, "-b:a"),
                      asked.audio->bitrate ? std::to_string(*asked.audio->bitrate) : "");
        }
    }
}

// Each of codecs, set in field, gives an encoder the table knows (after option), with
// ffprobe's name for it, and the asked record points at that entry.
template <typename Entry, std::size_t N, typename AskedEncoder>
void ExpectEveryCodecKnown(const std::array<std::string_view, N>& codecs,
                           std::string CommonParams::*field, const std::array<Entry, N>& table,
                           std::string_view option, AskedEncoder askedEncoder) {
    for (const std::string_view codec : codecs) {
        ProfileSettings profile;
        profile.common.*field = codec;
        const ffmpeg_args::Options options = ffmpeg_args::ForProfile(profile);
        // Goes back from the option's word to a table entry by its ffmpeg name, so that entry's
        // codec must equal the name the profile started from.
        const Entry* known =
            encoder_names::Find(table, ValueOf(options.args, option), &Entry::ffmpeg);
        ASSERT_NE(known, nullptr) << codec;
        EXPECT_EQ(known->codec, codec);
        EXPECT_FALSE(known->probed.empty());
        // Compares addresses: the record must point into the table itself, not at a copy with
        // equal contents.
        EXPECT_EQ(askedEncoder(options.asked), known);
    }
}

// Every codec a profile can hold gets an encoder the report knows ffprobe's name for, and
// every container and muxer the export can choose is one the report can judge.
TEST(FfmpegArgsTest, EveryEncoderAndContainerTheExportNamesIsKnownToTheReport) {
    // The lambda dereferences asked.video unchecked. That relies on video being enabled by default
    // and on the helper's ASSERT having passed first.
    ExpectEveryCodecKnown(codec_names::kVideoCodecs, &CommonParams::videoEncoder,
                          encoder_names::kVideo, "-c:v",
                          [](const ExportAsk& asked) { return asked.video->encoder; });
    ExpectEveryCodecKnown(codec_names::kAudioCodecs, &CommonParams::audioEncoder,
                          encoder_names::kAudio, "-c:a",
                          [](const ExportAsk& asked) { return asked.audio->encoder; });
    // The export knows a container by its extension and the report by a format name, so the two
    // spellings have to agree.
    for (const ffmpeg_command::Container& container : ffmpeg_command::kContainers) {
        EXPECT_NE(encoder_names::Find(encoder_names::kFormats, container.extension,
                                      &encoder_names::Format::name),
                  nullptr)
            << container.extension;
    }
    // An empty entry sets no format, so there is nothing to look up.
    for (const std::string_view format : ffmpeg_args::kAacOutputFormats) {
        EXPECT_TRUE(format.empty() || encoder_names::Find(encoder_names::kFormats, format,
                                                          &encoder_names::Format::name) != nullptr)
            << format;
    }
}

} // namespace
