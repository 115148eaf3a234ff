/*
 * Reads the JSON text of a HandBrake preset file and turns one preset into a profile, with notes
 * on what could not be carried over. Both public functions strip a byte order mark, parse the text
 * and gather the presets, folders included; the import then settles on exactly one preset and
 * hands it to CReader. The reader starts from a default profile and overwrites it group by group,
 * in an order that matters because later steps use what earlier ones found. The x264 options sit
 * in a shared map from which steps take what they handle, and what is left at the end is noted as
 * dropped. A refusal does not stop the reading, but it empties the notes and withholds the
 * profile.
 */
#include "export/handbrake_preset_reader.h"

#include "export/encoder_names.h"
#include "export/ffmpeg_args.h"
#include "export/handbrake_tables.h"
#include "fields/json_reader.h"
#include "fields/json_text.h"
#include "fields/strict_check.h"
#include "fs/number_text.h"
#include "profile/aac_tables.h"
#include "profile/h264_tables.h"
#include "profile/table_position.h"

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

namespace {

using Kind = JsonValue::Kind;
namespace hb = handbrake_tables;
using h264_tables::ModeOf;
using h264_tables::RateControl;
using Code = HandBrakeNoteCode;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The outermost list has depth 0, so lists down to depth 16 are read and deeper ones are skipped
// without a note. This bounds the recursion of CollectPresets.
constexpr int kMaxFolderDepth = 16;

// A preset and the folders it sits in, as HandBrakeCLI's --preset takes it:
// "/General/Very Fast 1080p30".
struct FoundPreset {
    // Points into the parsed JSON tree, which has to stay alive and unchanged while a FoundPreset
    // is in use.
    const JsonValue* preset;
    std::string path;
};

// The preset must have a PresetName key, since the lookup is dereferenced at once; CollectPresets
// and PresetsOf check for it first. A name that is no string is shown in its brief JSON form.
std::string NameOf(const JsonValue& preset) {
    const JsonValue& name = *preset.Find("PresetName");
    return name.kind == Kind::String ? name.text : json_text::Brief(name);
}

// Collects the presets of a list, looking into folders.
void CollectPresets(const JsonValue& list, const std::string& folder,
                    std::vector<FoundPreset>& presets, int depth) {
    // A list of another kind counts as holding no presets, so a malformed ChildrenArray costs its
    // own folder and not the whole file.
    if (list.kind != Kind::Array || depth > kMaxFolderDepth) {
        return;
    }
    for (const JsonValue& entry : list.items) {
        if (entry.kind != Kind::Object) {
            continue;
        }
        // Only a boolean true makes an entry a folder. With "Folder": false or "Folder": 1 the
        // entry is treated as a preset, provided it has a name.
        if (const JsonValue* folderFlag = entry.Find("Folder");
            folderFlag != nullptr && folderFlag->kind == Kind::Bool && folderFlag->boolean) {
            // A folder without children adds nothing, even when it has a PresetName, because the
            // preset branch below belongs to the outer test.
            if (const JsonValue* children = entry.Find("ChildrenArray")) {
                // Each level adds a slash and its name: "General" at the root gives "/General",
                // and a preset "Fast" in it "/General/Fast". An unnamed folder still adds its
                // slash.
                const std::string path =
                    folder + "/" + (entry.Find("PresetName") ? NameOf(entry) : std::string());
                CollectPresets(*children, path, presets, depth + 1);
            }
        } else if (entry.Find("PresetName") != nullptr) {
            presets.push_back({&entry, folder + "/" + NameOf(entry)});
        }
    }
}

// HandBrake's own files carry no byte order mark, but editors add one.
std::string_view WithoutByteOrderMark(std::string_view text) {
    // The result is a view into the caller's text, so it is valid as long as that text is.
    return text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text;
}

// A text of the catalogue as a word of a note.
HandBrakeWord Worded(std::string_view marked) {
    return {std::string(marked), true};
}

// What a JSON value is, as the notes say it: "a string" where the preset wants a value of
// another kind.
HandBrakeWord KindOf(Kind kind) {
    // A kind without a catalogue wording falls back to its plain description.
    const char* wording = KindWording(kind);
    return wording == nullptr ? HandBrakeWord{DescribeKind(kind)} : Worded(wording);
}

// A value as a note shows it: as the file writes it, or what it is where it holds more.
HandBrakeWord BriefWord(const JsonValue& value) {
    return value.kind == Kind::Array || value.kind == Kind::Object
               ? KindOf(value.kind)
               : HandBrakeWord{json_text::Brief(value)};
}

HandBrakeNote Refusal(Code code, std::vector<HandBrakeWord> words) {
    return {code, std::move(words)};
}

std::string Quoted(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "\"" : ", \"") + name + "\"";
    }
    return text;
}

