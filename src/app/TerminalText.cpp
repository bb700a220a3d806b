/*
 * Escapes bytes for the terminal; e.g. byte 0x1b becomes \x1b, its high nibble 1 and low nibble 11
 * picking '1' and 'b' from kHex.
 */
#include "app/TerminalText.h"

std::string EscapedForTerminal(const std::string &text) {
  static const char kHex[] = "0123456789abcdef";
  std::string shown;
  for (const char ch : text) {
    const unsigned char byte = static_cast<unsigned char>(ch);
    if (byte == '\\') {
      shown += "\\\\";
    } else if (byte >= 0x20 && byte < 0x7f) {
      shown += ch;
    } else {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 15];
    }
  }
  return shown;
}
