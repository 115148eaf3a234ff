#include "editor/refusal_reason.h"

#include "platform/utf8_text.h"
#include "res/string_table.h"

#include <algorithm>
#include <iterator>

namespace refusal_reason {
namespace {

struct ProblemText {
    FileProblem problem;
    const char16_t* text;
};

constexpr ProblemText kLoadProblems[] = {
    {FileProblem::Missing, u"文件不存在。"},
    {FileProblem::PermissionDenied, u"没有读取该文件的权限。"},
    {FileProblem::NotRegularFile, u"这不是普通文件（而是文件夹、管道或设备）。"},
    {FileProblem::TooLarge, u"文件太大，超出了配置文件的大小上限。"},
    {FileProblem::OutOfMemory, u"内存不足。"},
};
constexpr auto kLoadOther = u"无法读取该文件。";

constexpr ProblemText kSaveProblems[] = {
    {FileProblem::FolderMissing, u"要保存到的文件夹不存在。"},
    {FileProblem::TargetIsFolder, u"这个名称是一个文件夹。"},
    {FileProblem::PermissionDenied, u"没有写入该位置的权限。"},
    {FileProblem::DiskFull, u"磁盘空间不足。"},
    {FileProblem::ReadOnly, u"该文件是只读的。"},
    {FileProblem::HardLinked,
     u"该文件还有其他名称（硬链接），替换它会使这些名称与它分开，因此没有保存。"},
    {FileProblem::TooLarge, u"配置文件太大，保存后将无法再读取，因此没有保存。"},
    {FileProblem::OutOfMemory, u"内存不足。"},
};
constexpr auto kSaveOther = u"无法写入该文件。";

constexpr auto kNotWellFormed = u"不是格式正确的 XML：%1。";
constexpr auto kNotWellFormedAt = u"不是格式正确的 XML（第 %1 行，第 %2 列）：%3。";
constexpr auto kWrongRoot = u"根元素不是“Profile”。";
constexpr auto kMissingElement = u"缺少元素 %1。";

constexpr auto kFileAndReason = u"文件：%1\n原因：%2";

template <std::size_t N>
QString TextFor(const ProblemText (&table)[N], FileProblem problem, const char16_t* other) {
    const auto* found =
        std::find_if(std::begin(table), std::end(table),
                     [problem](const ProblemText& entry) { return entry.problem == problem; });
    return QString::fromUtf16(found != std::end(table) ? found->text : other);
}

QString Explain(const QString& path, const QString& reason) {
    return QString::fromUtf16(kFileAndReason).arg(path, reason);
}

// The parser's description in Chinese where the string table has it, else as the parser
// gave it (after the position it starts with).
QString WhatTheParserFound(const ProfileLoadResult& result) {
    if (result.parseStatus != 0) {
        const QString text = ResourceText(string_ids::kParseProblemBase + result.parseStatus);
        if (!text.isEmpty()) {
            return text;
        }
    }
    const QString description = FromUtf8View(result.detail);
    const qsizetype colon = description.lastIndexOf(QStringLiteral(": "));
    return colon < 0 ? description : description.mid(colon + 2);
}

QString WhyNotLoaded(const ProfileLoadResult& result) {
    switch (result.status) {
    case ProfileLoadStatus::Ok:
    case ProfileLoadStatus::NotReadable:
        break;
    case ProfileLoadStatus::NotWellFormed:
        if (result.line == 0) {
            return QString::fromUtf16(kNotWellFormed).arg(WhatTheParserFound(result));
        }
        return QString::fromUtf16(kNotWellFormedAt)
            .arg(static_cast<qulonglong>(result.line))
            .arg(static_cast<qulonglong>(result.column))
            .arg(WhatTheParserFound(result));
    case ProfileLoadStatus::WrongRoot:
        return QString::fromUtf16(kWrongRoot);
    case ProfileLoadStatus::MissingElement:
        return QString::fromUtf16(kMissingElement).arg(FromUtf8View(result.detail));
    }
    return TextFor(kLoadProblems, result.problem, kLoadOther);
}

} // namespace

QString ForLoad(const QString& path, const ProfileLoadResult& result) {
    return Explain(path, WhyNotLoaded(result));
}

QString ForSave(const QString& path, const ProfileSaveResult& result) {
    return Explain(path, TextFor(kSaveProblems, result.problem, kSaveOther));
}

} // namespace refusal_reason
