#pragma once

#include "profile/codec_names.h"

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
// text). A preset holding anything else loses it on import, with a warning.
struct DroppedSetting {
    std::string_view key;
    std::string_view neutral;
    std::string_view what;
    std::string_view alsoNeutral = {}; // another spelling of the same
    std::string_view instead = {};     // what the profile does, where "dropped" says too little
};
// Bitrate modes only.
inline constexpr DroppedSetting kTwoPass{"VideoTwoPass", "false", "two-pass encoding"};
inline constexpr DroppedSetting kTurboTwoPass{"VideoTurboTwoPass", "false", "the fast first pass"};
inline constexpr std::array<DroppedSetting, 25> kDroppedSettings{{
    {"AlignAVStart", "false", "aligning the audio's start to the video's"},
    {"Mp4HttpOptimize", "true", "", "",
     "MP4 output made by a profile has its index first, for playback while loading"},
    {"Mp4iPodCompatible", "false", "the iPod 5G header"},
    {"InlineParameterSets", "false", "inline parameter sets"},
    {"VideoLevel", "\"auto\"", "the H.264 level"},
    {"VideoGrayScale", "false", "grayscale"},
    {"x264Option", "\"\"", "advanced x264 options"},
    {"PictureCropMode", "2", "cropping"},
    {"PictureDeinterlaceFilter", "\"off\"", "the deinterlace filter"},
    {"PictureDetelecine", "\"off\"", "the detelecine filter"},
    {"PictureDenoiseFilter", "\"off\"", "the denoise filter"},
    {"PictureDeblockPreset", "\"off\"", "the deblock filter"},
    {"PictureSharpenFilter", "\"off\"", "the sharpen filter"},
    {"PictureChromaSmoothPreset", "\"off\"", "the chroma smooth filter"},
    {"PictureColorspacePreset", "\"off\"", "the colourspace filter"},
    {"PictureCombDetectPreset", "\"off\"", "comb detection"},
    {"PicturePadMode", "\"none\"", "padding"},
    {"PictureRotate", "\"angle=0:hflip=0\"", "rotation"},
    {"SubtitleTrackSelectionBehavior", "\"none\"", "subtitles"},
    {"SubtitleAddCC", "false", "closed captions"},
    {"SubtitleAddForeignAudioSearch", "false", "the foreign audio subtitle search"},
    {"SubtitleAddForeignAudioSubtitle", "false", "the foreign audio subtitle"},
    {"SubtitleBurnBehavior", "\"none\"", "burnt-in subtitles"},
    {"FileFormat", "\"av_mp4\"", "the container", "\"mp4\""},
    {"ChapterMarkers", "true", "chapter markers"},
}};

// Audio track settings with their neutral values, likewise.
inline constexpr std::array<DroppedSetting, 8> kDroppedAudioSettings{{
    {"AudioMixdown", "\"none\"", "", "",
     "a profile keeps the input's channels (HandBrake's mixdown \"none\")"},
    {"AudioCompressionLevel", "-1.0", "the compression level"},
    {"AudioDitherMethod", "\"auto\"", "the dither method"},
    {"AudioSamplerate", "\"auto\"", "the sample rate"},
    {"AudioTrackGainSlider", "0.0", "the gain"},
    {"AudioTrackDRCSlider", "0.0", "dynamic range compression"},
    {"AudioTrackQualityEnable", "false", "quality-based audio"},
    {"AudioNormalizeMixLevel", "false", "mix level normalisation"},
}};

} // namespace handbrake_tables
