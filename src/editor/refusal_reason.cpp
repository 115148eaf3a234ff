#include "editor/refusal_reason.h"

#include "platform/utf8_text.h"

#include <algorithm>
#include <iterator>

namespace refusal_reason {
namespace {

struct ProblemText {
    ProfileFileProblem problem;
    const char16_t* text;
};

constexpr ProblemText kLoadProblems[] = {
    {ProfileFileProblem::Missing, u"文件不存在。"},
    {ProfileFileProblem::PermissionDenied, u"没有读取该文件的权限。"},
    {ProfileFileProblem::NotRegularFile, u"这不是普通文件（而是文件夹、管道或设备）。"},
    {ProfileFileProblem::TooLarge, u"文件太大，超出了配置文件的大小上限。"},
};
constexpr auto kLoadOther = u"无法读取该文件。";

constexpr ProblemText kSaveProblems[] = {
    {ProfileFileProblem::FolderMissing, u"要保存到的文件夹不存在。"},
    {ProfileFileProblem::TargetIsFolder, u"这个名称是一个文件夹。"},
    {ProfileFileProblem::PermissionDenied, u"没有写入该位置的权限。"},
    {ProfileFileProblem::DiskFull, u"磁盘空间不足。"},
};
constexpr auto kSaveOther = u"无法写入该文件。";

constexpr auto kNotWellFormed = u"不是格式正确的 XML。";
constexpr auto kNotWellFormedAt = u"不是格式正确的 XML（第 %1 行，第 %2 列）。";
constexpr auto kWrongRoot = u"根元素不是“Profile”。";
constexpr auto kMissingElement = u"缺少元素 %1。";

constexpr auto kFileAndReason = u"文件：%1\n原因：%2";

template <std::size_t N>
QString TextFor(const ProblemText (&table)[N], ProfileFileProblem problem, const char16_t* other) {
    const auto* found =
        std::find_if(std::begin(table), std::end(table),
                     [problem](const ProblemText& entry) { return entry.problem == problem; });
    return QString::fromUtf16(found != std::end(table) ? found->text : other);
}

QString Explain(const QString& path, const QString& reason) {
    return QString::fromUtf16(kFileAndReason).arg(path, reason);
}

QString WhyNotLoaded(const ProfileLoadResult& result) {
    switch (result.status) {
    case ProfileLoadStatus::Ok:
    case ProfileLoadStatus::NotReadable:
        break;
    case ProfileLoadStatus::NotWellFormed:
        if (result.line == 0) {
            return QString::fromUtf16(kNotWellFormed);
        }
        return QString::fromUtf16(kNotWellFormedAt)
            .arg(static_cast<qulonglong>(result.line))
            .arg(static_cast<qulonglong>(result.column));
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
