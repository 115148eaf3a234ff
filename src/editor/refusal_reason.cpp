/*
 * Words the reasons shown when a file or an encode fails, from the codes and parser details that
 * other layers hand over. A load failure passes through WhyNotLoaded, which chooses between the
 * XML parser's description, the result's own text and a table lookup; a write failure goes
 * straight to its table. Explain then joins path and reason for the file messages, while ForEncode
 * adds no path. Nothing here keeps state, so the functions can be called in any order.
 */
#include "editor/refusal_reason.h"

#include "encode/encode_failure_words.h"
#include "platform/ui_text.h"
#include "platform/utf8_text.h"
#include "profile/profile_refusal_text.h"
#include "res/string_table.h"

#include <algorithm>
#include <iterator>

namespace refusal_reason {
namespace {

struct ProblemText {
    FileProblem problem;
    const char* text;
};

// Searched by both TextFor and ForOtherRead, so an entry added here changes the messages for
// profiles and for other files alike.
constexpr ProblemText kLoadProblems[] = {
    {FileProblem::Missing, QT_TRANSLATE_NOOP("Calvaro", "文件不存在。")},
    {FileProblem::PermissionDenied, QT_TRANSLATE_NOOP("Calvaro", "没有读取该文件的权限。")},
    {FileProblem::NotRegularFile,
     QT_TRANSLATE_NOOP("Calvaro", "这不是普通文件（而是文件夹、管道或设备）。")},
    {FileProblem::TooLarge, QT_TRANSLATE_NOOP("Calvaro", "文件太大，超出了配置文件的大小上限。")},
    {FileProblem::OutOfMemory, QT_TRANSLATE_NOOP("Calvaro", "内存不足。")},
};
constexpr auto kLoadOther = QT_TRANSLATE_NOOP("Calvaro", "无法读取该文件。");
// A file read beside profiles (a HandBrake preset) has a limit of its own.
constexpr auto kReadTooLarge = QT_TRANSLATE_NOOP("Calvaro", "文件太大，超出了可读取的大小上限。");

constexpr ProblemText kSaveProblems[] = {
    {FileProblem::FolderMissing, QT_TRANSLATE_NOOP("Calvaro", "要保存到的文件夹不存在。")},
    {FileProblem::TargetIsFolder, QT_TRANSLATE_NOOP("Calvaro", "这个名称是一个文件夹。")},
    {FileProblem::PermissionDenied, QT_TRANSLATE_NOOP("Calvaro", "没有写入该位置的权限。")},
    {FileProblem::DiskFull, QT_TRANSLATE_NOOP("Calvaro", "磁盘空间不足。")},
    {FileProblem::ReadOnly, QT_TRANSLATE_NOOP("Calvaro", "该文件是只读的。")},
    {FileProblem::HardLinked,
     QT_TRANSLATE_NOOP("Calvaro",
                       "该文件还有其他名称（硬链接），替换它会使这些名称与它分开，因此没有保存。")},
    {FileProblem::TooLarge,
     QT_TRANSLATE_NOOP("Calvaro", "配置文件太大，保存后将无法再读取，因此没有保存。")},
    {FileProblem::OutOfMemory, QT_TRANSLATE_NOOP("Calvaro", "内存不足。")},
};
constexpr auto kSaveOther = QT_TRANSLATE_NOOP("Calvaro", "无法写入该文件。");

constexpr auto kNotWellFormedAt =
    QT_TRANSLATE_NOOP("Calvaro", "不是格式正确的 XML（第 %1 行，第 %2 列）：%3。");

constexpr auto kFileAndReason = QT_TRANSLATE_NOOP("Calvaro", "文件：%1\n原因：%2");

// Taking the table by reference keeps its length N, so tables of different sizes share one search.
// A problem without an entry gets the text in other.
template <std::size_t N>
QString TextFor(const ProblemText (&table)[N], FileProblem problem, const char* other) {
    const auto* found =
        std::find_if(std::begin(table), std::end(table),
                     [problem](const ProblemText& entry) { return entry.problem == problem; });
    return UiText(found != std::end(table) ? found->text : other);
}

// The parser's description in Chinese where the string table has it, else as the parser
// gave it (after the position it starts with).
QString WhatTheParserFound(const ProfileLoadResult& result) {
    // The status is an offset from kParseProblemBase, so the string ids must stay in step with the
    // parser's numbering.
    if (result.parseStatus != 0) {
        const QString text = ResourceText(string_ids::kParseProblemBase + result.parseStatus);
        if (!text.isEmpty()) {
            return text;
        }
    }
    // The position before it ends in a colon of the language it was worded in.
    const QString description = FromUtf8View(result.detail);
    const qsizetype colon = description.lastIndexOf(QStringLiteral(": "));
    const qsizetype wide = description.lastIndexOf(QStringLiteral("："));
    if (colon < 0 && wide < 0) {
        return description;
    }
    // The ASCII mark is two characters with its space, the full-width one a single character,
    // hence the different offsets.
    return colon > wide ? description.mid(colon + 2) : description.mid(wide + 1);
}

QString WhyNotLoaded(const ProfileLoadResult& result) {
    switch (result.status) {
    case ProfileLoadStatus::Ok:
    case ProfileLoadStatus::NotReadable:
        break;
    case ProfileLoadStatus::NotWellFormed:
        if (result.line == 0) {
            return UiText(kNotWellFormedText).arg(WhatTheParserFound(result));
        }
        // Each arg call fills the lowest marker left. The description goes in last, so a %1 inside
        // it stays as it is.
        return UiText(kNotWellFormedAt)
            .arg(static_cast<qulonglong>(result.line))
            .arg(static_cast<qulonglong>(result.column))
            .arg(WhatTheParserFound(result));
    // Said as the command-line tool says them.
    case ProfileLoadStatus::WrongRoot:
    case ProfileLoadStatus::MissingElement:
        return FromUtf8View(result.Describe());
    }
    return TextFor(kLoadProblems, result.problem, kLoadOther);
}

} // namespace

QString Explain(const QString& path, const QString& reason) {
    // The two-argument arg fills both markers in one pass: a path such as a%2.xml keeps its %2
    // instead of receiving the reason there.
    return UiText(kFileAndReason).arg(path, reason);
}

QString ForLoad(const QString& path, const ProfileLoadResult& result) {
    return Explain(path, WhyNotLoaded(result));
}

QString ForSave(const QString& path, const ProfileSaveResult& result) {
    return ForWrite(path, result.problem);
}

QString ForRead(const QString& path, FileProblem problem) {
    return Explain(path, ForOtherRead(problem).value_or(UiText(kLoadOther)));
}

QString ForWrite(const QString& path, FileProblem problem) {
    return Explain(path, TextFor(kSaveProblems, problem, kSaveOther));
}

std::optional<QString> ForOtherRead(FileProblem problem) {
    // The profiles' own size limit is not this file's.
    if (problem == FileProblem::TooLarge) {
        return UiText(kReadTooLarge);
    }
    const auto* found =
        std::find_if(std::begin(kLoadProblems), std::end(kLoadProblems),
                     [problem](const ProblemText& entry) { return entry.problem == problem; });
    if (found == std::end(kLoadProblems)) {
        // Empty rather than a general sentence, so the caller picks the fallback: ForRead uses
        // kLoadOther, ForEncode passes the empty value on to Said.
        return std::nullopt;
    }
    return UiText(found->text);
}

QString ForEncode(const EncodeFailure& failure) {
    const bool read = failure.code == EncodeFailureCode::InputUnreadable;
    return encode_failure_words::Said(failure, read ? ForOtherRead(failure.problem) : std::nullopt);
}

} // namespace refusal_reason
