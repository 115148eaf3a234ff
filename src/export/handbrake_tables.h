#pragma once

#include "export/handbrake_note.h"
#include "profile/codec_names.h"

#include <QtGlobal>
#include <array>
#include <cstdint>
#include <string_view>

// What HandBrake's presets call the things a profile holds. x264's preset, profile and
// tune names are FFmpeg's too (ffmpeg_args.h); these are HandBrake's own.
namespace handbrake_tables {

inline constexpr std::string_view kX264 = "x264";
inline constexpr std::string_view kX264TenBit = "x264_10bit"; // the only x264 for high10
inline constexpr std::string_view kAutoProfile = "auto";
inline constexpr std::string_view kDefaultPreset = "medium";
inline constexpr std::string_view kSameAsSource = "auto"; // VideoFramerate
inline constexpr std::string_view kConstantRate = "cfr";
inline constexpr std::string_view kVariableRate = "vfr";
inline constexpr std::string_view kPeakRate = "pfr";
inline constexpr std::string_view kSquarePixels = "off"; // PicturePAR
// PicturePAR that keep the input's pixel shape when the preset sets no size.
inline constexpr std::string_view kKeepPixelShape = "auto";
inline constexpr std::string_view kLoosePixelShape = "loose";
// AudioMixdown "none" with an encoder: the input's channels, as many as the encoder takes.
inline constexpr std::string_view kInputChannels = "none";

// The most a profile's bitrates and sizes hold.
inline constexpr double kMostCount = 1e9;

// VideoQualityType
inline constexpr int kAverageBitrate = 1;
inline constexpr int kConstantQuality = 2;
// PictureCropMode: 0 automatic, 1 conservative, 2 none, 3 custom.
inline constexpr int kCropNone = 2;

// HandBrake keeps ten seconds of frames between keyframes unless told otherwise.
inline constexpr int kDefaultKeySeconds = 10;

// The frame rates a preset may name; HandBrake refuses any other.
struct Rate {
    std::string_view name;
    double value;
};
inline constexpr std::array<Rate, 19> kRates{{
    {"5", 5.0},         {"10", 10.0}, {"12", 12.0},     {"15", 15.0},     {"20", 20.0},
    {"23.976", 23.976}, {"24", 24.0}, {"25", 25.0},     {"29.97", 29.97}, {"30", 30.0},
    {"48", 48.0},       {"50", 50.0}, {"59.94", 59.94}, {"60", 60.0},     {"72", 72.0},
    {"75", 75.0},       {"90", 90.0}, {"100", 100.0},   {"120", 120.0},
}};
// A profile's rate names a listed one within this (29.97 and 30000/1001 alike).
inline constexpr double kRateTolerance = 0.0005;

// AudioBitrate is in kbit/s, a profile's in bit/s.
inline constexpr std::int32_t kAudioBitrateUnit = 1000;

// AudioEncoder (for a codec, encoder_names::Audio::handbrake) and AudioTrackSelectionBehavior for
// no audio; the behaviour for every track.
inline constexpr std::string_view kNoAudio = "none";
inline constexpr std::string_view kAllTracks = "all";

// Other AAC encoders HandBrake builds may have; all of them write AAC LC.
// "aac" is HandBrake's older short name for its AAC encoder.
inline constexpr std::array<std::string_view, 3> kOtherAacEncoders{"ca_aac", "fdk_aac", "aac"};

// x264 options in VideoOptionExtra that carry profile fields.
inline constexpr std::string_view kKeyIntOption = "keyint";
inline constexpr std::string_view kQpMinOption = "qpmin";
inline constexpr std::string_view kQpMaxOption = "qpmax";
inline constexpr std::string_view kVbvMaxRateOption = "vbv-maxrate";
inline constexpr std::string_view kVbvBufSizeOption = "vbv-bufsize";
inline constexpr std::string_view kNalHrdOption = "nal-hrd";
inline constexpr std::string_view kNalHrdCbr = "cbr";

// Settings a profile has no place for, with the value at which they do nothing (JSON
// text). A preset holding anything else loses it on import, with a note saying what
// (marked for the catalogue, as a whole clause so that a language can order its words).
struct DroppedSetting {
    std::string_view key;
    std::string_view neutral;
    std::string_view said;
    std::string_view alsoNeutral = {}; // another spelling of the same
    // Replaced where the profile does something of its own rather than nothing.
    HandBrakeNoteCode code = HandBrakeNoteCode::SettingDropped;
};
// Bitrate modes only.
inline constexpr DroppedSetting kTwoPass{"VideoTwoPass", "false",
                                         QT_TRANSLATE_NOOP("Calvaro", "两遍编码已略去")};
inline constexpr DroppedSetting kTurboTwoPass{"VideoTurboTwoPass", "false",
                                              QT_TRANSLATE_NOOP("Calvaro", "快速第一遍已略去")};
inline constexpr std::array<DroppedSetting, 25> kDroppedSettings{{
    {"AlignAVStart", "false", QT_TRANSLATE_NOOP("Calvaro", "音频起点与视频对齐已略去")},
    {"Mp4HttpOptimize", "true",
     QT_TRANSLATE_NOOP("Calvaro", "配置文件生成的 MP4 总把索引放在开头，便于边下载边播放"), "",
     HandBrakeNoteCode::SettingReplaced},
    {"Mp4iPodCompatible", "false", QT_TRANSLATE_NOOP("Calvaro", "iPod 5G 文件头已略去")},
    {"InlineParameterSets", "false", QT_TRANSLATE_NOOP("Calvaro", "内嵌参数集已略去")},
    {"VideoLevel", "\"auto\"", QT_TRANSLATE_NOOP("Calvaro", "H.264 级别已略去")},
    {"VideoGrayScale", "false", QT_TRANSLATE_NOOP("Calvaro", "灰度已略去")},
    {"x264Option", "\"\"", QT_TRANSLATE_NOOP("Calvaro", "x264 高级选项已略去")},
    {"PictureCropMode", "2", QT_TRANSLATE_NOOP("Calvaro", "裁剪已略去")},
    {"PictureDeinterlaceFilter", "\"off\"", QT_TRANSLATE_NOOP("Calvaro", "去隔行滤镜已略去")},
    {"PictureDetelecine", "\"off\"",
     QT_TRANSLATE_NOOP("Calvaro", "反胶片转换（detelecine）滤镜已略去")},
    {"PictureDenoiseFilter", "\"off\"", QT_TRANSLATE_NOOP("Calvaro", "降噪滤镜已略去")},
    {"PictureDeblockPreset", "\"off\"", QT_TRANSLATE_NOOP("Calvaro", "去块滤镜已略去")},
    {"PictureSharpenFilter", "\"off\"", QT_TRANSLATE_NOOP("Calvaro", "锐化滤镜已略去")},
    {"PictureChromaSmoothPreset", "\"off\"", QT_TRANSLATE_NOOP("Calvaro", "色度平滑滤镜已略去")},
    {"PictureColorspacePreset", "\"off\"", QT_TRANSLATE_NOOP("Calvaro", "色彩空间滤镜已略去")},
    {"PictureCombDetectPreset", "\"off\"", QT_TRANSLATE_NOOP("Calvaro", "梳状交错检测已略去")},
    {"PicturePadMode", "\"none\"", QT_TRANSLATE_NOOP("Calvaro", "画面填充已略去")},
    {"PictureRotate", "\"angle=0:hflip=0\"", QT_TRANSLATE_NOOP("Calvaro", "旋转已略去")},
    {"SubtitleTrackSelectionBehavior", "\"none\"", QT_TRANSLATE_NOOP("Calvaro", "字幕已略去")},
    {"SubtitleAddCC", "false", QT_TRANSLATE_NOOP("Calvaro", "隐藏式字幕已略去")},
    {"SubtitleAddForeignAudioSearch", "false",
     QT_TRANSLATE_NOOP("Calvaro", "外语音频字幕搜索已略去")},
    {"SubtitleAddForeignAudioSubtitle", "false",
     QT_TRANSLATE_NOOP("Calvaro", "外语音频字幕已略去")},
    {"SubtitleBurnBehavior", "\"none\"", QT_TRANSLATE_NOOP("Calvaro", "烧录字幕已略去")},
    {"FileFormat", "\"av_mp4\"", QT_TRANSLATE_NOOP("Calvaro", "容器格式已略去"), "\"mp4\""},
    {"ChapterMarkers", "true", QT_TRANSLATE_NOOP("Calvaro", "章节标记已略去")},
}};

// Audio track settings with their neutral values, likewise.
inline constexpr std::array<DroppedSetting, 8> kDroppedAudioSettings{{
    {"AudioMixdown", "\"none\"",
     QT_TRANSLATE_NOOP("Calvaro", "配置文件保留输入的声道（即 HandBrake 的混音 \"none\"）"), "",
     HandBrakeNoteCode::SettingReplaced},
    {"AudioCompressionLevel", "-1.0", QT_TRANSLATE_NOOP("Calvaro", "压缩级别已略去")},
    {"AudioDitherMethod", "\"auto\"", QT_TRANSLATE_NOOP("Calvaro", "抖动方式已略去")},
    {"AudioSamplerate", "\"auto\"", QT_TRANSLATE_NOOP("Calvaro", "采样率已略去")},
    {"AudioTrackGainSlider", "0.0", QT_TRANSLATE_NOOP("Calvaro", "增益已略去")},
    {"AudioTrackDRCSlider", "0.0", QT_TRANSLATE_NOOP("Calvaro", "动态范围压缩已略去")},
    {"AudioTrackQualityEnable", "false", QT_TRANSLATE_NOOP("Calvaro", "按质量编码音频已略去")},
    {"AudioNormalizeMixLevel", "false", QT_TRANSLATE_NOOP("Calvaro", "混音电平归一化已略去")},
}};

} // namespace handbrake_tables
