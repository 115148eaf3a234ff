#pragma once

#include "encode/test_encode_request.h"
#include "export/export_ask.h"

#include <string>
#include <string_view>
#include <vector>

// The FFmpeg command a test encode runs, the program's name first: the encoder view's
// command for the profile and container, with the input and output put in and
// -progress for the runner. Files go with the file: protocol, so that no name (one
// starting with "-", "concat:" or "http:") is read as anything else.
namespace test_encode_command {

// The lavfi graphs of the built-in input, for this many seconds.
std::string PatternGraph(int seconds);
std::string ToneGraph(int seconds);

std::vector<std::string> Words(const TestEncodeRequest& request, std::string_view outputFile);

// The output options of Words: the profile's, then the container's.
std::vector<std::string> OutputOptions(const TestEncodeRequest& request);

// What OutputOptions ask, typed.
ExportAsk OutputAsk(const TestEncodeRequest& request);

// The extension of the output: the container's.
std::string_view OutputExtension(const TestEncodeRequest& request);

} // namespace test_encode_command
