/*
 * Splits one command's arguments in a single pass, guided by the command's option table. Parse
 * reports a mistake through Error and not by a failure of its own, so a caller must look at Error
 * before it relies on the rest. Has and Value then search the options collected.
 */
#include "cli/command_line.h"

#include "cli/cli_words.h"
#include "cli/name_text.h"

#include <algorithm>

namespace {

constexpr std::string_view kEndOfOptions = "--";

bool IsOption(std::string_view arg) {
    // "-" alone is an operand, as for most tools.
    return arg.size() > 1 && arg.front() == '-';
}

} // namespace

CCommandLine CCommandLine::Parse(std::span<const std::string> args,
                                 std::span<const OptionSpec> options) {
    CCommandLine line;
    bool optionsEnded = false;
    // The first mistake ends the loop, so Error holds one message.
    for (std::size_t i = 0; i < args.size() && line.m_error.empty(); ++i) {
        const std::string_view arg = args[i];
        if (optionsEnded || !IsOption(arg)) {
            line.m_operands.push_back(args[i]);
            continue;
        }
        if (arg == kEndOfOptions) {
            optionsEnded = true;
            continue;
        }
        if (arg == "-h" || arg == "--help") {
            line.m_help = true;
            continue;
        }
        // Without "=", find gives npos and name is the whole argument. "--name=x" splits into
        // "--name" and "x", and "--name=" gives an empty value, not a missing one.
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        const auto known = std::find_if(options.begin(), options.end(),
                                        [name](const OptionSpec& o) { return o.name == name; });
        if (known == options.end()) {
            line.m_error = cli_words::Text(CliMessage::UnknownOption, {name_text::Quoted(arg)});
        } else if (line.Has(name)) {
            line.m_error = cli_words::Text(CliMessage::OptionGivenTwice, {name});
        } else if (!known->takesValue && equals != std::string_view::npos) {
            line.m_error = cli_words::Text(CliMessage::OptionTakesNoValue, {name});
        } else if (!known->takesValue) {
            // The key stored is the table's view, not one into args, so the line does not depend
            // on args staying alive.
            line.m_options.emplace_back(known->name, std::string());
        } else if (equals != std::string_view::npos) {
            line.m_options.emplace_back(known->name, std::string(arg.substr(equals + 1)));
        } else if (i + 1 < args.size()) {
            // The next argument is the value even if it starts with "-", and ++i keeps it from
            // being read again.
            line.m_options.emplace_back(known->name, args[++i]);
        } else {
            line.m_error = cli_words::Text(CliMessage::OptionNeedsValue, {name});
        }
    }
    return line;
}

bool CCommandLine::Has(std::string_view option) const {
    return std::any_of(m_options.begin(), m_options.end(),
                       [option](const auto& o) { return o.first == option; });
}

// A flag that was given yields an empty string; nullopt means the option is absent.
std::optional<std::string> CCommandLine::Value(std::string_view option) const {
    for (const auto& [name, value] : m_options) {
        if (name == option) {
            return value;
        }
    }
    return std::nullopt;
}
