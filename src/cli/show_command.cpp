/*
 * Loads the profile named by the operand and prints it as JSON; a failed load ends the run before
 * anything reaches the output.
 */
#include "cli/show_command.h"

#include "cli/profile_load.h"
#include "fields/profile_json.h"

#include <optional>
#include <ostream>

int CShowCommand::Run() {
    const std::optional<ProfileSettings> profile = LoadProfile(m_line.Operands()[0], m_io.err);
    if (!profile) {
        return kExitFailed;
    }
    m_io.out << ProfileToJson(*profile,
                              m_line.Has(kNamesOption) ? ListValues::Names : ListValues::Numbers);
    return kExitOk;
}
