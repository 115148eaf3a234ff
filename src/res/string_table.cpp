/*
 * Maps the window's numeric text ids to their Chinese source texts and hands them out in two
 * forms. The lookup walks a constant table and yields the source text as a view; the second
 * function passes that view to UiText for the toolkit's string. The table never changes at run
 * time, so reading it needs no lock and no set-up call.
 */
#include "res/string_table.h"

#include "platform/ui_text.h"

#include <QtGlobal>
#include <array>
#include <utility>

namespace {

using namespace string_ids;

// QT_TRANSLATE_NOOP leaves the literal as it is and only marks it, so the row stores the source
// text, which is also the key a translation is found by: rewording a row parts it from its
// existing translation. Placeholders go by number, not by place, so kRateNoneReaches can show %2
// and %3 before %1. The %p% in kRateProgress has no digit and outlives the filling of %1 and %2.
// Parser rows sit at 300 plus the code, so a code of 101 would land on 401, kRateQualityTitle.
constexpr std::array<std::pair<int, std::string_view>, 61> kStrings{{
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
    {kRateQualityTitle, QT_TRANSLATE_NOOP("Calvaro", "码率–质量曲线")},
    {kRateRangeLabel, QT_TRANSLATE_NOOP("Calvaro", "范围(&G):")},
    {kRateRangeTo, QT_TRANSLATE_NOOP("Calvaro", "至")},
    {kRateFactorSuffix, QT_TRANSLATE_NOOP("Calvaro", " ×")},
    {kRatePointsLabel, QT_TRANSLATE_NOOP("Calvaro", "点数(&N):")},
    {kRateCurveButton, QT_TRANSLATE_NOOP("Calvaro", "码率–质量曲线")},
    {kRateTargetLabel, QT_TRANSLATE_NOOP("Calvaro", "目标质量(&Q):")},
    {kRateSearchButton, QT_TRANSLATE_NOOP("Calvaro", "按目标质量找码率")},
    {kRateCancelButton, QT_TRANSLATE_NOOP("Calvaro", "取消")},
    {kRateApplyButton, QT_TRANSLATE_NOOP("Calvaro", "填入 H264 配置…")},
    {kRateProgress, QT_TRANSLATE_NOOP("Calvaro", "第 %1 次编码（最多 %2 次） · %p%")},
    {kRateCancelled, QT_TRANSLATE_NOOP("Calvaro", "已取消。")},
    {kRateToolFailed, QT_TRANSLATE_NOOP("Calvaro", "%1 失败，原因：")},
    {kRateEncodeFailed, QT_TRANSLATE_NOOP("Calvaro", "编码失败，原因：")},
    {kRateCurveDone, QT_TRANSLATE_NOOP("Calvaro", "完成：%1。")},
    {kRateNoneReaches, QT_TRANSLATE_NOOP("Calvaro", "%2 至 %3 范围内没有值能达到 %1（%4）。")},
    {kRateOwnMark, QT_TRANSLATE_NOOP("Calvaro", "（配置）")},
    {kRatePlotDescription, QT_TRANSLATE_NOOP("Calvaro", "码率–质量曲线图")},
    {kRatePlotEmpty, QT_TRANSLATE_NOOP("Calvaro", "尚未编码")},
    {kRatePlotAxis, QT_TRANSLATE_NOOP("Calvaro", "实测码率 (kbit/s)")},
    {kRatePlotTarget, QT_TRANSLATE_NOOP("Calvaro", "目标 %1 dB")},
    {kRatePlotFound, QT_TRANSLATE_NOOP("Calvaro", "找到")},
    {kRateApplyQuestion, QT_TRANSLATE_NOOP("Calvaro", "将 %1 改为 %2？")},
    {kRateApplyUnsaved, QT_TRANSLATE_NOOP("Calvaro", "这是未保存的修改：配置不会自动保存。")},
    {kRateApplyChangedSince,
     QT_TRANSLATE_NOOP("Calvaro", "搜索之后配置已更改；这个值是按更改前的配置找到的。")},
    {kRateApplyOtherMode, QT_TRANSLATE_NOOP("Calvaro", "码率控制方式已更改，找到的值不再适用。")},
    {kRateApplied, QT_TRANSLATE_NOOP("Calvaro", "已填入 H264 配置（未保存）。")},
    {kRateRunning, QT_TRANSLATE_NOOP("Calvaro", "正在编码…")},
    {kRateProgressDescription, QT_TRANSLATE_NOOP("Calvaro", "码率–质量曲线进度")},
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

// The view points into a string literal and stays valid for the whole run. It is untranslated:
// parser code 14 asks for id 314 and gets the Chinese text in any chosen language.
std::string_view LoadResourceString(int id) {
    for (const auto& [stringId, text] : kStrings) {
        // The first match wins, so a later row with the same id would never be found.
        if (stringId == id) {
            return text;
        }
    }
    // Parser code 4, for one, makes id 304, which has no row and ends here.
    return {};
}

// The result is a string of its own: one already shown keeps its wording after a change of
// language until it is fetched again.
QString ResourceText(int id) {
    return UiText(LoadResourceString(id));
}
