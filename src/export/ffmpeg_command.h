#pragma once

#include "export/export_ask.h"
#include "profile/profile_settings.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// A whole FFmpeg command for a profile: the input, the profile's options as
// ffmpeg_args::ForProfile gives them, what the output container needs, and the output.
namespace ffmpeg_command {

struct Container {
    std::string_view extension;              // also the name people choose it by
    std::array<std::string_view, 2> options; // empty entries are left out
};

// The containers a command is offered for. FFmpeg picks the muxer by the extension, so
// only options a muxer does not choose by itself are listed.
inline constexpr std::array<Container, 4> kContainers{{
    // The index goes before the media, so playback can start before the whole file is read.
    {"mp4", {"-movflags", "+faststart"}},
    {"mkv", {"", ""}},
    {"flv", {"", ""}},
    {"ts", {"", ""}},
}};

// The profile's options followed by those the container needs: the command's words
// between the input and the output.
std::vector<std::string> OutputOptions(const ProfileSettings& profile, const Container& container);

// What OutputOptions ask, typed; format is the container's unless the profile names a
// muxer of its own.
ExportAsk OutputAsk(const ProfileSettings& profile, const Container& container);

// "ffmpeg -i input <options> output.<extension>" as words, each a shell word of its own.
std::vector<std::string> Words(const ProfileSettings& profile, const Container& container,
                               std::string_view input, std::string_view outputStem);

} // namespace ffmpeg_command
