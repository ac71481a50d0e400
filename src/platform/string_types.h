#pragma once

#include <list>
#include <string>
#include <utility>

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

struct StringListNode {
  CString text;
  const StringListNode* next;
};

/// A place in a walk over a `CStringList`; null after the last string.
using POSITION = const StringListNode*;

/// A list of strings that never move, so one of them may be in use while more are added.
class CStringList {
 public:
  CStringList() = default;
  CStringList(const CStringList&) = delete;
  CStringList& operator=(const CStringList&) = delete;

  /// May raise `CMemoryException`, which leaves the list as it was.
  void AddTail(CString text) {
    StringListNode* last = nodes_.empty() ? nullptr : &nodes_.back();
    nodes_.push_back({std::move(text), nullptr});
    if (last) last->next = &nodes_.back();
  }
  void RemoveAll() { nodes_.clear(); }

  POSITION GetHeadPosition() const { return nodes_.empty() ? nullptr : &nodes_.front(); }

  /// Gives the string at `position` and moves that on to the next.
  const CString& GetNext(POSITION& position) const {
    return std::exchange(position, position->next)->text;
  }

 private:
  std::list<StringListNode> nodes_;
};
