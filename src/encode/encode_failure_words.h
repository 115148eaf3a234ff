#pragma once

#include "encode/encode_failure.h"

#include <QString>
#include <optional>
#include <string>
#include <string_view>

// What went wrong, in the language the program's words are chosen in (words/words.h):
// the window shows it under its heading, the command-line tool prints it in English.
namespace encode_failure_words {

// "输入中没有 ffprobe 能读取的视频或音频", "cannot read the input: no such file"; a tool's lines as
// it wrote them, naming the input as the person knows it. fileReason, when given, stands
// for the file layer's reason of a refused file (one the window words itself).
QString Said(const EncodeFailure& failure, const std::optional<QString>& fileReason = {});
// The same as bytes, its words as they came: a name that is not UTF-8 stays as it is, for
// the command-line tool to print as it prints names.
std::string Text(const EncodeFailure& failure);
// "未安装 ffmpeg；请安装软件包 ffmpeg。": a program the encode needs is missing, and the
// package that provides it.
QString ToolMissing(std::string_view tool, std::string_view package);

} // namespace encode_failure_words
