// Text echoed to a terminal from outside the program (an argument, the program's own name, a path)
// must not drive the terminal: its control bytes are shown, not sent.
#pragma once

#include <string>

// The text with every byte that is not printable ASCII (a line break, an escape, anything past
// 0x7e) and the backslash written as \xNN or \\, so an echoed argument stays one harmless line.
std::string EscapedForTerminal(const std::string &text);
