#pragma once

#include <string>
#include <vector>

/// A growable wide text. Whatever makes it grow may raise `CMemoryException`.
class CString {
 public:
  CString() = default;
  CString(const wchar_t* text) : text_(text ? text : L"") {}

  operator const wchar_t*() const { return text_.c_str(); }
  size_t GetLength() const { return text_.size(); }

  void Empty() { text_.clear(); }
  void SetString(const wchar_t* text, size_t length) { text_.assign(text, length); }
  void Append(const wchar_t* text, size_t length) { text_.append(text, length); }

 private:
  std::wstring text_;
};

/// A place in a walk over a `CStringList`; null after the last string.
using POSITION = const CString*;

/// A list of strings. Changing it ends the validity of every `POSITION` in it.
class CStringList {
 public:
  /// May raise `CMemoryException`, which leaves the list as it was.
  void AddTail(CString text) { strings_.push_back(std::move(text)); }
  void RemoveAll() { strings_.clear(); }

  POSITION GetHeadPosition() const { return strings_.empty() ? nullptr : strings_.data(); }

  /// Gives the string at `position` and moves that on to the next.
  const CString& GetNext(POSITION& position) const {
    const CString& current = *position;
    position = position == &strings_.back() ? nullptr : position + 1;
    return current;
  }

 private:
  std::vector<CString> strings_;
};
