#include "res/string_table.h"

#include <array>
#include <utility>

namespace {

using namespace string_ids;

constexpr std::array<std::pair<int, std::string_view>, 31> kStrings{{
    {kAboutEntry, "关于 Calvaro(&A)..."},
    {kEncoderViewEntry, "编码预览(&P)…"},
    {kEncoderViewButton, "编码预览"},
    {kInvalidProfile, "无效配置文件"},
    {kSaveFailed, "保存配置文件失败"},
    {kErrorCaption, "错误"},
    {kUnsavedEditsQuestion, "是否保存对“%1”的修改？"},
    {kChangedOnDiskQuestion, "配置文件已被其他程序修改，是否覆盖？"},
    {kFileFilter, "Profile Files(*.epfx)"},
    {kProposedName, "Untitle"},
    {kNewDocumentCaption, "Untitle - *"},
    {kBasicTabTitle, "基本配置"},
    {kH264TabTitle, "H264 配置"},
    {kAacTabTitle, "AAC 配置"},
    {kUnreadNumbersQuestion, "有字段的内容不是完整的数字，保存时只能按读出的值保存。仍要保存吗？"},
    {kUnreadNumberOfField, "%1: “%2”不是完整的数字，按 %3 计"},
    {kUnreadNumber, "“%1”不是完整的数字，按 %2 计"},
    // pugixml's xml_parse_status codes 3 and 5 to 16; the others never reach a reason.
    {kParseProblemBase + 3, "内存不足"},
    {kParseProblemBase + 5, "无法识别的标记"},
    {kParseProblemBase + 6, "XML 声明或处理指令有误"},
    {kParseProblemBase + 7, "注释有误"},
    {kParseProblemBase + 8, "CDATA 段有误"},
    {kParseProblemBase + 9, "文档类型声明有误"},
    {kParseProblemBase + 10, "文本内容有误"},
    {kParseProblemBase + 11, "开始标记有误"},
    {kParseProblemBase + 12, "元素属性有误"},
    {kParseProblemBase + 13, "结束标记有误"},
    {kParseProblemBase + 14, "开始标记与结束标记不匹配"},
    {kParseProblemBase + 15, "无法添加节点"},
    {kParseProblemBase + 16, "没有根元素"},
    // The XML layer's own code for a second top-level element (kSecondDocumentElement).
    {kParseProblemBase + 64, "根元素不止一个"},
}};

} // namespace

std::string_view LoadResourceString(int id) {
    for (const auto& [stringId, text] : kStrings) {
        if (stringId == id) {
            return text;
        }
    }
    return {};
}

QString ResourceText(int id) {
    const std::string_view text = LoadResourceString(id);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
