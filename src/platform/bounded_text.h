// Used on both sides of the ABI border, so it includes C headers only.
#pragma once

#include <string.h>

inline bool IsNullOrEmpty(const wchar_t* text) {
  return !text || *text == L'\0';
}

/// Copies `length` characters and a NUL into a buffer of `capacity` characters; the two may
/// overlap. A text that does not fit is never cut short: the buffer is emptied and the result is
/// false.
inline bool CopyText(wchar_t* buffer, size_t capacity, const wchar_t* text, size_t length) {
  if (capacity == 0) return false;
  const bool fits = length < capacity;
  if (fits && length != 0) memmove(buffer, text, length * sizeof(wchar_t));
  buffer[fits ? length : 0] = L'\0';
  return fits;
}

/// The same for a NUL-terminated text, of which at most `capacity` characters are read.
/// A null text empties the buffer and gives false.
inline bool CopyText(wchar_t* buffer, size_t capacity, const wchar_t* text) {
  return CopyText(buffer, capacity, text, text ? wcsnlen(text, capacity) : capacity);
}
