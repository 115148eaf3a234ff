/*
 * Builds the words of an FFmpeg command by joining what ffmpeg_args::ForProfile derives from the
 * profile with the options of the chosen container. Words takes everything between input and
 * output from OutputOptions, while OutputAsk applies the same muxer rule to the typed form.
 */
#include "export/ffmpeg_command.h"

#include "export/ffmpeg_args.h"

namespace ffmpeg_command {

std::vector<std::string> OutputOptions(const ProfileSettings& profile, const Container& container) {
    ffmpeg_args::Options args = ffmpeg_args::ForProfile(profile);
    // Moving args.args out leaves args.asked intact, which the loop below still reads to learn
    // whether the profile named a muxer.
    std::vector<std::string> options = std::move(args.args);
    // A profile that names its own muxer (-f adts) gets none of the container's options.
    for (const std::string_view option : container.options) {
        if (!option.empty() && args.asked.format.empty()) {
            options.emplace_back(option);
        }
    }
    return options;
}

ExportAsk OutputAsk(const ProfileSettings& profile, const Container& container) {
    ExportAsk asked = ffmpeg_args::ForProfile(profile).asked;
    if (asked.format.empty()) {
        asked.format = container.extension;
    }
    return asked;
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
