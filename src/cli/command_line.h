#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// An option a command takes: a flag (--strict) or one taking a value (--name NAME).
struct OptionSpec {
    std::string_view name;
    bool takesValue = false;
};

// The options of a command that takes those of a helper (shared) and its own.
template <std::size_t N, std::size_t M>
constexpr std::array<OptionSpec, N + M> JoinOptions(const std::array<OptionSpec, N>& shared,
                                                    const std::array<OptionSpec, M>& own) {
    std::array<OptionSpec, N + M> options{};
    std::copy(shared.begin(), shared.end(), options.begin());
    std::copy(own.begin(), own.end(), options.begin() + N);
    return options;
}

// One command's arguments split into options and operands. Options may stand before,
// between or after the operands; "--" ends them, so an operand may start with "-".
class CCommandLine {
public:
    // Empty error() and the split line, or what is wrong with the line.
    static CCommandLine Parse(std::span<const std::string> args,
                              std::span<const OptionSpec> options);

    const std::string& Error() const { return m_error; }
    bool HelpAsked() const { return m_help; }
    const std::vector<std::string>& Operands() const { return m_operands; }
    bool Has(std::string_view option) const;
    std::optional<std::string> Value(std::string_view option) const;

private:
    std::string m_error;
    bool m_help = false;
    std::vector<std::string> m_operands;
    std::vector<std::pair<std::string_view, std::string>> m_options;
};
