/*
 * Checks the exact FFmpeg argument list built from a request, without running FFmpeg. One test
 * compares the whole list for the generated pattern and tone, the other compares slices of the
 * list for a media file with audio off. The order matters as much as the words, because FFmpeg
 * applies options to the input or output that follows them.
 */
#include "encode/test_encode_command.h"

#include <gtest/gtest.h>

// The command a test encode runs: the view's options between our input and output.
namespace {

TEST(TestEncodeCommandTest, ThePatternAndToneAreMadeForTheLengthAsked) {
    // The 2 seconds must show up three times: in the duration of both lavfi sources and in the
    // output's -t.
    TestEncodeRequest request;
    request.seconds = 2;
    request.container = 1; // mkv
    const std::vector<std::string> expected{"ffmpeg",
                                            "-hide_banner",
                                            "-nostdin",
                                            "-nostats",
                                            "-loglevel",
                                            "error",
                                            "-progress",
                                            "pipe:1",
                                            "-n",
                                            "-f",
                                            "lavfi",
                                            "-i",
                                            "testsrc2=size=1280x720:rate=25:duration=2",
                                            "-f",
                                            "lavfi",
                                            "-i",
                                            "sine=frequency=440:sample_rate=48000:duration=2",
                                            "-t",
                                            "2",
                                            "-c:v",
                                            "libx264",
                                            "-b:v",
                                            "1000k",
                                            "-g",
                                            "250",
                                            "-pix_fmt",
                                            "yuv420p",
                                            "-c:a",
                                            "aac",
                                            "-profile:a",
                                            "aac_main",
                                            "-b:a",
                                            "128000",
                                            "file:/tmp/x/output.mkv"};
    EXPECT_EQ(test_encode_command::Words(request, "/tmp/x/output.mkv"), expected);
    EXPECT_EQ(test_encode_command::OutputExtension(request), "mkv");
}

TEST(TestEncodeCommandTest, AMediaFileIsReadForTheLengthAndNeverAsAnotherProtocol) {
    TestEncodeRequest request;
    // The name starts with a dash and holds "concat:", so unprefixed it could be taken for an
    // option or a protocol. Behind "file:" it is just a path.
    request.inputFile = "-i concat:a.mov|b.mov";
    request.profile.common.enableAudio = false;
    const std::vector<std::string> words = test_encode_command::Words(request, "/t/output.mp4");
    const std::vector<std::string> input{"-i", "file:-i concat:a.mov|b.mov", "-t", "10"};
    // The nine words from "ffmpeg" to "-n" come first, so index 9 is where the input begins. No
    // length was set, so 10 is the request's default.
    EXPECT_EQ(std::vector<std::string>(words.begin() + 9, words.begin() + 13), input);
    const std::vector<std::string> end{"-an", "-movflags", "+faststart", "file:/t/output.mp4"};
    EXPECT_EQ(std::vector<std::string>(words.end() - 4, words.end()), end);
}

} // namespace
