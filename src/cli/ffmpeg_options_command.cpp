/*
 * Loads the profile named by the one operand and prints its FFmpeg arguments as a single
 * shell-joined line on standard output, while the warnings go to standard error.
 */
#include "cli/ffmpeg_options_command.h"

#include "cli/profile_load.h"
#include "cli/warning_lines.h"
#include "export/ffmpeg_args.h"
#include "export/shell_quote.h"

#include <optional>
#include <ostream>

int CFfmpegOptionsCommand::Run() {
    const std::optional<ProfileSettings> profile = LoadProfile(m_line.Operands()[0], m_io.err);
    if (!profile) {
        return kExitFailed;
    }
    const ffmpeg_args::Options options = ffmpeg_args::ForProfile(*profile);
    SayWarnings(options.warnings, m_io.err);
    m_io.out << ShellJoin(options.args) << '\n';
    return kExitOk;
}
