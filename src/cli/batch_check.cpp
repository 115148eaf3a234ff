#include "batch_check.h"

#include "profile_file_reader.h"
#include "strict_check.h"

#include <algorithm>
#include <thread>

namespace {

// Below this many files per thread, starting the thread costs more than it saves.
constexpr std::size_t kMinFilesPerWorker = 256;
constexpr unsigned kMaxWorkers = 8;

void CheckRange(std::span<const std::string> files, bool strict, std::span<FileVerdict> verdicts) {
    ProfileFileReader reader;
    for (std::size_t i = 0; i < files.size(); ++i) {
        ProfileSettings profile;
        verdicts[i].load = reader.Read(files[i], profile);
        if (strict && verdicts[i].load) {
            verdicts[i].warnings = StrictCheck(profile);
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
    const std::size_t count =
        std::clamp<std::size_t>(workers, 1, std::max<std::size_t>(1, files.size()));
    const std::size_t share = (files.size() + count - 1) / count;
    std::vector<std::thread> threads;
    // The calling thread takes the first share itself.
    for (std::size_t w = 1; w < count; ++w) {
        const std::size_t begin = std::min(files.size(), w * share);
        const std::size_t end = std::min(files.size(), begin + share);
        threads.emplace_back(CheckRange, files.subspan(begin, end - begin), strict,
                             std::span(verdicts).subspan(begin, end - begin));
    }
    const std::size_t first = std::min(files.size(), share);
    CheckRange(files.first(first), strict, std::span(verdicts).first(first));
    for (std::thread& thread : threads) {
        thread.join();
    }
    return verdicts;
}
