#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Outside text (names from scene files, values from documents, ids from servers) shown in an
// error or a log line: a short prefix, so a megabyte-long value stays a one-line message, and
// control characters spelled out, so a NUL or a line feed cannot cut or forge a line.

namespace engine {

// The first `maxChars` characters of a text, "..." when cut (not splitting a UTF-8 letter).
std::string TextPrefix(std::string_view text, std::size_t maxChars = 60);

// Control characters (and DEL) written as \xHH; everything else as it is.
std::string EscapeControls(std::string_view text);

// `text` in double quotes: its prefix, controls, quotes and backslashes escaped.
std::string Quoted(std::string_view text, std::size_t maxChars = 60);

}  // namespace engine
