/*
 * Describes the basic, H.264 and AAC pages as compile-time tables, each joined at the end with its
 * page size and the shared font size. Within a table a caption comes before the control it
 * describes, and a group box before the controls it frames. Entries with an id from the page's own
 * namespace can be told apart by code, while captions and frames share kStaticId. Positions are
 * relative to the page.
 */
#include "res/page_templates.h"

#include <QtGlobal>
#include <array>

namespace {

using enum ControlKind;
// A style here, unlike the control id of the same name in main_window_ids.
constexpr std::uint32_t kTab = control_style::kTabStop;
// For boxes that take whole numbers. The frame rate box uses kTab instead, since a rate such as
// 29.97 needs its decimal point.
constexpr std::uint32_t kDigits = control_style::kTabStop | control_style::kDigitsOnly;
constexpr std::uint32_t kPlain = control_style::kNone;
constexpr int kPagePointSize = 8;

namespace b = basic_page_ids;
// The count is written out because the element type cannot be deduced from bare braces. Keep it
// equal to the number of entries: too many do not compile, but too few leave blank controls at the
// end without an error. The optional last text names a control more fully than its caption does:
// width and height share one caption, and both check boxes show the same words, so only this text
// tells them apart.
constexpr std::array<ControlTemplate, 19> kBasicControls{{
    {kStaticId, StaticText, QT_TRANSLATE_NOOP("Calvaro", "名称:"), 20, 18, 20, 8, kPlain},
    {b::kName, Edit, "", 54, 15, 181, 14, kTab},
    {kStaticId, StaticText, QT_TRANSLATE_NOOP("Calvaro", "描述:"), 20, 35, 20, 8, kPlain},
    {b::kDescription, Edit, "", 54, 33, 181, 14, kTab},
    {kStaticId, GroupBox, QT_TRANSLATE_NOOP("Calvaro", "媒体类型"), 11, 55, 247, 128, kPlain},
    {kStaticId, StaticText, QT_TRANSLATE_NOOP("Calvaro", "视   频:"), 28, 76, 26, 8, kPlain},
    {b::kVideoCodec, DropDownList, "", 64, 74, 160, 131, kTab,
     QT_TRANSLATE_NOOP("Calvaro", "视频编码器")},
    {kStaticId, StaticText, QT_TRANSLATE_NOOP("Calvaro", "音   频:"), 28, 97, 26, 8, kPlain},
    {b::kAudioCodec, DropDownList, "", 64, 95, 160, 114, kTab,
     QT_TRANSLATE_NOOP("Calvaro", "音频编码器")},
    {kStaticId, GroupBox, QT_TRANSLATE_NOOP("Calvaro", "媒体属性"), 17, 114, 234, 52, kPlain},
    {kStaticId, StaticText, QT_TRANSLATE_NOOP("Calvaro", "视频大小:"), 31, 131, 36, 8, kPlain},
    {b::kWidth, Edit, "", 71, 129, 33, 12, kTab, QT_TRANSLATE_NOOP("Calvaro", "视频宽度")},
    {kStaticId, StaticText, "x", 108, 131, 8, 8, kPlain},
    {b::kHeight, Edit, "", 116, 129, 33, 12, kTab, QT_TRANSLATE_NOOP("Calvaro", "视频高度")},
    {b::kSizeDefault, CheckBox, QT_TRANSLATE_NOOP("Calvaro", "与输入相同"), 161, 131, 56, 10, kTab,
     QT_TRANSLATE_NOOP("Calvaro", "视频大小与输入相同")},
    {kStaticId, StaticText, QT_TRANSLATE_NOOP("Calvaro", "帧率:"), 31, 149, 20, 8, kPlain},
    {b::kFramerate, Edit, "", 71, 147, 33, 12, kTab},
    {kStaticId, StaticText, "fps", 108, 149, 11, 8, kPlain},
    {b::kFramerateDefault, CheckBox, QT_TRANSLATE_NOOP("Calvaro", "与输入相同"), 161, 149, 56, 10,
     kTab, QT_TRANSLATE_NOOP("Calvaro", "帧率与输入相同")},
}};

namespace h = h264_page_ids;
// The value label and the two range labels have ids of their own, unlike the fixed captions, so
// that their texts can be set at run time; "Static" is only a starting text. The value box and the
// slider below it are separate controls, and nothing in the table links them.
constexpr std::array<ControlTemplate, 17> kH264Controls{{
    {kStaticId, StaticText, QT_TRANSLATE_NOOP("Calvaro", "编码方式:"), 20, 18, 36, 8, kPlain},
    {h::kRcMode, DropDownList, "", 66, 16, 186, 101, kTab},
    {h::kValueLabel, StaticText, QT_TRANSLATE_NOOP("Calvaro", "码率(Kbit/s):"), 20, 36, 83, 8,
     kPlain},
    {h::kValue, Edit, "", 209, 35, 40, 14, kDigits},
    {h::kSlider, Slider, "", 20, 52, 229, 15, kTab, QT_TRANSLATE_NOOP("Calvaro", "码率滑块")},
    {h::kRangeMinLabel, StaticText, "Static", 20, 70, 19, 8, kPlain},
    {h::kRangeMaxLabel, StaticText, "Static", 230, 70, 19, 8, kPlain},
    {kStaticId, StaticText, QT_TRANSLATE_NOOP("Calvaro", "最大关键帧间隔:"), 20, 88, 60, 8, kPlain},
    {h::kMaxKeyInt, Edit, "", 86, 85, 40, 14, kDigits},
    {kStaticId, GroupBox, "Presets", 16, 105, 236, 93, kPlain},
    {h::kEnablePresets, CheckBox, QT_TRANSLATE_NOOP("Calvaro", "启用Presets"), 31, 123, 56, 10,
     kTab},
    {kStaticId, StaticText, "Presets:", 31, 140, 28, 8, kPlain},
    {h::kPreset, DropDownList, "", 68, 138, 174, 91, kTab},
    {kStaticId, StaticText, "Profiles:", 31, 159, 27, 8, kPlain},
    {h::kProfile, DropDownList, "", 68, 156, 174, 75, kTab},
    {kStaticId, StaticText, "Tunes:", 31, 178, 23, 8, kPlain},
    {h::kTune, DropDownList, "", 68, 175, 174, 85, kTab},
}};

namespace a = aac_page_ids;
// Rows are 18 units apart, each list 2 units above its caption. The list heights overlap the rows
// below, 16 + 142 = 158 on a page 101 high, because, as in Windows dialog resources, they take in
// the opened list.
constexpr std::array<ControlTemplate, 8> kAacControls{{
    {kStaticId, StaticText, QT_TRANSLATE_NOOP("Calvaro", "MPEG版本:"), 20, 18, 38, 8, kPlain},
    {a::kMpegVersion, DropDownList, "", 78, 16, 145, 142, kTab},
    {kStaticId, StaticText, QT_TRANSLATE_NOOP("Calvaro", "复杂度:"), 20, 36, 28, 8, kPlain},
    {a::kObjectType, DropDownList, "", 78, 34, 145, 124, kTab},
    {kStaticId, StaticText, QT_TRANSLATE_NOOP("Calvaro", "码率(kbit/s):"), 20, 54, 42, 8, kPlain},
    {a::kBitrate, DropDownList, "", 78, 52, 145, 155, kTab},
    {kStaticId, StaticText, QT_TRANSLATE_NOOP("Calvaro", "输出格式:"), 20, 72, 36, 8, kPlain},
    {a::kOutputType, DropDownList, "", 78, 70, 145, 87, kTab},
}};

} // namespace

// The size must enclose the controls: the outer group box ends at 11 + 247 = 258 across and 55 +
// 128 = 183 down, within 270 by 190.
constexpr DialogTemplate kBasicPageTemplate{TemplateKind::Child, 270, 190,
                                            kPagePointSize,      "",  kBasicControls};
// The Presets frame ends at 105 + 93 = 198, which leaves 8 units below it; another row needs a
// taller frame and page.
constexpr DialogTemplate kH264PageTemplate{TemplateKind::Child, 270, 206,
                                           kPagePointSize,      "",  kH264Controls};
// The last caption ends at 72 + 8 = 80, so one more row at the same spacing would end its caption
// at 98 and still fit.
constexpr DialogTemplate kAacPageTemplate{TemplateKind::Child, 272, 101,
                                          kPagePointSize,      "",  kAacControls};
