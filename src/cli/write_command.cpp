/*
 * Reads and parses all of standard input before it touches the file, so bad JSON prints its errors
 * and ends the run with the file neither locked nor written.
 */
#include "cli/write_command.h"

#include "cli/doubtful_values.h"
#include "cli/profile_save.h"
#include "fields/profile_json.h"
#include "fs/file_lock.h"

#include <istream>
#include <iterator>
#include <ostream>
#include <string>

int CWriteCommand::Run() {
    const std::string& file = m_line.Operands()[0];
    const std::string input{std::istreambuf_iterator<char>(m_io.in),
                            std::istreambuf_iterator<char>()};
    const ProfileJsonResult parsed = ProfileFromJson(input);
    if (!parsed) {
        for (const std::string& error : parsed.errors) {
            m_io.err << error << '\n';
        }
        return kExitUsage;
    }
    WarnDoubtfulValues(*parsed.profile, {}, m_io.err);
    // Held until Run returns, so the lock covers the whole save.
    const CFileLock lock(file);
    if (lock.IsBusy()) {
        return SayBusy(file, m_io.err);
    }
    return SaveProfile(*parsed.profile, file, m_io.err);
}
