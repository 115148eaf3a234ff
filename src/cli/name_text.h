#pragma once

#include <string>
#include <string_view>

// File names and other arguments as messages print them. A name is the bytes the
// person gave; printed raw, a newline in it would forge a line of output and an escape
// sequence would reach the terminal.
namespace name_text {

// The name as it is when it holds only printable characters of well-formed UTF-8 and
// does not start with '"'; otherwise Quoted(name), as ls and git do.
std::string Printable(std::string_view name);

// The name in double quotes, with \", \\, \t, \n, \r, \a, \b, \f, \v and \ooo (three
// octal digits per byte) for the other control characters (C0, DEL, C1), the marks that
// reorder text (U+202A–U+202E, U+2066–U+2069) and each byte of ill-formed UTF-8.
std::string Quoted(std::string_view name);

} // namespace name_text
