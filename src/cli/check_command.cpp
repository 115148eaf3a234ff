/*
 * Checks the file operands a batch at a time, prints what was found, and sums it up in one exit
 * status. CheckFiles does the reading on several threads, but printing happens here on the calling
 * thread, by operand index, so the output follows argument order.
 */
#include "cli/check_command.h"

#include "cli/batch_check.h"
#include "cli/cli_words.h"
#include "cli/name_text.h"

#include <algorithm>
#include <ostream>
#include <vector>

namespace {

constexpr std::size_t kCheckBatch = 16384;

} // namespace

int CCheckCommand::Run() {
    const bool strict = m_line.Has(kStrictOption);
    bool refused = false;
    bool warned = false;
    // In batches, so that output keeps coming and memory stays bounded for long lists.
    const std::span<const std::string> files = m_line.Operands();
    for (std::size_t begin = 0; begin < files.size(); begin += kCheckBatch) {
        // The last batch is cut to what is left: 40000 files go through as 16384, 16384 and 7232.
        const auto batch = files.subspan(begin, std::min(kCheckBatch, files.size() - begin));
        const std::vector<FileVerdict> verdicts =
            CheckFiles(batch, strict, CheckWorkers(batch.size()));
        for (std::size_t i = 0; i < batch.size(); ++i) {
            const FileVerdict& verdict = verdicts[i];
            const std::string shown = name_text::Printable(batch[i]);
            if (!verdict.load) {
                refused = true;
                m_io.out << shown << ": " << verdict.load.Describe() << '\n';
                continue;
            }
            for (const FieldWarning& warning : verdict.warnings) {
                m_io.out << shown << ": "
                         << cli_words::Text(CliMessage::Warning, {WarningText(warning)}) << '\n';
            }
            if (verdict.warnings.empty()) {
                m_io.out << shown << ": " << cli_words::Text(CliMessage::CheckOk) << '\n';
            }
            warned = warned || !verdict.warnings.empty();
        }
    }
    // A refused file outranks warnings, so a run with both returns kExitFailed and kExitWarnings
    // means that every file loaded.
    if (refused) {
        return kExitFailed;
    }
    return warned ? kExitWarnings : kExitOk;
}
