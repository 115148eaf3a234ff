#include "res/string_table.h"

#include "platform/ui_text.h"

#include <QtGlobal>
#include <array>
#include <utility>

namespace {

using namespace string_ids;

constexpr std::array<std::pair<int, std::string_view>, 31> kStrings{{
    {kAboutEntry, QT_TRANSLATE_NOOP("Calvaro", "关于 Calvaro(&A)...")},
    {kEncoderViewEntry, QT_TRANSLATE_NOOP("Calvaro", "编码预览(&P)…")},
    {kEncoderViewButton, QT_TRANSLATE_NOOP("Calvaro", "编码预览")},
    {kInvalidProfile, QT_TRANSLATE_NOOP("Calvaro", "无效配置文件")},
    {kSaveFailed, QT_TRANSLATE_NOOP("Calvaro", "保存配置文件失败")},
    {kErrorCaption, QT_TRANSLATE_NOOP("Calvaro", "错误")},
    {kUnsavedEditsQuestion, QT_TRANSLATE_NOOP("Calvaro", "是否保存对“%1”的修改？")},
    {kChangedOnDiskQuestion, QT_TRANSLATE_NOOP("Calvaro", "配置文件已被其他程序修改，是否覆盖？")},
    {kFileFilter, QT_TRANSLATE_NOOP("Calvaro", "Profile Files(*.epfx)")},
    {kProposedName, QT_TRANSLATE_NOOP("Calvaro", "Untitle")},
    {kNewDocumentCaption, QT_TRANSLATE_NOOP("Calvaro", "Untitle - *")},
    {kBasicTabTitle, QT_TRANSLATE_NOOP("Calvaro", "基本配置")},
    {kH264TabTitle, QT_TRANSLATE_NOOP("Calvaro", "H264 配置")},
    {kAacTabTitle, QT_TRANSLATE_NOOP("Calvaro", "AAC 配置")},
    {kUnreadNumbersQuestion,
     QT_TRANSLATE_NOOP("Calvaro",
                       "有字段的内容不是完整的数字，保存时只能按读出的值保存。仍要保存吗？")},
    {kUnreadNumberOfField, QT_TRANSLATE_NOOP("Calvaro", "%1: “%2”不是完整的数字，按 %3 计")},
    {kUnreadNumber, QT_TRANSLATE_NOOP("Calvaro", "“%1”不是完整的数字，按 %2 计")},
    // pugixml's xml_parse_status codes 3 and 5 to 16; the others never reach a reason.
    {kParseProblemBase + 3, QT_TRANSLATE_NOOP("Calvaro", "内存不足")},
    {kParseProblemBase + 5, QT_TRANSLATE_NOOP("Calvaro", "无法识别的标记")},
    {kParseProblemBase + 6, QT_TRANSLATE_NOOP("Calvaro", "XML 声明或处理指令有误")},
    {kParseProblemBase + 7, QT_TRANSLATE_NOOP("Calvaro", "注释有误")},
    {kParseProblemBase + 8, QT_TRANSLATE_NOOP("Calvaro", "CDATA 段有误")},
    {kParseProblemBase + 9, QT_TRANSLATE_NOOP("Calvaro", "文档类型声明有误")},
    {kParseProblemBase + 10, QT_TRANSLATE_NOOP("Calvaro", "文本内容有误")},
    {kParseProblemBase + 11, QT_TRANSLATE_NOOP("Calvaro", "开始标记有误")},
    {kParseProblemBase + 12, QT_TRANSLATE_NOOP("Calvaro", "元素属性有误")},
    {kParseProblemBase + 13, QT_TRANSLATE_NOOP("Calvaro", "结束标记有误")},
    {kParseProblemBase + 14, QT_TRANSLATE_NOOP("Calvaro", "开始标记与结束标记不匹配")},
    {kParseProblemBase + 15, QT_TRANSLATE_NOOP("Calvaro", "无法添加节点")},
    {kParseProblemBase + 16, QT_TRANSLATE_NOOP("Calvaro", "没有根元素")},
    // The XML layer's own code for a second top-level element (kSecondDocumentElement).
    {kParseProblemBase + 64, QT_TRANSLATE_NOOP("Calvaro", "根元素不止一个")},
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
    return UiText(LoadResourceString(id));
}
