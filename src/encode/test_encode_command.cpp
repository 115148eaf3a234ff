#include "encode/test_encode_command.h"

#include "export/ffmpeg_command.h"

namespace test_encode_command {

namespace {

const ffmpeg_command::Container& ContainerOf(const TestEncodeRequest& request) {
    return ffmpeg_command::kContainers[request.container < ffmpeg_command::kContainers.size()
                                           ? request.container
                                           : 0];
}

std::string FileUrl(std::string_view file) {
    return "file:" + std::string(file);
}

} // namespace

std::string PatternGraph(int seconds) {
    return "testsrc2=size=" + std::to_string(TestEncodeRequest::kPatternWidth) + "x" +
           std::to_string(TestEncodeRequest::kPatternHeight) +
           ":rate=" + std::to_string(TestEncodeRequest::kPatternRate) +
           ":duration=" + std::to_string(seconds);
}

std::string ToneGraph(int seconds) {
    return "sine=frequency=" + std::to_string(TestEncodeRequest::kToneFrequency) +
           ":sample_rate=" + std::to_string(TestEncodeRequest::kToneSampleRate) +
           ":duration=" + std::to_string(seconds);
}

std::vector<std::string> Words(const TestEncodeRequest& request, std::string_view outputFile) {
    // Errors only on stderr, the progress as key=value blocks on stdout, never a question
    // and never an existing file overwritten.
    std::vector<std::string> words{"ffmpeg", "-hide_banner", "-nostdin", "-nostats", "-loglevel",
                                   "error",  "-progress",    "pipe:1",   "-n"};
    if (request.inputFile.empty()) {
        for (const std::string& graph :
             {PatternGraph(request.seconds), ToneGraph(request.seconds)}) {
            words.insert(words.end(), {"-f", "lavfi", "-i", graph});
        }
    } else {
        words.insert(words.end(), {"-i", FileUrl(request.inputFile)});
    }
    // The length is the output's: read from the input, it would end on the input's last
    // frame and give a lower output rate a frame or two more than length x rate.
    words.insert(words.end(), {"-t", std::to_string(request.seconds)});
    for (std::string& option : OutputOptions(request)) {
        words.push_back(std::move(option));
    }
    words.push_back(FileUrl(outputFile));
    return words;
}

std::vector<std::string> OutputOptions(const TestEncodeRequest& request) {
    return ffmpeg_command::OutputOptions(request.profile, ContainerOf(request));
}

ExportAsk OutputAsk(const TestEncodeRequest& request) {
    return ffmpeg_command::OutputAsk(request.profile, ContainerOf(request));
}

std::string_view OutputExtension(const TestEncodeRequest& request) {
    return ContainerOf(request).extension;
}

} // namespace test_encode_command
