/*
 * Feeds progress text to the reader and checks the snapshot that Latest() gives. Feed returns true
 * when the piece completes a block, that is, when its progress= line has ended, and until then the
 * snapshot stays as it was. The constructor takes the media length in seconds, against which
 * out_time_us is measured.
 */
#include "encode/encode_progress.h"

#include <gtest/gtest.h>
#include <string>

// FFmpeg's -progress blocks, read in whatever pieces the pipe gives.
namespace {

const std::string kFirstBlock =
    "frame=25\nfps=0.00\nout_time_us=1000000\nout_time=00:00:01.000000\n"
    "speed=2.5x\nprogress=continue\n";
const std::string kLastBlock = "frame=100\nout_time_us=4000000\nspeed=4x\nprogress=end\n";

TEST(EncodeProgressTest, BlocksGiveFractionFramesSpeedAndTimeLeft) {
    CEncodeProgressReader reader(4.0);
    EXPECT_TRUE(reader.Feed(kFirstBlock));
    const EncodeProgress& first = reader.Latest();
    // 1000000 us is 1 s of the 4 s length.
    EXPECT_DOUBLE_EQ(first.fraction, 0.25);
    EXPECT_EQ(first.frames, 25);
    ASSERT_TRUE(first.speed);
    EXPECT_DOUBLE_EQ(*first.speed, 2.5);
    ASSERT_TRUE(first.secondsLeft);
    EXPECT_DOUBLE_EQ(*first.secondsLeft, 1.2); // 3 s of media at 2.5x
    EXPECT_FALSE(first.ended);

    EXPECT_TRUE(reader.Feed(kLastBlock));
    EXPECT_DOUBLE_EQ(reader.Latest().fraction, 1.0);
    EXPECT_EQ(reader.Latest().frames, 100);
    EXPECT_TRUE(reader.Latest().ended);
    EXPECT_DOUBLE_EQ(*reader.Latest().secondsLeft, 0.0);
}

TEST(EncodeProgressTest, PiecesOfAnySizeMakeTheSameProgress) {
    const std::string all = kFirstBlock + kLastBlock;
    // The first block is 92 bytes long, so the second 64-byte piece holds its end and the start of
    // the next block; what follows the end must be kept.
    for (std::size_t piece : {1U, 2U, 7U, 64U}) {
        CEncodeProgressReader reader(4.0);
        int changes = 0;
        for (std::size_t at = 0; at < all.size(); at += piece) {
            changes += reader.Feed(std::string_view(all).substr(at, piece)) ? 1 : 0;
        }
        EXPECT_EQ(changes, 2) << piece;
        EXPECT_EQ(reader.Latest().frames, 100) << piece;
        EXPECT_TRUE(reader.Latest().ended) << piece;
    }
}

TEST(EncodeProgressTest, UnknownValuesKeepWhatIsKnownAndNothingIsShownBeforeABlockEnds) {
    CEncodeProgressReader reader(10.0);
    // The first blocks of an encode say N/A; a block not yet ended changes nothing.
    EXPECT_FALSE(reader.Feed("frame=0\nout_time_us=N/A\nspeed=N/A\n"));
    EXPECT_EQ(reader.Latest().frames, 0);
    // The line may also end in \r\n.
    EXPECT_TRUE(reader.Feed("progress=continue\r\n"));
    EXPECT_DOUBLE_EQ(reader.Latest().fraction, 0.0);
    EXPECT_FALSE(reader.Latest().speed);
    EXPECT_FALSE(reader.Latest().secondsLeft);
    // Past the length (the last frame's end) the fraction stays at one.
    EXPECT_TRUE(reader.Feed("out_time_us=12000000\nspeed=   0x\nprogress=continue\n"));
    // 12 s of 10 s would be 1.2 without the cap.
    EXPECT_DOUBLE_EQ(reader.Latest().fraction, 1.0);
    // A speed of zero counts as unknown, as no time left can be worked out from it.
    EXPECT_FALSE(reader.Latest().speed);
}

} // namespace