// Each preset's name, or its folder path where another preset has the same name.
std::vector<std::string> ChoosableNames(const std::vector<FoundPreset>& presets) {
    // Counting needs a pass of its own: the first of two equal names has to be known as a
    // duplicate before it is added.
    std::map<std::string, int, std::less<>> uses;
    for (const FoundPreset& found : presets) {
        ++uses[NameOf(*found.preset)];
    }
    std::vector<std::string> names;
    for (const FoundPreset& found : presets) {
        std::string name = NameOf(*found.preset);
        // With "Fast" in folders A and B the list shows "/A/Fast" and "/B/Fast", while a name used
        // once stays short. The count is looked up before the name is moved from.
        names.push_back(uses[name] > 1 ? found.path : std::move(name));
    }
    return names;
}

// The presets of a preset file: a PresetList, a bare list as HandBrake ships its own
// presets, or one preset. Nothing when the root is none of these.
std::optional<std::vector<FoundPreset>> PresetsOf(const JsonValue& root) {
    std::vector<FoundPreset> presets;
    // The array test comes first, as a bare list has no keys to look up. An object with both
    // PresetList and PresetName is read as a list.
    if (root.kind == Kind::Array) {
        CollectPresets(root, "", presets, 0);
    } else if (const JsonValue* list = root.Find("PresetList")) {
        // A PresetList that is no array or holds no presets gives an empty vector, not nullopt, so
        // the caller can tell an empty list from a file of another shape.
        CollectPresets(*list, "", presets, 0);
    } else if (root.Find("PresetName") != nullptr) {
        // A lone preset gets a path as well, so it can be asked for as "Name" or as "/Name".
        presets.push_back({&root, "/" + NameOf(root)});
    } else {
        return std::nullopt;
    }
    return presets;
}

