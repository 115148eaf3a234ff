/*
 * Turns a message code and its fill-in words into a finished sentence. kWordings holds the source
 * text of each code at the position equal to the code's number; Text takes the row by that number,
 * has Words give the wording in the chosen language, and lets filled_wording::Filled put the words
 * in. The texts in the table are the untranslated Chinese ones: QT_TRANSLATE_NOOP marks them for
 * Qt's translation tools and leaves them as they are, so translation happens on each call of Text.
 */
#include "cli/cli_words.h"

#include "fields/profile_json.h"
#include "fs/file_reason_text.h"
#include "words/filled_wording.h"
#include "words/words.h"

#include <QtGlobal>
#include <array>
#include <cstddef>
#include <vector>

namespace {

struct CliWording {
    CliMessage message;
    // Can carry a note for translators beside the text. QT_TRANSLATE_NOOP3 expands to a braced
    // pair of both, which is why the rows using it have no braces of their own.
    MarkedText text;
};

// In the order of CliMessage, which the static_assert below holds to.
constexpr std::array kWordings{
    CliWording{CliMessage::SeeHelp,
               {QT_TRANSLATE_NOOP("Calvaro", "%1；请参阅 calvaro-profile --help")}},
    CliWording{CliMessage::MissingCommand, {QT_TRANSLATE_NOOP("Calvaro", "缺少命令")}},
    CliWording{CliMessage::MissingArgument, {QT_TRANSLATE_NOOP("Calvaro", "缺少参数")}},
    CliWording{CliMessage::TooManyArguments, {QT_TRANSLATE_NOOP("Calvaro", "参数过多")}},
    CliWording{CliMessage::UnknownCommand, {QT_TRANSLATE_NOOP("Calvaro", "未知命令 %1")}},
    CliWording{CliMessage::UnknownOption, {QT_TRANSLATE_NOOP("Calvaro", "未知选项 %1")}},
    CliWording{CliMessage::OptionGivenTwice, {QT_TRANSLATE_NOOP("Calvaro", "%1 给出了两次")}},
    CliWording{CliMessage::OptionTakesNoValue, {QT_TRANSLATE_NOOP("Calvaro", "%1 不接受值")}},
    CliWording{CliMessage::OptionNeedsValue, {QT_TRANSLATE_NOOP("Calvaro", "%1 需要一个值")}},
    CliWording{CliMessage::NotEnoughMemory, file_system::kNotEnoughMemory},
    CliWording{CliMessage::WriteError, {QT_TRANSLATE_NOOP("Calvaro", "写入出错：%1")}},
    CliWording{CliMessage::Warning, {QT_TRANSLATE_NOOP("Calvaro", "警告：%1")}},
    CliWording{CliMessage::CheckOk, {QT_TRANSLATE_NOOP("Calvaro", "没有问题")}},
    CliWording{CliMessage::FileLocked,
               {QT_TRANSLATE_NOOP("Calvaro", "另一个程序锁定了这个文件；没有写入任何内容")}},
    CliWording{CliMessage::CharactersReplaced,
               {QT_TRANSLATE_NOOP("Calvaro", "%1：XML 无法容纳的字符已存为 U+FFFD")}},
    CliWording{CliMessage::CannotReadFile, {file_system::kCannotReadFile}},
    CliWording{CliMessage::ExpectedKeyValue, {QT_TRANSLATE_NOOP("Calvaro", "%1：应为 KEY=VALUE")}},
    CliWording{CliMessage::UnknownKey, {kUnknownKeyWording}},
    CliWording{CliMessage::DuplicateKey, {kDuplicateKeyWording}},
    CliWording{CliMessage::WholeNumberRange,
               {QT_TRANSLATE_NOOP("Calvaro", "%1 应为 %2 至 %3 的整数，而不是 %4")}},
    CliWording{CliMessage::UnknownContainer, {QT_TRANSLATE_NOOP("Calvaro", "未知容器 %1（%2）")}},
    CliWording{CliMessage::InputNotEmpty,
               {QT_TRANSLATE_NOOP("Calvaro", "%1 应为一个媒体文件，而不是空的文件名")}},
    CliWording{CliMessage::FactorRange,
               {QT_TRANSLATE_NOOP("Calvaro", "%1 应为 0.1 至 10 的倍数，而不是 %2")}},
    CliWording{CliMessage::LowBelowHigh, {QT_TRANSLATE_NOOP("Calvaro", "%1 必须小于 %2")}},
    CliWording{CliMessage::OptionsExclude, {QT_TRANSLATE_NOOP("Calvaro", "%1 与 %2 不能同时使用")}},
    CliWording{CliMessage::DecibelsAboveZero,
               {QT_TRANSLATE_NOOP("Calvaro", "%1 应为大于 0 的分贝数，而不是 %2")}},
    CliWording{CliMessage::SetNeedsTarget, {QT_TRANSLATE_NOOP("Calvaro", "%1 需要 %2 或 %3")}},
    CliWording{
        CliMessage::TmpdirPassedOver,
        {QT_TRANSLATE_NOOP("Calvaro", "TMPDIR %1 不是可写入的文件夹；改用系统的临时文件夹")}},
    // The window's sentence for a failed tool.
    CliWording{CliMessage::Failed, {QT_TRANSLATE_NOOP("Calvaro", "%1 失败，原因：")}},
    CliWording{CliMessage::TheEncode,
               QT_TRANSLATE_NOOP3("Calvaro", "编码", "the test encode, as a sentence names it")},
    CliWording{CliMessage::AnEncode,
               QT_TRANSLATE_NOOP3("Calvaro", "其中一次编码", "one of the sweep's encodes")},
    CliWording{CliMessage::Cancelled, {QT_TRANSLATE_NOOP("Calvaro", "%1已取消")}},
    CliWording{CliMessage::TheEncodes,
               QT_TRANSLATE_NOOP3("Calvaro", "各次编码", "the sweep's encodes")},
    CliWording{CliMessage::KeepIsProfile,
               {QT_TRANSLATE_NOOP("Calvaro", "是测试编码的配置文件；输出不会保存到它上面")}},
    CliWording{CliMessage::KeepIsInput,
               {QT_TRANSLATE_NOOP("Calvaro", "是测试编码的输入文件；输出不会保存到它上面")}},
    CliWording{CliMessage::Measuring, {QT_TRANSLATE_NOOP("Calvaro", "正在对照输入测量质量")}},
    CliWording{CliMessage::EncodeProgress, {QT_TRANSLATE_NOOP("Calvaro", "%1 %  第 %2 帧")}},
    CliWording{CliMessage::SecondsLeft, {QT_TRANSLATE_NOOP("Calvaro", "还剩 %1 秒")}},
    CliWording{CliMessage::SweepProgress,
               {QT_TRANSLATE_NOOP("Calvaro", "第 %1 次编码（最多 %2 次）  %3 %")}},
    CliWording{CliMessage::WrittenTo, {QT_TRANSLATE_NOOP("Calvaro", "已将 %1=%2 写入 %3")}},
};

// Text uses the code as an index and does not search, so a row out of place would print another
// message's sentence. UnknownCommand, for instance, has the number 4 and must be the fifth row. A
// new message goes into the enum and the table at the same position; one added after WrittenTo
// must also replace it as the last code named here.
static_assert(InCodeOrder(kWordings, &CliWording::message, CliMessage::WrittenTo));

} // namespace

// The words are given in placeholder order, the first for %1, and the count must suit the message:
// WholeNumberRange takes four, CheckOk none. Numbered placeholders let a translation put them in a
// different order from the source text.
std::string cli_words::Text(CliMessage message, std::initializer_list<std::string_view> words) {
    // Copied into strings of their own, as Filled is handed a vector of strings; the views need to
    // stay valid only during this call.
    const std::vector<std::string> filled(words.begin(), words.end());
    return filled_wording::Filled(
        Words(kWordings[static_cast<std::size_t>(message)].text).toStdString(), filled);
}
