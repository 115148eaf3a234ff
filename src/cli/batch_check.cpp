#include "cli/batch_check.h"

#include "cli/profile_file_reader.h"
#include "fields/strict_check.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

namespace {

// Below this many files per thread, starting the thread costs more than it saves.
constexpr std::size_t kMinFilesPerWorker = 256;
constexpr unsigned kMaxWorkers = 8;
// Threads take files in small runs from a shared counter, so that one slowed down by
// the rest of the machine does not hold the others up at the end.
constexpr std::size_t kRun = 32;

void CheckShare(std::span<const std::string> files, bool strict, std::span<FileVerdict> verdicts,
                std::atomic<std::size_t>& next) {
    CProfileFileReader reader;
    for (;;) {
        const std::size_t begin = next.fetch_add(kRun);
        if (begin >= files.size()) {
            return;
        }
        const std::size_t end = std::min(files.size(), begin + kRun);
        for (std::size_t i = begin; i < end; ++i) {
            ProfileSettings profile;
            verdicts[i].load = reader.Read(files[i], profile);
            if (strict && verdicts[i].load) {
                verdicts[i].warnings = StrictCheck(profile, verdicts[i].load.unread);
            }
        }
    }
}

} // namespace

unsigned CheckWorkers(std::size_t files) {
    const unsigned cpus = std::max(1U, std::thread::hardware_concurrency());
    const std::size_t useful = std::max<std::size_t>(1, files / kMinFilesPerWorker);
    return static_cast<unsigned>(std::min<std::size_t>({cpus, useful, kMaxWorkers}));
}

std::vector<FileVerdict> CheckFiles(std::span<const std::string> files, bool strict,
                                    unsigned workers) {
    std::vector<FileVerdict> verdicts(files.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> threads;
    // The calling thread is one of the workers.
    for (unsigned w = 1; w < workers; ++w) {
        threads.emplace_back(CheckShare, files, strict, std::span(verdicts), std::ref(next));
    }
    CheckShare(files, strict, verdicts, next);
    for (std::thread& thread : threads) {
        thread.join();
    }
    return verdicts;
}
