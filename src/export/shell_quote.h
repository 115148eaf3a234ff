#pragma once

#include <string>
#include <string_view>
#include <vector>

// POSIX shell quoting: words of safe characters stay bare, anything else is put in
// single quotes (a quote inside becomes '\'').
std::string ShellQuote(std::string_view word);

// The words quoted and joined by single spaces, for one line of a shell command.
std::string ShellJoin(const std::vector<std::string>& words);
