/*
 * Loads two profiles, prints their differences and tells by the exit status whether there were
 * any.
 */
#include "cli/diff_command.h"

#include "cli/profile_load.h"
#include "fields/profile_diff.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

int CDiffCommand::Run() {
    const std::span<const std::string> args = m_line.Operands();
    const std::optional<ProfileSettings> from = LoadProfile(args[0], m_io.err);
    const std::optional<ProfileSettings> to = LoadProfile(args[1], m_io.err);
    // Tested after both loads, so both files are tried. kExitFailed already means "they differ"
    // here.
    if (!from || !to) {
        return kExitUsage;
    }
    const std::vector<std::string> lines = DiffProfiles(*from, *to);
    for (const std::string& difference : lines) {
        m_io.out << difference << '\n';
    }
    return lines.empty() ? kExitOk : kExitFailed;
}
