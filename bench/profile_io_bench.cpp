// Profile load and save against bare pugixml on the same bytes, in the same run, so the
// ratios hold on any machine. File I/O is measured apart; the ratios leave it out. They
// compare CPU time, which other work on a shared machine disturbs less than wall time.
#include "profile/profile_io.h"

#include <QDir>
#include <QTemporaryDir>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <pugixml.hpp>
#include <string>

namespace {

ProfileSettings TypicalProfile() {
    ProfileSettings p;
    p.common.name = "\xE9\xAB\x98\xE6\xB8\x85 1080p"; // "高清 1080p"
    p.common.description = "H264 ABR 4000 kbit/s, AAC 128 kbit/s, ADTS";
    p.common.width = 1920;
    p.common.height = 1080;
    p.common.framerate = 29.97;
    p.common.framerateDefault = false;
    p.common.sizeDefault = false;
    p.h264.bitrate = 4000;
    p.h264.bPreset = true;
    p.h264.preset = 6;
    p.h264.profile = 2;
    p.h264.tune = 0;
    p.aac.objectType = 2;
    p.aac.outputType = 1;
    return p;
}

const std::string& TypicalBytes() {
    static const std::string bytes = SerializeProfile(TypicalProfile());
    return bytes;
}

class StringWriter final : public pugi::xml_writer {
public:
    explicit StringWriter(std::string& out) : m_out(out) {}
    void write(const void* data, std::size_t size) override {
        m_out.append(static_cast<const char*>(data), size);
    }

private:
    std::string& m_out;
};

void LoadProfile(benchmark::State& state) {
    const std::string& bytes = TypicalBytes();
    for (auto _ : state) {
        ProfileSettings profile;
        const ProfileLoadResult result = ReadProfileFromMemory(bytes.data(), bytes.size(), profile);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(profile);
    }
}
BENCHMARK(LoadProfile);

// The least any reader of the parsed tree does: the bare parse, then every node's name and
// text read once through pugixml's accessors, converting nothing. A reference for the load
// ratio: how much of it the walk alone takes.
std::size_t WalkEveryNode(const pugi::xml_node root) {
    std::size_t bytes = 0;
    std::array<pugi::xml_node, 8> parents{}; // the typical profile nests four deep
    std::size_t depth = 0;
    pugi::xml_node node = root.first_child();
    for (;;) {
        bytes += std::strlen(node.name()) + std::strlen(node.value());
        const pugi::xml_node child = node.first_child();
        if (child && depth < parents.size()) {
            parents[depth++] = node;
            node = child;
            continue;
        }
        node = node.next_sibling();
        while (!node && depth > 0) {
            node = parents[--depth].next_sibling();
        }
        if (!node) {
            return bytes;
        }
    }
}

void ParseBare(benchmark::State& state, bool walk) {
    const std::string& bytes = TypicalBytes();
    for (auto _ : state) {
        pugi::xml_document doc;
        const pugi::xml_parse_result result = doc.load_buffer(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(result);
        if (walk) {
            benchmark::DoNotOptimize(WalkEveryNode(doc));
        }
        benchmark::DoNotOptimize(doc);
    }
}

void BareParse(benchmark::State& state) {
    ParseBare(state, false);
}
BENCHMARK(BareParse);

void BareParseAndWalk(benchmark::State& state) {
    ParseBare(state, true);
}
BENCHMARK(BareParseAndWalk);

void SaveProfile(benchmark::State& state) {
    const ProfileSettings profile = TypicalProfile();
    for (auto _ : state) {
        std::string bytes = SerializeProfile(profile);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(SaveProfile);

// The same document, already built: only its serialisation is measured.
void BareSerialise(benchmark::State& state) {
    pugi::xml_document doc;
    doc.load_buffer(TypicalBytes().data(), TypicalBytes().size());
    for (auto _ : state) {
        std::string bytes;
        StringWriter writer(bytes);
        doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BareSerialise);

void ReadProfileFile(benchmark::State& state) {
    QTemporaryDir dir;
    const std::string path = ProfilePathOf(dir.filePath("typical.epfx"));
    SaveProfileAt(TypicalProfile(), path);
    for (auto _ : state) {
        ProfileSettings profile;
        benchmark::DoNotOptimize(ReadProfileAt(path, profile));
    }
}
BENCHMARK(ReadProfileFile);

void SaveProfileFile(benchmark::State& state) {
    QTemporaryDir dir;
    const std::string path = ProfilePathOf(dir.filePath("typical.epfx"));
    const ProfileSettings profile = TypicalProfile();
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveProfileAt(profile, path));
    }
}
BENCHMARK(SaveProfileFile);

// Prints as usual and keeps each benchmark's CPU time per iteration for the ratios: the
// median when repetitions were asked for, else the single run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                m_median[name] = run.GetAdjustedCPUTime();
            } else if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                m_single[name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // target 0: a reference, no target.
    void PrintRatio(const char* what, const std::string& ours, const std::string& bare,
                    double target) const {
        const auto& times = m_median.empty() ? m_single : m_median;
        const auto a = times.find(ours);
        const auto b = times.find(bare);
        if (a == times.end() || b == times.end() || b->second <= 0.0) {
            return;
        }
        const double ratio = a->second / b->second;
        if (target <= 0.0) {
            std::printf("%-5s %s / %s = %.2fx (reference)\n", what, ours.c_str(), bare.c_str(),
                        ratio);
            return;
        }
        std::printf("%-5s %s / %s = %.2fx (target <= %.0fx) %s\n", what, ours.c_str(), bare.c_str(),
                    ratio, target, ratio <= target ? "ok" : "OVER");
    }

private:
    std::map<std::string, double> m_median;
    std::map<std::string, double> m_single;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    constexpr double kTarget = 2.0;
    reporter.PrintRatio("load", "LoadProfile", "BareParse", kTarget);
    reporter.PrintRatio("save", "SaveProfile", "BareSerialise", kTarget);
    reporter.PrintRatio("walk", "BareParseAndWalk", "BareParse", 0.0);
    return 0;
}
