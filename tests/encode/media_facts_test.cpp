/*
 * JSON in ffprobe's form, read from a fixture or put together in place, goes through
 * ReadMediaFacts, and the resulting streams, keyframe gaps and bitrates are checked. Another test
 * pins what yields no facts at all and what merely leaves a field empty. The last one checks the
 * command words that ProbeWords gives for asking ffprobe.
 */
#include "encode/media_facts.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

// ffprobe's answers reduced to what a test encode compares.
namespace {

// A file that cannot be opened gives an empty string and no error here. ReadMediaFacts answers
// that with nothing, so a missing fixture shows up as the failed ASSERT_TRUE on the facts.
std::string ReadFixture(const char* name) {
    std::ifstream file(std::string(CALVARO_ENCODE_DATA) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(MediaFactsTest, AnEncodedClipGivesStreamsCountsGapsAndBitrates) {
    // 1 s of 320x240 at 10 fps, keyframes every 4 frames, 8 kHz AAC at 32 kbit/s.
    const std::optional<MediaFacts> facts =
        ReadMediaFacts(ReadFixture("probe_320x240_10fps_gop4.json"));
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->formatName, "mov,mp4,m4a,3gp,3g2,mj2");
    EXPECT_EQ(facts->fileBytes, 35328);
    EXPECT_DOUBLE_EQ(*facts->seconds, 1.0);
    ASSERT_TRUE(facts->video);
    const MediaFacts::Video& video = *facts->video;
    EXPECT_EQ(video.codec, "h264");
    EXPECT_EQ(video.profile, "High");
    EXPECT_EQ(video.pixelFormat, "yuv420p");
    EXPECT_EQ(video.width, 320);
    EXPECT_EQ(video.height, 240);
    EXPECT_EQ(video.rateNumerator, 10);
    EXPECT_EQ(video.rateDenominator, 1);
    EXPECT_EQ(video.frames, 10);
    EXPECT_EQ(video.largestKeyframeGap, 4); // keyframes at 0, 4 and 8
    EXPECT_EQ(video.bytes, 30100);
    // A kilobit is 1000 bits: 30100 * 8 is 240800 bits in one second.
    EXPECT_NEAR(*video.kbps, 240.8, 1e-9); // 30100 bytes over 10 frames at 10 fps
    ASSERT_TRUE(facts->audio);
    const MediaFacts::Audio& audio = *facts->audio;
    EXPECT_EQ(audio.codec, "aac");
    EXPECT_EQ(audio.profile, "LC");
    EXPECT_EQ(audio.sampleRate, 8000);
    EXPECT_EQ(audio.channels, 1);
    EXPECT_EQ(audio.bytes, 3629);
    // 3629 * 8 is 29032 bits, and over 1.128 s that is 25.73759 kbit/s; the file's 1.0 s would
    // give 29.032. The expected value is rounded to four places, hence the wider tolerance.
    EXPECT_NEAR(*audio.kbps, 25.7376, 1e-4); // 3629 bytes over the packets' 1.128 s
}

TEST(MediaFactsTest, KeyframeGapsCountTheRunsBetweenKeyframesAndTheRunAfterTheLast) {
    struct Case {
        const char* flags; // one letter a packet: K keyframe, - other
        std::int64_t gap;
    };
    // A run goes from one keyframe up to the next, or to the end. In the first case keyframes
    // stand at 0, 3 and 9 of 11 packets, giving runs of 3, 6 and 2, so 6 wins. With a single
    // keyframe the run to the end is the whole answer: 8 in the third case, and 1 for a lone K.
    const Case cases[] = {
        {"K--K-----K-", 6}, {"K--K--", 3}, {"K-------", 8}, {"--K--", 3}, {"K", 1},
    };
    for (const Case& c : cases) {
        std::string json = R"({"format": {"format_name": "mpegts", "size": "10"},
            "streams": [{"index": 0, "codec_type": "video", "r_frame_rate": "25/1"}],
            "packets": [)";
        for (const char* flag = c.flags; *flag != '\0'; ++flag) {
            // The pointer equals c.flags only at the first packet, which is the one that takes no
            // comma before it.
            json += std::string(flag == c.flags ? "" : ",") + R"({"stream_index": 0, "flags": ")" +
                    (*flag == 'K' ? "K__" : "___") + R"(", "size": "5"})";
        }
        json += "]}";
        const std::optional<MediaFacts> facts = ReadMediaFacts(json);
        ASSERT_TRUE(facts && facts->video) << c.flags;
        EXPECT_EQ(facts->video->largestKeyframeGap, c.gap) << c.flags;
    }
}

TEST(MediaFactsTest, WhatIsNotAnAnswerGivesNothingAndWhatIsMissingStaysUnknown) {
    // Valid JSON is not enough: without an object under "format" there is no answer, even when
    // "streams" is present.
    for (const char* json : {"", "not json", "[]", R"({"streams": []})", R"({"format": 1})"}) {
        EXPECT_FALSE(ReadMediaFacts(json)) << json;
    }
    // ffprobe writes "N/A" where it knows no number.
    const std::optional<MediaFacts> facts =
        ReadMediaFacts(R"({"format": {"format_name": "flv", "duration": "N/A"},
        "streams": [{"index": 3, "codec_type": "audio", "codec_name": "mp3", "profile": "unknown",
                     "sample_rate": "44100", "channels": 2},
                    {"index": 4, "codec_type": "video", "codec_name": "h264",
                     "r_frame_rate": "0/0", "avg_frame_rate": "30000/1001"}]})");
    // A format with a name but neither size nor usable duration still counts as an answer.
    ASSERT_TRUE(facts);
    EXPECT_FALSE(facts->seconds);
    ASSERT_TRUE(facts->audio);
    // The word "unknown" is turned into an empty text, so it cannot be taken for a profile's name.
    EXPECT_EQ(facts->audio->profile, "");
    EXPECT_EQ(facts->audio->sampleRate, 44100);
    EXPECT_FALSE(facts->audio->kbps); // no packets, no duration
    ASSERT_TRUE(facts->video);
    EXPECT_EQ(facts->video->rateNumerator, 30000); // the average rate when r_frame_rate is 0/0
    EXPECT_EQ(facts->video->rateDenominator, 1001);
    // Without packets the count is a plain 0, while the bitrate is left empty and not set to 0.
    EXPECT_EQ(facts->video->frames, 0);
    EXPECT_FALSE(facts->video->kbps);
}

TEST(MediaFactsTest, TheFileGoesWithTheFileProtocol) {
    // The name starts like an option and also holds a protocol prefix and a space. Put after
    // "file:" as one word, it can be read only as a path.
    const std::vector<std::string> words = ProbeWords("-x concat:a|b.mp4", true);
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(words.front(), "ffprobe");
    EXPECT_EQ(words.back(), "file:-x concat:a|b.mp4");
    EXPECT_NE(words[words.size() - 2].find(":packet=stream_index,flags,size,duration_time"),
              std::string::npos);
    // The entries to show are the word before the file; the packet part is there only when the
    // second argument is true.
    EXPECT_EQ(ProbeWords("a.mp4", false)[words.size() - 2].find("packet"), std::string::npos);
}

} // namespace
