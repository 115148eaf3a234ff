/*
 * Turns an EncodeFailure's code and data words into one sentence for display. Each code picks a
 * row of a constant table, whose placeholders are filled with the failure's words; ToolSaid has no
 * template and joins its pieces instead. Text and Said share that path, Said first swapping in the
 * caller's wording of a file reason where the code has one. ToolMissing stands apart, with a
 * template of its own.
 */
#include "encode/encode_failure_words.h"

#include "words/filled_wording.h"
#include "words/words.h"

#include <QtGlobal>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace {

// One code's words, written in Chinese; %1, %2, … are its words in turn.
struct FailureWording {
    EncodeFailureCode code;
    // Null for ToolSaid alone, which TextWith handles before it reads the table.
    const char* text;
};

// In the order of EncodeFailureCode, which the static_assert below holds to.
constexpr std::array kWordings{
    // The tool's lines are joined rather than filled in.
    FailureWording{EncodeFailureCode::ToolSaid, nullptr},
    FailureWording{EncodeFailureCode::ToolNotStarted,
                   QT_TRANSLATE_NOOP("Calvaro", "无法启动 %1：%2")},
    FailureWording{EncodeFailureCode::ToolExitCode,
                   QT_TRANSLATE_NOOP("Calvaro", "%1 以退出码 %2 结束")},
    FailureWording{EncodeFailureCode::ToolSignalled, QT_TRANSLATE_NOOP("Calvaro", "%1 被信号终止")},
    FailureWording{EncodeFailureCode::InputNoMedia,
                   QT_TRANSLATE_NOOP("Calvaro", "输入中没有 ffprobe 能读取的视频或音频")},
    FailureWording{EncodeFailureCode::ProbeEndedEarly,
                   QT_TRANSLATE_NOOP("Calvaro", "ffprobe 在编码完成之前就已结束")},
    FailureWording{EncodeFailureCode::OutputUnanswered,
                   QT_TRANSLATE_NOOP("Calvaro", "ffprobe 对输出没有给出能读取的结果")},
    FailureWording{EncodeFailureCode::NoQuality,
                   QT_TRANSLATE_NOOP("Calvaro", "FFmpeg 没有给出输出的 SSIM 或 PSNR")},
    FailureWording{EncodeFailureCode::InputUnreadable,
                   QT_TRANSLATE_NOOP("Calvaro", "无法读取输入文件：%1")},
    FailureWording{EncodeFailureCode::NoTemporaryFolder,
                   QT_TRANSLATE_NOOP("Calvaro", "无法在 %1 中创建临时文件夹：%2")},
    FailureWording{EncodeFailureCode::NoOutputToKeep,
                   QT_TRANSLATE_NOOP("Calvaro", "没有已完成的输出可以保存")},
    FailureWording{EncodeFailureCode::EmptyFileName, QT_TRANSLATE_NOOP("Calvaro", "文件名为空")},
    // The file layer's reason is all there is to say.
    FailureWording{EncodeFailureCode::FileRefused, "%1"},
    FailureWording{EncodeFailureCode::RangeNotSpannable,
                   QT_TRANSLATE_NOOP("Calvaro", "这个范围不能构成一条曲线")},
    FailureWording{EncodeFailureCode::NoRateToVary,
                   QT_TRANSLATE_NOOP("Calvaro", "配置的码率控制没有方式，或没有可改变的码率")},
    FailureWording{EncodeFailureCode::NoVideoToMeasure,
                   QT_TRANSLATE_NOOP("Calvaro", "输出中没有可测量的视频")},
};

// TextWith uses the code's number as an index into the table, so a row out of place would give a
// failure another one's sentence. A code added after NoVideoToMeasure needs its row here and its
// name in this check.
static_assert(InCodeOrder(kWordings, &FailureWording::code, EncodeFailureCode::NoVideoToMeasure));

// What a tool's line calls the input in place of the descriptor it read it through.
constexpr MarkedText kInputWord =
    QT_TRANSLATE_NOOP3("Calvaro", "输入文件", "named in a tool's line");

// Whether the code's first word is the file layer's reason for a refused file.
bool CarriesFileReason(EncodeFailureCode code) {
    // Both codes have the reason as word 0, the one Said replaces. NoTemporaryFolder has a file
    // layer reason too, but as word 1 after the folder, so it must not be listed here.
    return code == EncodeFailureCode::InputUnreadable || code == EncodeFailureCode::FileRefused;
}

// Takes the words apart from the failure so that Said can pass an altered copy.
std::string TextWith(const EncodeFailure& failure, const std::vector<std::string>& words) {
    if (failure.code == EncodeFailureCode::ToolSaid) {
        const std::string input = Words(kInputWord).toStdString();
        std::string text;
        for (std::size_t i = 0; i < words.size(); ++i) {
            // The pieces were cut where the line named the input, so the input's word goes between
            // neighbours and not before the first: "a " and ": b" become "a ", the input word, ":
            // b". A single piece comes out unchanged, and no pieces give an empty text.
            text += (i == 0 ? "" : input) + words[i];
        }
        return text;
    }
    return filled_wording::Filled(
        Words(kWordings[static_cast<std::size_t>(failure.code)].text).toStdString(), words);
}

} // namespace

std::string encode_failure_words::Text(const EncodeFailure& failure) {
    return TextWith(failure, failure.words);
}

QString encode_failure_words::ToolMissing(std::string_view tool, std::string_view package) {
    return QString::fromStdString(filled_wording::Filled(
        Words(QT_TRANSLATE_NOOP("Calvaro", "未安装 %1；请安装软件包 %2。")).toStdString(),
        std::array{std::string(tool), std::string(package)}));
}

QString encode_failure_words::Said(const EncodeFailure& failure,
                                   const std::optional<QString>& fileReason) {
    // The check for empty words guards the write to words[0]; without a word to replace, the
    // failure is worded as it stands.
    if (fileReason && CarriesFileReason(failure.code) && !failure.words.empty()) {
        // A copy, since the caller's failure is const and keeps its original reason.
        std::vector<std::string> words = failure.words;
        words[0] = fileReason->toStdString();
        return QString::fromStdString(TextWith(failure, words));
    }
    return QString::fromStdString(Text(failure));
}
