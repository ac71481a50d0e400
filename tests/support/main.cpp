#define DOCTEST_CONFIG_IMPLEMENT_WITH_MAIN
#include "support/test.h"

doctest::String doctest::StringMaker<std::wstring>::convert(const std::wstring& text) {
  std::string shown = "[";
  for (const wchar_t c : text) {
    char piece[8];
    std::snprintf(piece, sizeof(piece), c >= L' ' && c <= L'~' ? "%c" : "<%X>", c);
    shown += piece;
  }
  return (shown + "]").c_str();
}