// "keyint=60:ref=3" as key → value, in order of the keys.
std::map<std::string, std::string, std::less<>> ParseOptions(std::string_view text) {
    std::map<std::string, std::string, std::less<>> options;
    while (!text.empty()) {
        // The last option has no colon after it: find gives npos, and min turns that into the end
        // of the text.
        const std::size_t end = std::min(text.find(':'), text.size());
        const std::string_view option = text.substr(0, end);
        // The first equals sign splits the option, so in "a=b=c" the value is "b=c".
        const std::size_t equals = option.find('=');
        // Empty pieces, as between the colons of "a=1::b=2", are skipped.
        if (!option.empty()) {
            // An option without an equals sign gets an empty value, and substr with npos takes the
            // whole option as its key. A key given twice keeps its last value.
            options[std::string(option.substr(0, equals))] =
                equals == std::string_view::npos ? "" : std::string(option.substr(equals + 1));
        }
        // Removes the option and its colon. For "keyint=60:ref=3" end is 9, so 10 characters go
        // and "ref=3" is left. The min matters for the last option, as remove_prefix must not go
        // past the end.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return options;
}

// A large whole number as a person writes it: 5000000000 rather than 5e+09.
std::string Digits(double value) {
    // Below this bound the value fits a 64-bit integer, so the cast is defined; it cuts off a
    // fraction. Larger values keep the JSON number form.
    constexpr double kLongestWritten = 1e15;
    return value < kLongestWritten ? std::to_string(static_cast<std::int64_t>(value))
                                   : json_text::Number(value);
}

// The list position an x264 name stands at; an empty name (an entry x264 has no name
// for) never matches.
template <class Table, class Projection = std::identity>
std::optional<std::uint8_t> NamedPosition(const Table& names, std::string_view name,
                                          Projection projection = {}) {
    // Without the test for an empty name, a missing setting would match a nameless table entry and
    // look like a choice made in the preset.
    const int position = name.empty() ? -1 : PositionOf(names, name, projection);
    if (position < 0) {
        return std::nullopt;
    }
    // The cast relies on tables of at most 256 entries.
    return static_cast<std::uint8_t>(position);
}

// Reads one preset into one result. It keeps a reference to the preset, which must outlive it, and
// Run moves the result out, so an object is good for a single Run.
class CReader {
public:
    explicit CReader(const JsonValue& preset) : m_preset(preset) {}

    // The order of the steps is part of the logic. Options are parsed before the steps that take
    // them, the encoder is known before rate control and presets use it, and the frame rate is
    // settled before the key interval is derived from it.
    HandBrakeImport Run() {
        CommonParams& common = m_profile.common;
        // Checked first, so that a repeated key is the reason given even when its value would be
        // refused as well.
        RefuseDuplicateKeys(m_preset);
        common.name = StorableText("PresetName");
        common.description = StorableText("PresetDescription");
        m_options = ParseOptions(Text("VideoOptionExtra"));
        ReadVideoEncoder();
        ReadFramerate();
        ReadRateControl();
        ReadKeyInterval();
        ReadPresets();
        ReadSize();
        ReadAudio();
        // Whatever no step took has no place in a profile and is noted, in key order. This has to
        // follow the last TakeOption call, or handled options would be reported as dropped.
        for (const auto& [key, value] : m_options) {
            WarnDropped(key, value);
        }
        for (const hb::DroppedSetting& setting : hb::kDroppedSettings) {
            WarnIfSet(m_preset, setting);
        }
        // The steps run to the end even after a refusal, so the notes may describe a profile that
        // is not handed out. They are cleared, and the profile stays empty, which makes the import
        // convert to false.
        if (m_result.error) {
            m_result.notes.clear();
            return std::move(m_result);
        }
        // What the editor's pages would show otherwise, said now rather than at a later check.
        m_result.checks = StrictCheck(m_profile);
        // Moved only after StrictCheck has looked at it.
        m_result.profile = std::move(m_profile);
        return std::move(m_result);
    }

private:
    void Warn(Code code, std::vector<HandBrakeWord> words) {
        m_result.notes.push_back({code, std::move(words)});
    }

    // The first reason the preset is refused is the one said.
    void Refuse(Code code, std::vector<HandBrakeWord> words) {
        // Refusing does not leave the calling step. It goes on with an empty or default value, and
        // Run discards the outcome.
        if (!m_result.error) {
            m_result.error = Refusal(code, std::move(words));
        }
    }

    // The key's value when it has the expected type; a wrong type refuses the preset.
    const JsonValue* Typed(const JsonValue& object, std::string_view key, Kind kind) {
        const JsonValue* found = object.Find(key);
        // A missing key is no error: the callers fall back to a default. The result is null here
        // and for a wrong type alike, but only the latter records a refusal.
        if (found == nullptr) {
            return nullptr;
        }
        if (found->kind != kind) {
            Refuse(Code::WrongType,
                   {{NameOf(m_preset)}, {std::string(key)}, KindOf(kind), BriefWord(*found)});
            return nullptr;
        }
        return found;
    }

    std::string Text(std::string_view key) { return Text(m_preset, key); }

    // A profile file cannot hold U+0000, so a text holding it refuses the preset.
    std::string StorableText(std::string_view key) {
        std::string text = Text(key);
        if (text.find('\0') != std::string::npos) {
            Refuse(Code::UnstorableText,
                   {{json_text::Quote(NameOf(m_preset))}, {std::string(key)}});
        }
        return text;
    }

    // A key given twice has no one value; HandBrake and a profile would read it differently.
    void RefuseDuplicateKeys(const JsonValue& object) {
        // Holds views of the keys in the parsed tree, so no key is copied. The check covers this
        // object's own keys and does not descend, which is why ReadAudio calls it again for the
        // track.
        std::set<std::string_view> seen;
        for (const JsonMember& member : object.members) {
            if (!seen.insert(member.first).second) {
                Refuse(Code::DuplicateKey, {{NameOf(m_preset)}, {json_text::Quote(member.first)}});
            }
        }
    }

    // A count as a profile holds it, at most `most`; more is said.
    std::int32_t Capped(std::string_view key, double value, double most, std::string_view unit) {
        // With a limit of 2000000000, a value of 5000000000 is noted and becomes 2000000000.
        if (value > most) {
            Warn(Code::MoreThanProfileHolds,
                 {{std::string(key)}, {Digits(value)}, {Digits(most) + std::string(unit)}});
        }
        // The limit is applied before the cast, because casting a double outside the range of
        // int32 is undefined. A fraction is cut off, so 1500.7 becomes 1500. Callers pass positive
        // values.
        return static_cast<std::int32_t>(std::min(value, most));
    }

    std::string Text(const JsonValue& object, std::string_view key) {
        const JsonValue* value = Typed(object, key, Kind::String);
        // Missing text and empty text look the same to the callers.
        return value == nullptr ? std::string() : value->text;
    }

    std::optional<double> Number(const JsonValue& object, std::string_view key) {
        const JsonValue* value = Typed(object, key, Kind::Number);
        return value == nullptr ? std::nullopt : value->NumberValue();
    }

    bool Flag(std::string_view key) {
        const JsonValue* value = Typed(m_preset, key, Kind::Bool);
        // A missing flag counts as false.
        return value != nullptr && value->boolean;
    }

    // Taking an option removes it from the map, which hides it from the final sweep in Run. A
    // caller must therefore use the value or pass it to WarnDropped, or the option disappears
    // without a note.
    std::optional<std::string> TakeOption(std::string_view key) {
        const auto found = m_options.find(key);
        if (found == m_options.end()) {
            return std::nullopt;
        }
        // Copied before the erase, which destroys the stored string.
        std::string value = found->second;
        m_options.erase(found);
        return value;
    }

    // Notes a setting the profile cannot hold, unless it is absent or has one of up to two values
    // that change nothing.
    void WarnIfSet(const JsonValue& object, const hb::DroppedSetting& setting) {
        const JsonValue* found = object.Find(setting.key);
        // The neutral values are JSON texts, compared as parsed values rather than as characters;
        // an empty text means there is none. The parse result is dereferenced unchecked, so a
        // table entry must be valid JSON.
        const auto neutral = [&](std::string_view text) {
            return !text.empty() && SameJson(*found, *ParseJson(text).value);
        };
        // The null test has to come first, since the lambda dereferences the value found.
        if (found == nullptr || neutral(setting.neutral) || neutral(setting.alsoNeutral)) {
            return;
        }
        Warn(setting.code, {{std::string(setting.key)}, BriefWord(*found), Worded(setting.said)});
    }

    void ReadVideoEncoder() {
        // Kept in members for later steps: the name and m_x264 choose the wording about quality in
        // ReadRateControl, and m_tenBit constrains the profile in ReadPresets.
        m_encoder = Text("VideoEncoder");
        m_x264 = m_encoder == hb::kX264 || m_encoder == hb::kX264TenBit;
        // Another encoder, or a missing one, is noted but not refused; the remaining settings are
        // still read.
        if (!m_x264) {
            Warn(Code::NotX264, {{"VideoEncoder"}, {m_encoder}});
        }
        m_tenBit = m_encoder == hb::kX264TenBit;
    }

    void ReadFramerate() {
        CommonParams& common = m_profile.common;
        const std::string rate = Text("VideoFramerate");
        const std::string mode = Text("VideoFramerateMode");
        // The rate is a text in the preset and is matched by its exact name, not by its number.
        const auto listed = std::find_if(hb::kRates.begin(), hb::kRates.end(),
                                         [&](const hb::Rate& r) { return r.name == rate; });
        if (listed == hb::kRates.end()) {
            // An unlisted rate leaves the profile at the source's rate. A missing rate or "same as
            // source" means just that and needs a note only when a constant rate was asked for.
            if (!rate.empty() && rate != hb::kSameAsSource) {
                Warn(Code::NotHandBrakeRate, {{"VideoFramerate"}, {rate}});
            } else if (mode == hb::kConstantRate) {
                Warn(Code::SourceRateKept, {{"VideoFramerateMode"}, {mode}});
            }
            return;
        }
        // ReadKeyInterval looks at this flag to decide whether there is a rate to calculate with.
        common.framerateDefault = false;
        common.framerate = listed->value;
        // The rate is taken in each mode, and the two modes that let it vary are noted. A constant
        // or missing mode passes without one.
        if (mode == hb::kPeakRate) {
            Warn(Code::PeakRateMadeConstant, {{"VideoFramerateMode"}, {mode}, {rate}});
        } else if (mode == hb::kVariableRate) {
            Warn(Code::VariableRateMadeConstant, {{"VideoFramerateMode"}, {mode}, {rate}});
        }
    }

    void ReadRateControl() {
        H264Params& h264 = m_profile.h264;
        // A preset that does not state its type is read as constant quality.
        const double type = Number(m_preset, "VideoQualityType").value_or(hb::kConstantQuality);
        // Taken before the modes part, so that both branches account for these options and neither
        // is left to the final sweep.
        const auto qpMin = TakeOption(hb::kQpMinOption);
        const auto qpMax = TakeOption(hb::kQpMaxOption);
        if (type == hb::kAverageBitrate) {
            const std::optional<double> bitrate = Number(m_preset, "VideoAvgBitrate");
            h264.rcMode = ModeOf(RateControl::AverageBitrate).code;
            // A missing bitrate, or one below 1, leaves the profile's default in place, and the
            // note names that default.
            if (bitrate && *bitrate >= 1.0) {
                h264.bitrate = Capped("VideoAvgBitrate", *bitrate, hb::kMostCount, "");
            } else {
                WarnNotBitrate("VideoAvgBitrate", bitrate, std::to_string(h264.bitrate));
            }
            // Has to follow the bitrate, as it compares the buffer options with it, and the mode
            // set above, as it may replace it.
            ReadCbr();
            WarnDropped(hb::kQpMinOption, qpMin);
            WarnDropped(hb::kQpMaxOption, qpMax);
            // Two passes are a bitrate mode's; HandBrake ignores them for constant quality.
            WarnIfSet(m_preset, hb::kTwoPass);
            // The turbo setting only affects two-pass encoding, so it is worth a note only when
            // that is on.
            if (Flag(hb::kTwoPass.key)) {
                WarnIfSet(m_preset, hb::kTurboTwoPass);
            }
            return;
        }
        const double quality = Number(m_preset, "VideoQualitySlider").value_or(0.0);
        const h264_tables::RateControlMode& quantizer = ModeOf(RateControl::ConstantQuantizer);
        h264.rcMode = quantizer.code;
        // Equal lower and upper limits leave x264 one quantizer, which is how the preset writer
        // expresses a constant quantizer. The texts themselves must be equal: "20" and "20" pin
        // it, "20" and "020" do not.
        const std::optional<std::int32_t> pinned =
            qpMin && qpMin == qpMax
                ? number_text::ReadNumber<std::int32_t>(*qpMin, number_text::kPlain)
                : std::nullopt;
        // Here the quality slider is ignored and no note is needed, as the quantizer carries over
        // exactly. Outside the mode's range the pin is not used.
        if (type == hb::kConstantQuality && pinned && *pinned >= quantizer.minimum &&
            *pinned <= quantizer.maximum) {
            h264.qpConstant = static_cast<std::uint8_t>(*pinned);
            return;
        }
        WarnDropped(hb::kQpMinOption, qpMin);
        WarnDropped(hb::kQpMaxOption, qpMax);
        // Rounding comes before clamping: 20.5 becomes 21 and is then held to the mode's range.
        // The clamp also keeps the value fit for the cast to uint8 below.
        const double qp =
            std::clamp(std::round(quality), double{quantizer.minimum}, double{quantizer.maximum});
        // The quantizer is the same in the three cases but the reason to mention it differs: an
        // unknown quality type, an x264 quality that is not a quantizer, or a scale belonging to
        // another encoder.
        if (type != hb::kConstantQuality) {
            Warn(Code::NotQualityType, {{"VideoQualityType"},
                                        {std::to_string(static_cast<int>(type))},
                                        {std::to_string(static_cast<int>(qp))}});
        } else if (m_x264) {
            Warn(Code::QualityMadeQuantizer, {{"VideoQualitySlider"},
                                              {JsonValue::Real(quality).text},
                                              {std::to_string(static_cast<int>(qp))}});
        } else {
            Warn(Code::OtherQualityScale, {{"VideoQualitySlider"},
                                           {JsonValue::Real(quality).text},
                                           {m_encoder},
                                           {std::to_string(static_cast<int>(qp))}});
        }
        h264.qpConstant = static_cast<std::uint8_t>(qp);
    }

    // CBR is an average bitrate held by a buffer of the same rate and signalled as CBR.
    void ReadCbr() {
        // Compared as text with the bitrate already capped. For 6000, both buffer options must
        // read exactly "6000".
        const std::string bitrate = std::to_string(m_profile.h264.bitrate);
        const auto maxRate = TakeOption(hb::kVbvMaxRateOption);
        const auto bufSize = TakeOption(hb::kVbvBufSizeOption);
        const auto nalHrd = TakeOption(hb::kNalHrdOption);
        // An option that was not given is an empty optional and equals no text, so the three have
        // to be present together.
        if (maxRate == bitrate && bufSize == bitrate && nalHrd == hb::kNalHrdCbr) {
            m_profile.h264.rcMode = ModeOf(RateControl::ConstantBitrate).code;
            return;
        }
        // Otherwise the mode stays average bitrate, and each option that was given is noted on its
        // own.
        WarnDropped(hb::kVbvMaxRateOption, maxRate);
        WarnDropped(hb::kVbvBufSizeOption, bufSize);
        WarnDropped(hb::kNalHrdOption, nalHrd);
    }

    void WarnDropped(std::string_view option, const std::string& value) {
        Warn(Code::X264OptionDropped, {{"VideoOptionExtra"}, {std::string(option)}, {value}});
    }

    // A bitrate that is absent or below one: the profile keeps its own, taken.
    void WarnNotBitrate(std::string_view key, std::optional<double> bitrate, std::string taken) {
        // A bitrate such as 0 is quoted in the note, while a missing one has nothing to quote.
        if (bitrate) {
            Warn(Code::NotBitrate,
                 {{std::string(key)}, {JsonValue::Real(*bitrate).text}, {std::move(taken)}});
        } else {
            Warn(Code::NoBitrate, {{std::string(key)}, {std::move(taken)}});
        }
    }

    // For options already taken: one that was not given needs no note.
    void WarnDropped(std::string_view option, const std::optional<std::string>& value) {
        if (value) {
            WarnDropped(option, *value);
        }
    }

    // The interval comes from the x264 option if that is usable, else from the fixed frame rate,
    // else from the profile's default.
    void ReadKeyInterval() {
        const CommonParams& common = m_profile.common;
        if (const auto keyInt = TakeOption(hb::kKeyIntOption)) {
            // Text that is no whole number, zero and negative values fall through to the frame
            // rate, after a note.
            if (const auto value =
                    number_text::ReadNumber<std::int32_t>(*keyInt, number_text::kPlain);
                value && *value > 0) {
                m_profile.h264.maxKeyInt = *value;
                return;
            }
            WarnDropped(hb::kKeyIntOption, keyInt);
        }
        if (!common.framerateDefault) {
            // The rate is rounded up to whole frames, so 29.97 counts as 30 and the interval is 30
            // times kDefaultKeySeconds.
            m_profile.h264.maxKeyInt =
                hb::kDefaultKeySeconds * static_cast<std::int32_t>(std::ceil(common.framerate));
            return;
        }
        // With the source's rate kept, seconds cannot be turned into frames here, so the default
        // stands and the note says which it is.
        Warn(Code::NoKeyInterval, {{"VideoOptionExtra"},
                                   {std::string(hb::kKeyIntOption)},
                                   {std::to_string(m_profile.h264.maxKeyInt)}});
    }

    void ReadPresets() {
        H264Params& h264 = m_profile.h264;
        if (const std::string preset = Text("VideoPreset"); !preset.empty()) {
            // An unknown name is noted and leaves the default position in place.
            if (const auto position = NamedPosition(ffmpeg_args::kX264Presets, preset)) {
                h264.preset = *position;
            } else {
                Warn(Code::NotX264Preset, {{"VideoPreset"}, {preset}});
            }
        }
        const std::string profile = Text("VideoProfile");
        if (const auto position = NamedPosition(ffmpeg_args::kX264Profiles, profile,
                                                &ffmpeg_args::X264Profile::name)) {
            h264.profile = *position;
        } else if (!profile.empty() && profile != hb::kAutoProfile) {
            Warn(Code::NotH264Profile, {{"VideoProfile"}, {profile}});
        }
        // Looks at the profile as settled above, default or named. A ten-bit encoder overrides
        // even a profile the preset names, if that one is not ten-bit.
        if (m_tenBit && !ffmpeg_args::kX264Profiles[h264.profile].tenBit) {
            const std::string tenBit(ffmpeg_args::kX264Profiles[ffmpeg_args::kTenBitProfile].name);
            Warn(Code::TenBitNeedsProfile,
                 {{"VideoEncoder"}, {std::string(hb::kX264TenBit)}, {tenBit}});
            h264.profile = ffmpeg_args::kTenBitProfile;
        }
        ReadTunes();
        const H264Params defaults;
        // The profile applies its preset group only when this flag is set, so it is raised once
        // one of the three differs from its default. It must come after ReadTunes and the ten-bit
        // correction, which can both change them.
        h264.bPreset = h264.preset != defaults.preset || h264.profile != defaults.profile ||
                       h264.tune != defaults.tune;
    }

    void ReadTunes() {
        const std::string tunes = Text("VideoTune");
        bool first = true;
        // The profile holds one tune, so the first one found in the table wins. An unknown name
        // before it is noted but does not use up the place; "none" asks for nothing and passes
        // silently.
        for (const std::string& tune : ParseCommaList(tunes)) {
            const auto position = NamedPosition(ffmpeg_args::kX264Tunes, tune);
            if (position && first) {
                m_profile.h264.tune = *position;
                first = false;
            } else if (tune != "none") {
                Warn(Code::ExtraTune, {{"VideoTune"}, {tune}});
            }
        }
    }

    static std::vector<std::string> ParseCommaList(std::string_view text) {
        std::vector<std::string> items;
        while (!text.empty()) {
            const std::size_t end = std::min(text.find(','), text.size());
            // Skips empty items, so "a,,b," gives "a" and "b". Order and repeats are kept.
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
        // A forced size counts only when both sides are given; with one side the preset falls back
        // to PictureWidth and PictureHeight.
        const bool forced = forcedWidth > 0.0 && forcedHeight > 0.0;
        const double width = forced ? forcedWidth : Number(m_preset, "PictureWidth").value_or(0.0);
        const double height =
            forced ? forcedHeight : Number(m_preset, "PictureHeight").value_or(0.0);
        if (width <= 0.0 || height <= 0.0) {
            // Without a size the profile keeps the input's size and pixel shape.
            if (const std::string par = Text("PicturePAR");
                !par.empty() && par != hb::kKeepPixelShape && par != hb::kLoosePixelShape) {
                Warn(Code::PixelShapeKept, {{"PicturePAR"}, {par}});
            }
            return;
        }
        // From here the profile has a fixed size and no longer follows the input.
        common.sizeDefault = false;
        common.width =
            Capped(forced ? "PictureForceWidth" : "PictureWidth", width, hb::kMostCount, "");
        common.height =
            Capped(forced ? "PictureForceHeight" : "PictureHeight", height, hb::kMostCount, "");
        // A missing PicturePAR is not the square setting either, so it is noted with an empty
        // value.
        if (const std::string par = Text("PicturePAR"); par != hb::kSquarePixels) {
            Warn(Code::PixelsMadeSquare, {{"PicturePAR"}, {par}});
        }
        // Without a forced size, these flags make width and height an upper bound that HandBrake
        // fits the picture into. The profile takes them as the exact size, and the note shows them
        // after capping.
        if (!forced && (Flag("PictureKeepRatio") || Flag("PictureUseMaximumSize"))) {
            Warn(Code::LargestSizeMadeFixed, {{"PictureWidth"},
                                              {std::to_string(common.width)},
                                              {"PictureHeight"},
                                              {std::to_string(common.height)}});
        }
    }

    void ReadAudio() {
        CommonParams& common = m_profile.common;
        const JsonValue* tracks = Typed(m_preset, "AudioList", Kind::Array);
        const std::string selection = Text("AudioTrackSelectionBehavior");
        // A wrong type for AudioList also ends up here, but has already been recorded as a
        // refusal.
        if (tracks == nullptr || tracks->items.empty() || selection == hb::kNoAudio) {
            common.enableAudio = false;
            return;
        }
        if (selection == hb::kAllTracks) {
            Warn(Code::AllAudioTracks, {{"AudioTrackSelectionBehavior"}, {selection}});
        }
        if (tracks->items.size() > 1) {
            Warn(Code::ExtraAudioTracks, {{"AudioList"}, {std::to_string(tracks->items.size())}});
        }
        // Only the first track is read; the number of tracks was noted above.
        const JsonValue& track = tracks->items.front();
        if (track.kind != Kind::Object) {
            // Tracks that are no objects are the reason said, whatever was found before.
            m_result.error =
                Refusal(Code::NotObjects, {{NameOf(m_preset)}, {"AudioList"}, BriefWord(track)});
            return;
        }
        RefuseDuplicateKeys(track);
        const std::string encoder = Text(track, "AudioEncoder");
        if (encoder == hb::kNoAudio) {
            common.enableAudio = false;
            return;
        }
        const encoder_names::Audio* known =
            encoder_names::Find(encoder_names::kAudio, encoder, &encoder_names::Audio::handbrake);
        const auto otherAac =
            std::find(hb::kOtherAacEncoders.begin(), hb::kOtherAacEncoders.end(), encoder);
        // An encoder from the list of other AAC encoders changes nothing and needs no note. An
        // unknown one is noted, and the profile keeps its default encoder.
        if (known != nullptr) {
            common.audioEncoder = known->codec;
        } else if (otherAac == hb::kOtherAacEncoders.end()) {
            Warn(Code::NotAacOrMp3, {{"AudioEncoder"}, {encoder}});
        }
        m_profile.aac.objectType = aac_tables::kLowComplexity;
        if (const auto bitrate = Number(track, "AudioBitrate"); bitrate && *bitrate >= 1.0) {
            // The preset counts in kbit/s and the profile in units smaller by kAudioBitrateUnit.
            // The limit is divided by that unit first, so that the product cannot exceed
            // kMostCount.
            m_profile.aac.bitrate = Capped("AudioBitrate", *bitrate,
                                           hb::kMostCount / hb::kAudioBitrateUnit, " kbit/s") *
                                    hb::kAudioBitrateUnit;
        } else {
            // The default is converted back to kbit/s, the unit the preset uses.
            WarnNotBitrate("AudioBitrate", bitrate,
                           std::to_string(m_profile.aac.bitrate / hb::kAudioBitrateUnit) +
                               " kbit/s");
        }
        // These settings belong to a track, so they are looked up in the track; Run covers those
        // of the preset itself.
        for (const hb::DroppedSetting& setting : hb::kDroppedAudioSettings) {
            WarnIfSet(track, setting);
        }
    }

    const JsonValue& m_preset;
    // Starts with the defaults, which remain wherever the preset says nothing usable.
    ProfileSettings m_profile;
    std::map<std::string, std::string, std::less<>> m_options; // x264 options not yet used
    std::string m_encoder;                                     // VideoEncoder
    bool m_x264 = false;
    bool m_tenBit = false;
    HandBrakeImport m_result;
};

} // namespace

std::vector<std::string> HandBrakePresetNames(std::string_view text) {
    const JsonParseResult parsed = ParseJson(WithoutByteOrderMark(text));
    if (!parsed) {
        return {};
    }
    const auto presets = PresetsOf(*parsed.value);
    // These are copies, as the parsed tree ends with this function. A string name listed here can
    // be passed back to ProfileFromHandBrake, as can a path.
    return presets ? ChoosableNames(*presets) : std::vector<std::string>();
}

HandBrakeImport ProfileFromHandBrake(std::string_view text,
                                     std::optional<std::string_view> presetName) {
    HandBrakeImport result;
    const JsonParseResult parsed = ParseJson(WithoutByteOrderMark(text));
    if (!parsed) {
        result.error = Refusal(Code::NotJson, {{parsed.error}});
        return result;
    }
    // The presets point into parsed, which therefore has to live until the reader has run.
    const std::optional<std::vector<FoundPreset>> presets = PresetsOf(*parsed.value);
    if (!presets) {
        result.error = Refusal(Code::NoPresetListOrName, {{"PresetList"}, {"PresetName"}});
        return result;
    }
    if (presets->empty()) {
        // A bare list has no PresetList key to name, so it gets a note of its own.
        result.error = parsed.value->kind == Kind::Array
                           ? Refusal(Code::ListWithoutPreset, {})
                           : Refusal(Code::PresetListEmpty, {{"PresetList"}});
        return result;
    }
    const std::vector<std::string> names = ChoosableNames(*presets);
    // Without a name the choice must be unambiguous; the note lists the names to choose from.
    if (!presetName && presets->size() > 1) {
        result.error =
            Refusal(Code::SeveralPresets, {{std::to_string(presets->size())}, {Quoted(names)}});
        return result;
    }
    std::vector<const FoundPreset*> matches;
    for (const FoundPreset& found : *presets) {
        const JsonValue& name = *found.preset->Find("PresetName");
        // Both the path and the plain name are accepted, so presets that share a name can be told
        // apart by path. With no name given, the one preset matches.
        if (!presetName || found.path == *presetName ||
            (name.kind == Kind::String && name.text == *presetName)) {
            matches.push_back(&found);
        }
    }
    if (matches.empty()) {
        // Dereferencing the name is sound here: without one, the single preset would have matched.
        result.error = Refusal(Code::NoPresetNamed, {{std::string(*presetName)}, {Quoted(names)}});
        return result;
    }
    // Several presets share the name, so the note lists their paths, one of which can be asked for
    // instead.
    if (matches.size() > 1) {
        std::vector<std::string> paths;
        for (const FoundPreset* match : matches) {
            paths.push_back(match->path);
        }
        result.error = Refusal(
            Code::SeveralPresetsNamed,
            {{std::to_string(matches.size())}, {std::string(*presetName)}, {Quoted(paths)}});
        return result;
    }
    return CReader(*matches.front()->preset).Run();
}
