#include "res/string_table.h"

#include <array>
#include <utility>

namespace {

using namespace string_ids;

constexpr std::array<std::pair<int, std::string_view>, 67> kStrings{{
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
    {kRateQualityTitle, "码率–质量曲线"},
    {kRateRangeLabel, "范围(&G):"},
    {kRateRangeTo, "至"},
    {kRateFactorSuffix, " ×"},
    {kRatePointsLabel, "点数(&N):"},
    {kRateCurveButton, "码率–质量曲线"},
    {kRateTargetLabel, "目标质量(&Q):"},
    {kRateSearchButton, "按目标质量找码率"},
    {kRateCancelButton, "取消"},
    {kRateApplyButton, "填入 H264 配置…"},
    {kRateProgress, "第 %1 次编码（最多 %2 次） · %p%"},
    {kRateCancelled, "已取消。"},
    {kRateToolFailed, "%1 失败，原因："},
    {kRateEncodeFailed, "编码失败，原因："},
    {kRateToolMissing, "未安装 %1；请安装软件包 %2。"},
    {kRateCurveDone, "完成：%1 次编码。"},
    {kRateFoundBitrate, "达到 %1 的最低码率：%2（%3 次编码）"},
    {kRateFoundQuantizer, "达到 %1 的最高量化器：%2（%3 次编码）"},
    {kRateNoneReaches, "%2 至 %3 范围内没有值能达到 %1（%4 次编码）。"},
    {kRateColumnBitrate, "设置 (kbit/s)"},
    {kRateColumnQuantizer, "量化器"},
    {kRateColumnGot, "实测 (kbit/s)"},
    {kRateOwnMark, "（配置）"},
    {kRatePlotDescription, "码率–质量曲线图"},
    {kRatePlotEmpty, "尚未编码"},
    {kRatePlotAxis, "实测码率 (kbit/s)"},
    {kRatePlotTarget, "目标 %1 dB"},
    {kRatePlotFound, "找到"},
    {kRateApplyQuestion, "将 %1 改为 %2？"},
    {kRateApplyUnsaved, "这是未保存的修改：配置不会自动保存。"},
    {kRateApplyChangedSince, "搜索之后配置已更改；这个值是按更改前的配置找到的。"},
    {kRateApplyOtherMode, "码率控制方式已更改，找到的值不再适用。"},
    {kRateApplied, "已填入 H264 配置（未保存）。"},
    {kRateRunning, "正在编码…"},
    {kRateUnitKbps, "%1 kbit/s"},
    {kRateProgressDescription, "码率–质量曲线进度"},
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
