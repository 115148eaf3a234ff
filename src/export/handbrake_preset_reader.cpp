#include "export/handbrake_preset_reader.h"

#include "profile/table_position.h"

#include "export/ffmpeg_args.h"
#include "export/handbrake_tables.h"
#include "fields/json_reader.h"
#include "profile/codec_names.h"
#include "profile/h264_tables.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>

namespace {

using Json = nlohmann::json;
namespace hb = handbrake_tables;

constexpr std::string_view kNotPresetFile = "not a HandBrake preset file: ";
constexpr std::int32_t kAacLowComplexity = 2;
constexpr std::int32_t kBitsPerKilobit = 1000;
constexpr std::uint8_t kAbrCode = 2;
constexpr std::uint8_t kCqpCode = 0;
constexpr std::uint8_t kCbrCode = 4;
constexpr std::uint8_t kHigh10 = 3;
constexpr int kMaxQuantizer = 69;
constexpr int kMaxFolderDepth = 16;

// Collects the presets of a list, looking into folders.
void CollectPresets(const Json& list, std::vector<const Json*>& presets, int depth) {
    if (!list.is_array() || depth > kMaxFolderDepth) {
        return;
    }
    for (const Json& entry : list) {
        if (!entry.is_object()) {
            continue;
        }
        if (const auto folder = entry.find("Folder");
            folder != entry.end() && *folder == Json(true)) {
            if (const auto children = entry.find("ChildrenArray"); children != entry.end()) {
                CollectPresets(*children, presets, depth + 1);
            }
        } else if (entry.contains("PresetName")) {
            presets.push_back(&entry);
        }
    }
}

std::string NameOf(const Json& preset) {
    const Json& name = preset["PresetName"];
    return name.is_string() ? name.get<std::string>() : name.dump();
}

std::string Names(const std::vector<const Json*>& presets) {
    std::string names;
    for (const Json* preset : presets) {
        names += (names.empty() ? "\"" : ", \"") + NameOf(*preset) + "\"";
    }
    return names;
}

struct TypeName {
    Json::value_t type;
    std::string_view name;
};
constexpr std::array kTypeNames{
    TypeName{Json::value_t::string, "a string"},
    TypeName{Json::value_t::boolean, "a boolean"},
    TypeName{Json::value_t::number_float, "a number"},
    TypeName{Json::value_t::array, "an array"},
};

std::string_view Describe(Json::value_t type) {
    for (const TypeName& entry : kTypeNames) {
        if (entry.type == type) {
            return entry.name;
        }
    }
    return "a value";
}

// "keyint=60:ref=3" as key → value, in order of the keys.
std::map<std::string, std::string, std::less<>> ParseOptions(std::string_view text) {
    std::map<std::string, std::string, std::less<>> options;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find(':'), text.size());
        const std::string_view option = text.substr(0, end);
        const std::size_t equals = option.find('=');
        if (!option.empty()) {
            options[std::string(option.substr(0, equals))] =
                equals == std::string_view::npos ? "" : std::string(option.substr(equals + 1));
        }
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return options;
}

