#include "../support/words_restored.h"
#include "encode/encode_failure_words.h"
#include "qstring_print.h"
#include "words/words.h"

#include <gtest/gtest.h>
#include <vector>

// Every failure of ours said in both languages: the window's Chinese and the command-line
// tool's English, with the tools' and the file layer's words quoted as they came.
namespace {

using C = EncodeFailureCode;

struct FailureCase {
    EncodeFailure failure;
    const char* chinese;
    const char* english;
};

const std::vector<FailureCase>& Cases() {
    static const std::vector<FailureCase> cases{
        {{C::ToolSaid, {"[in#0 @ 0x1] Error opening input: Invalid data"}},
         "[in#0 @ 0x1] Error opening input: Invalid data",
         "[in#0 @ 0x1] Error opening input: Invalid data"},
        // Cut where the tool named the input: joined by what the person calls it.
        {{C::ToolSaid, {"", ": Invalid data found when processing input\nError opening ", ""}},
         "输入文件: Invalid data found when processing input\nError opening 输入文件",
         "the input: Invalid data found when processing input\nError opening the input"},
        {{C::ToolNotStarted, {"ffprobe", "Permission denied"}},
         "无法启动 ffprobe：Permission denied",
         "cannot start ffprobe: Permission denied"},
        {{C::ToolExitCode, {"ffmpeg", "187"}},
         "ffmpeg 以退出码 187 结束",
         "ffmpeg ended with exit code 187"},
        {{C::ToolSignalled, {"ffmpeg"}}, "ffmpeg 被信号终止", "ffmpeg was stopped by a signal"},
        {{C::InputNoMedia},
         "输入中没有 ffprobe 能读取的视频或音频",
         "the input holds no video or audio ffprobe can read"},
        {{C::ProbeEndedEarly},
         "ffprobe 在编码完成之前就已结束",
         "ffprobe ended before the encode did"},
        {{C::OutputUnanswered},
         "ffprobe 对输出没有给出能读取的结果",
         "ffprobe gave no answer it could read for the output"},
        {{C::NoQuality},
         "FFmpeg 没有给出输出的 SSIM 或 PSNR",
         "FFmpeg gave no SSIM or PSNR for the output"},
        {{C::InputUnreadable, {"no such file"}, FileProblem::Missing},
         "无法读取输入文件：no such file",
         "cannot read the input: no such file"},
        // A folder's name holding a placeholder is a name, not a place to fill.
        {{C::NoTemporaryFolder, {"/tmp/%2 x", "permission denied"}},
         "无法在 /tmp/%2 x 中创建临时文件夹：permission denied",
         "cannot make a temporary folder in /tmp/%2 x: permission denied"},
        {{C::NoOutputToKeep}, "没有已完成的输出可以保存", "no finished output to keep"},
        {{C::EmptyFileName}, "文件名为空", "empty file name"},
        {{C::FileRefused, {"the file is read-only"}, FileProblem::ReadOnly},
         "the file is read-only",
         "the file is read-only"},
        {{C::RangeNotSpannable},
         "这个范围不能构成一条曲线",
         "the range is not one a curve can span"},
        {{C::NoRateToVary},
         "配置的码率控制没有方式，或没有可改变的码率",
         "the profile's rate control has no mode or no bitrate to vary"},
        {{C::NoVideoToMeasure}, "输出中没有可测量的视频", "the output has no video to measure"},
    };
    return cases;
}

class EncodeFailureWordsTest : public ::testing::Test {
protected:
    CWordsRestored m_restored;
};

TEST_F(EncodeFailureWordsTest, EveryCodeInChineseAndInTheCommandLinesEnglish) {
    std::vector<bool> seen(static_cast<std::size_t>(C::NoVideoToMeasure) + 1);
    for (const FailureCase& c : Cases()) {
        seen[static_cast<std::size_t>(c.failure.code)] = true;
        CWords::Choose(kWrittenLanguage);
        EXPECT_EQ(encode_failure_words::Said(c.failure), QString::fromUtf8(c.chinese));
        CWords::Choose("en");
        EXPECT_EQ(encode_failure_words::Said(c.failure), QString::fromUtf8(c.english));
    }
    for (std::size_t code = 0; code < seen.size(); ++code) {
        EXPECT_TRUE(seen[code]) << "no case for code " << code;
    }
}

// The window words a file refusal itself; the rest of the failure stays as the code says.
TEST_F(EncodeFailureWordsTest, AFileReasonGivenStandsForTheFileLayersOwn) {
    const EncodeFailure unreadable{C::InputUnreadable, {"no such file"}, FileProblem::Missing};
    CWords::Choose(kWrittenLanguage);
    EXPECT_EQ(encode_failure_words::Said(unreadable, QStringLiteral("文件不存在。")),
              QStringLiteral("无法读取输入文件：文件不存在。"));
    // Only a refusal's reason is replaced: a code without one keeps its words.
    const EncodeFailure exited{C::ToolExitCode, {"ffmpeg", "1"}};
    EXPECT_EQ(encode_failure_words::Said(exited, QStringLiteral("文件不存在。")),
              QStringLiteral("ffmpeg 以退出码 1 结束"));
}

// A missing program is said alike by the window (in its language) and the command-line tool.
TEST_F(EncodeFailureWordsTest, AMissingToolNamesItsPackageInBothLanguages) {
    CWords::Choose(kWrittenLanguage);
    EXPECT_EQ(encode_failure_words::ToolMissing("ffprobe", "ffmpeg"),
              QStringLiteral("未安装 ffprobe；请安装软件包 ffmpeg。"));
    CWords::Choose("en");
    EXPECT_EQ(encode_failure_words::ToolMissing("ffprobe", "ffmpeg"),
              QStringLiteral("ffprobe is not installed; the Debian package ffmpeg provides it"));
}

// The command-line tool prints names as bytes: one that is not UTF-8 comes through whole,
// in a tool's lines as in a reason of ours.
TEST_F(EncodeFailureWordsTest, TheCommandLinesTextKeepsTheWordsBytes) {
    const std::string name = "/tmp/caf\xe9";
    EXPECT_EQ(encode_failure_words::Text({C::NoTemporaryFolder, {name, "no space"}}),
              "cannot make a temporary folder in " + name + ": no space");
    EXPECT_EQ(encode_failure_words::Text({C::ToolSaid, {name + " names ", ""}}),
              name + " names the input");
}

} // namespace
