#include "export/ffmpeg_command.h"

#include "export/ffmpeg_args.h"

#include <algorithm>

namespace ffmpeg_command {

std::vector<std::string> OutputOptions(const ProfileSettings& profile, const Container& container) {
    std::vector<std::string> options = ffmpeg_args::ForProfile(profile).args;
    // A profile that names its own muxer (-f adts) gets none of the container's options.
    const bool ownMuxer = std::find(options.begin(), options.end(), "-f") != options.end();
    for (const std::string_view option : container.options) {
        if (!option.empty() && !ownMuxer) {
            options.emplace_back(option);
        }
    }
    return options;
}

std::vector<std::string> Words(const ProfileSettings& profile, const Container& container,
                               std::string_view input, std::string_view outputStem) {
    std::vector<std::string> words{"ffmpeg", "-i", std::string(input)};
    for (std::string& option : OutputOptions(profile, container)) {
        words.push_back(std::move(option));
    }
    words.push_back(std::string(outputStem) + "." + std::string(container.extension));
    return words;
}

} // namespace ffmpeg_command
