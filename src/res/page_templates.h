/*
 * Gives each of the three pages its own namespace of numeric control ids and declares one constant
 * dialog template per page. The numbers are unique only within a namespace, so an id means
 * something only together with its page.
 */
#pragma once

#include "platform/dialog_template.h"

// The dialog templates of the Basic, H264 and AAC pages, and their control ids.

namespace basic_page_ids {
inline constexpr int kName = 1012;
inline constexpr int kDescription = 1013;
inline constexpr int kVideoCodec = 1006;
inline constexpr int kAudioCodec = 1005;
inline constexpr int kWidth = 1010;
inline constexpr int kHeight = 1011;
inline constexpr int kSizeDefault = 1007;
inline constexpr int kFramerate = 1009;
inline constexpr int kFramerateDefault = 1008;
} // namespace basic_page_ids

namespace h264_page_ids {
inline constexpr int kRcMode = 1019;
inline constexpr int kValueLabel = 1025;
inline constexpr int kValue = 1018;
inline constexpr int kSlider = 1015;
inline constexpr int kRangeMinLabel = 1016;
inline constexpr int kRangeMaxLabel = 1017;
inline constexpr int kMaxKeyInt = 1020;
inline constexpr int kEnablePresets = 1021;
inline constexpr int kPreset = 1022;
inline constexpr int kProfile = 1023;
inline constexpr int kTune = 1024;
} // namespace h264_page_ids

namespace aac_page_ids {
// 1023, 1024 and 1025 also occur in h264_page_ids, as kProfile, kTune and kValueLabel. Code that
// takes a bare number must already know which page it belongs to.
inline constexpr int kMpegVersion = 1023;
inline constexpr int kObjectType = 1024;
inline constexpr int kBitrate = 1025;
inline constexpr int kOutputType = 1026;
} // namespace aac_page_ids

extern const DialogTemplate kBasicPageTemplate;
extern const DialogTemplate kH264PageTemplate;
extern const DialogTemplate kAacPageTemplate;