std::optional<std::int32_t> WholeNumber(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The list position an x264 name stands at; an empty name (an entry x264 has no name
// for) never matches.
template <class Table, class Projection = std::identity>
std::optional<std::uint8_t> NamedPosition(const Table& names, std::string_view name,
                                          Projection projection = {}) {
    const int position = name.empty() ? -1 : PositionOf(names, name, projection);
    if (position < 0) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(position);
}

class Reader {
public:
    explicit Reader(const Json& preset) : m_preset(preset) {}

    HandBrakeImport Run() {
        CommonParams& common = m_profile.common;
        common.name = Text("PresetName");
        common.description = Text("PresetDescription");
        m_options = ParseOptions(Text("VideoOptionExtra"));
        ReadVideoEncoder();
        ReadFramerate();
        ReadRateControl();
        ReadKeyInterval();
        ReadPresets();
        ReadSize();
        ReadAudio();
        for (const auto& [key, value] : m_options) {
            m_result.warnings.push_back("VideoOptionExtra " + key + "=" + value +
                                        ": x264 option dropped");
        }
        for (const hb::DroppedSetting& setting : hb::kDroppedSettings) {
            WarnIfSet(m_preset, setting);
        }
        if (!m_result.error.empty()) {
            m_result.warnings.clear();
            return std::move(m_result);
        }
        m_result.profile = std::move(m_profile);
        return std::move(m_result);
    }

private:
    void Warn(std::string text) { m_result.warnings.push_back(std::move(text)); }

    // The key's value when it has the expected type; a wrong type refuses the preset.
    const Json* Typed(const Json& object, std::string_view key, Json::value_t type) {
        const auto found = object.find(key);
        if (found == object.end()) {
            return nullptr;
        }
        const bool number = type == Json::value_t::number_float && found->is_number();
        if (found->type() != type && !number) {
            if (m_result.error.empty()) {
                m_result.error = "preset \"" + NameOf(m_preset) + "\": " + std::string(key) +
                                 ": expected " + std::string(Describe(type)) + ", got " +
                                 found->dump();
            }
            return nullptr;
        }
        return &*found;
    }

    std::string Text(std::string_view key) { return Text(m_preset, key); }

    std::string Text(const Json& object, std::string_view key) {
        const Json* value = Typed(object, key, Json::value_t::string);
        return value == nullptr ? std::string() : value->get<std::string>();
    }

    std::optional<double> Number(const Json& object, std::string_view key) {
        const Json* value = Typed(object, key, Json::value_t::number_float);
        return value == nullptr ? std::nullopt : std::optional<double>(value->get<double>());
    }

    bool Flag(std::string_view key) {
        const Json* value = Typed(m_preset, key, Json::value_t::boolean);
        return value != nullptr && value->get<bool>();
    }

    std::optional<std::string> TakeOption(std::string_view key) {
        const auto found = m_options.find(key);
        if (found == m_options.end()) {
            return std::nullopt;
        }
        std::string value = found->second;
        m_options.erase(found);
        return value;
    }

    void WarnIfSet(const Json& object, const hb::DroppedSetting& setting) {
        const auto found = object.find(setting.key);
        if (found != object.end() && *found != Json::parse(setting.neutral)) {
            Warn(std::string(setting.key) + " " + found->dump() + ": " +
                 std::string(setting.what) + " dropped");
        }
    }

    void ReadVideoEncoder() {
        const std::string encoder = Text("VideoEncoder");
        if (encoder != hb::kX264 && encoder != hb::kX264TenBit) {
            Warn("VideoEncoder \"" + encoder + "\": a profile holds x264 (H264) only; its "
                                               "other video settings are kept");
        }
        m_tenBit = encoder == hb::kX264TenBit;
    }

    void ReadFramerate() {
        CommonParams& common = m_profile.common;
        const std::string rate = Text("VideoFramerate");
        const std::string mode = Text("VideoFramerateMode");
        const auto listed = std::find_if(hb::kRates.begin(), hb::kRates.end(),
                                         [&](const hb::Rate& r) { return r.name == rate; });
        if (listed == hb::kRates.end()) {
            if (!rate.empty() && rate != hb::kSameAsSource) {
                Warn("VideoFramerate \"" + rate + "\": not a HandBrake rate; the profile "
                                                  "follows the source");
            } else if (mode == hb::kConstantRate) {
                Warn("VideoFramerateMode \"cfr\" with the source's rate: the profile follows "
                     "the source's timing");
            }
            return;
        }
        common.framerateDefault = false;
        common.framerate = listed->value;
        if (mode == hb::kPeakRate) {
            Warn("VideoFramerateMode \"pfr\": a peak rate becomes the constant rate " + rate);
        } else if (mode == hb::kVariableRate) {
            Warn("VideoFramerateMode \"vfr\": a variable rate becomes the constant rate " + rate);
        }
    }

    void ReadRateControl() {
        H264Params& h264 = m_profile.h264;
        const double type = Number(m_preset, "VideoQualityType").value_or(hb::kConstantQuality);
        const auto qpMin = TakeOption(hb::kQpMinOption);
        const auto qpMax = TakeOption(hb::kQpMaxOption);
        if (type == hb::kAverageBitrate) {
            const std::optional<double> bitrate = Number(m_preset, "VideoAvgBitrate");
            h264.rcMode = kAbrCode;
            if (bitrate && *bitrate >= 1.0) {
                h264.bitrate = static_cast<std::int32_t>(std::min(*bitrate, 1e9));
            } else {
                Warn("VideoAvgBitrate " + (bitrate ? Json(*bitrate).dump() : "absent") +
                     ": not a bitrate; the profile takes " + std::to_string(h264.bitrate));
            }
            ReadCbr();
            WarnDropped(hb::kQpMinOption, qpMin);
            WarnDropped(hb::kQpMaxOption, qpMax);
            return;
        }
        const double quality = Number(m_preset, "VideoQualitySlider").value_or(0.0);
        h264.rcMode = kCqpCode;
        const std::optional<std::int32_t> pinned =
            qpMin && qpMin == qpMax ? WholeNumber(*qpMin) : std::nullopt;
        if (type == hb::kConstantQuality && pinned && *pinned >= 0 && *pinned <= kMaxQuantizer) {
            h264.qpConstant = static_cast<std::uint8_t>(*pinned);
            return;
        }
        WarnDropped(hb::kQpMinOption, qpMin);
        WarnDropped(hb::kQpMaxOption, qpMax);
        const double qp = std::clamp(std::round(quality), 0.0, double{kMaxQuantizer});
        if (type != hb::kConstantQuality) {
            Warn("VideoQualityType " + std::to_string(static_cast<int>(type)) +
                 ": not a bitrate or quality; the profile takes constant quantizer " +
                 std::to_string(static_cast<int>(qp)));
        } else {
            Warn("VideoQualitySlider " + Json(quality).dump() +
                 ": constant quality (RF) becomes constant quantizer " +
                 std::to_string(static_cast<int>(qp)));
        }
        h264.qpConstant = static_cast<std::uint8_t>(qp);
    }

    // CBR is an average bitrate held by a buffer of the same rate and signalled as CBR.
    void ReadCbr() {
        const std::string bitrate = std::to_string(m_profile.h264.bitrate);
        const auto maxRate = TakeOption(hb::kVbvMaxRateOption);
        const auto bufSize = TakeOption(hb::kVbvBufSizeOption);
        const auto nalHrd = TakeOption(hb::kNalHrdOption);
        if (maxRate == bitrate && bufSize == bitrate && nalHrd == hb::kNalHrdCbr) {
            m_profile.h264.rcMode = kCbrCode;
            return;
        }
        WarnDropped(hb::kVbvMaxRateOption, maxRate);
        WarnDropped(hb::kVbvBufSizeOption, bufSize);
        WarnDropped(hb::kNalHrdOption, nalHrd);
    }

    void WarnDropped(std::string_view option, const std::optional<std::string>& value) {
        if (value) {
            Warn("VideoOptionExtra " + std::string(option) + "=" + *value +
                 ": x264 option dropped");
        }
    }

    void ReadKeyInterval() {
        const CommonParams& common = m_profile.common;
        if (const auto keyInt = TakeOption(hb::kKeyIntOption)) {
            if (const auto value = WholeNumber(*keyInt); value && *value > 0) {
                m_profile.h264.maxKeyInt = *value;
                return;
            }
            WarnDropped(hb::kKeyIntOption, keyInt);
        }
        if (!common.framerateDefault) {
            m_profile.h264.maxKeyInt =
                hb::kDefaultKeySeconds * static_cast<std::int32_t>(std::ceil(common.framerate));
            return;
        }
        Warn("VideoOptionExtra without keyint: HandBrake keeps ten seconds of the source's "
             "frames; the profile takes " +
             std::to_string(m_profile.h264.maxKeyInt));
    }

    void ReadPresets() {
        H264Params& h264 = m_profile.h264;
        if (const std::string preset = Text("VideoPreset"); !preset.empty()) {
            if (const auto position = NamedPosition(ffmpeg_args::kX264Presets, preset)) {
                h264.preset = *position;
            } else {
                Warn("VideoPreset \"" + preset + "\": not an x264 preset; dropped");
            }
        }
        const std::string profile = Text("VideoProfile");
        if (const auto position = NamedPosition(ffmpeg_args::kX264Profiles, profile,
                                                &ffmpeg_args::X264Profile::name)) {
            h264.profile = *position;
        } else if (!profile.empty() && profile != hb::kAutoProfile) {
            Warn("VideoProfile \"" + profile + "\": not an H264 profile a profile holds; "
                                               "dropped");
        }
        if (m_tenBit && h264.profile != kHigh10) {
            Warn("VideoEncoder \"x264_10bit\": 10-bit output needs the high10 profile; "
                 "the profile takes high10");
            h264.profile = kHigh10;
        }
        ReadTunes();
        const H264Params defaults;
        h264.bPreset = h264.preset != defaults.preset || h264.profile != defaults.profile ||
                       h264.tune != defaults.tune;
    }

    void ReadTunes() {
        const std::string tunes = Text("VideoTune");
        bool first = true;
        for (const std::string& tune : ParseCommaList(tunes)) {
            const auto position = NamedPosition(ffmpeg_args::kX264Tunes, tune);
            if (position && first) {
                m_profile.h264.tune = *position;
                first = false;
            } else if (tune != "none") {
                Warn("VideoTune \"" + tune + "\": a profile holds one tune; dropped");
            }
        }
    }

    static std::vector<std::string> ParseCommaList(std::string_view text) {
        std::vector<std::string> items;
        while (!text.empty()) {
            const std::size_t end = std::min(text.find(','), text.size());
            if (end > 0) {
                items.emplace_back(text.substr(0, end));
            }
            text.remove_prefix(std::min(end + 1, text.size()));
        }
        return items;
    }

    void ReadSize() {
        CommonParams& common = m_profile.common;
        const double forcedWidth = Number(m_preset, "PictureForceWidth").value_or(0.0);
        const double forcedHeight = Number(m_preset, "PictureForceHeight").value_or(0.0);
        const bool forced = forcedWidth > 0.0 && forcedHeight > 0.0;
        const double width = forced ? forcedWidth : Number(m_preset, "PictureWidth").value_or(0.0);
        const double height =
            forced ? forcedHeight : Number(m_preset, "PictureHeight").value_or(0.0);
        if (width <= 0.0 || height <= 0.0) {
            return;
        }
        common.sizeDefault = false;
        common.width = static_cast<std::int32_t>(std::min(width, 1e9));
        common.height = static_cast<std::int32_t>(std::min(height, 1e9));
        if (const std::string par = Text("PicturePAR"); par != hb::kSquarePixels) {
            Warn("PicturePAR \"" + par + "\": a fixed size has square pixels in a profile");
        }
        if (!forced && (Flag("PictureKeepRatio") || Flag("PictureUseMaximumSize"))) {
            Warn("PictureWidth " + std::to_string(common.width) + ", PictureHeight " +
                 std::to_string(common.height) +
                 ": a largest size keeping the aspect ratio becomes the fixed size");
        }
    }

    void ReadAudio() {
        CommonParams& common = m_profile.common;
        const Json* tracks = Typed(m_preset, "AudioList", Json::value_t::array);
        const std::string selection = Text("AudioTrackSelectionBehavior");
        if (tracks == nullptr || tracks->empty() || selection == hb::kNoAudio) {
            common.enableAudio = false;
            return;
        }
        if (selection == hb::kAllTracks) {
            Warn("AudioTrackSelectionBehavior \"all\": a profile encodes one audio track");
        }
        if (tracks->size() > 1) {
            Warn("AudioList: " + std::to_string(tracks->size()) +
                 " audio tracks; a profile holds the first only");
        }
        const Json& track = tracks->front();
        if (!track.is_object()) {
            m_result.error = "preset \"" + NameOf(m_preset) +
                             "\": AudioList: expected objects, got " + track.dump();
            return;
        }
        const std::string encoder = Text(track, "AudioEncoder");
        if (encoder == hb::kNoAudio) {
            common.enableAudio = false;
            return;
        }
        const auto known = std::find(hb::kAudioEncoders.begin(), hb::kAudioEncoders.end(), encoder);
        const auto otherAac =
            std::find(hb::kOtherAacEncoders.begin(), hb::kOtherAacEncoders.end(), encoder);
        if (known != hb::kAudioEncoders.end()) {
            common.audioEncoder =
                codec_names::kAudioCodecs[static_cast<std::size_t>(known - hb::kAudioEncoders.begin())];
        } else if (otherAac == hb::kOtherAacEncoders.end()) {
            Warn("AudioEncoder \"" + encoder + "\": a profile holds AAC or MP3; AAC is used");
        }
        m_profile.aac.objectType = kAacLowComplexity;
        if (const auto bitrate = Number(track, "AudioBitrate"); bitrate && *bitrate >= 1.0) {
            m_profile.aac.bitrate =
                static_cast<std::int32_t>(std::min(*bitrate, 1e6)) * kBitsPerKilobit;
        } else {
            Warn("AudioBitrate " + (bitrate ? Json(*bitrate).dump() : "absent") +
                 ": not a bitrate; the profile takes " +
                 std::to_string(m_profile.aac.bitrate / kBitsPerKilobit) + " kbit/s");
        }
        for (const hb::DroppedSetting& setting : hb::kDroppedAudioSettings) {
            WarnIfSet(track, setting);
        }
    }

    const Json& m_preset;
    ProfileSettings m_profile;
    std::map<std::string, std::string, std::less<>> m_options; // x264 options not yet used
    bool m_tenBit = false;
    HandBrakeImport m_result;
};

} // namespace

HandBrakeImport ProfileFromHandBrake(std::string_view text,
                                     std::optional<std::string_view> presetName) {
    HandBrakeImport result;
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        result.error = std::string(kNotPresetFile) + ParseJson(text).error;
        return result;
    }
    std::vector<const Json*> presets;
    if (root.is_object() && root.contains("PresetList")) {
        CollectPresets(root["PresetList"], presets, 0);
    } else if (root.is_object() && root.contains("PresetName")) {
        presets.push_back(&root);
    } else {
        result.error = std::string(kNotPresetFile) + "no PresetList and no PresetName";
        return result;
    }
    if (presets.empty()) {
        result.error = std::string(kNotPresetFile) + "its PresetList holds no preset";
        return result;
    }
    const Json* chosen = nullptr;
    if (presetName) {
        const auto found = std::find_if(presets.begin(), presets.end(), [&](const Json* p) {
            const auto name = p->find("PresetName");
            return name->is_string() && name->get<std::string>() == *presetName;
        });
        if (found == presets.end()) {
            result.error = "no preset named \"" + std::string(*presetName) +
                           "\"; the file holds: " + Names(presets);
            return result;
        }
        chosen = *found;
    } else if (presets.size() > 1) {
        result.error = std::to_string(presets.size()) +
                       " presets; choose one with --preset: " + Names(presets);
        return result;
    } else {
        chosen = presets.front();
    }
    return Reader(*chosen).Run();
}
