#include "foundation/version.h"

#include <strsafe.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/owners.h"

static_assert(sizeof(_tagSVersionTag) == 8 && offsetof(_tagSVersionTag, byMinor) == 2 &&
                  offsetof(_tagSVersionTag, byMajor) == 3 &&
                  offsetof(_tagSVersionTag, dwRevision) == 4,
              "hosts and twsu.dll share this layout");

namespace {

/// Part of a version block. Lengths, keys and texts in it are all made of 16-bit words.
using Words = std::wstring_view;

class VersionBlock {
 public:
  HRESULT Read(const wchar_t* path) {
    DWORD unused = 0;
    size_ = path ? GetFileVersionInfoSizeW(path, &unused) : 0;
    if (size_ == 0) return E_UNEXPECTED;
    data_ = TryAllocate<wchar_t>((size_t{size_} + 1) / sizeof(wchar_t));
    if (!data_) return E_UNEXPECTED;
    return GetFileVersionInfoW(path, 0, size_, data_.Get()) ? S_OK : E_FAIL;
  }

  Words Content() const { return {data_.Get(), size_ / sizeof(wchar_t)}; }

  std::optional<VS_FIXEDFILEINFO> FixedRecord() const {
    VS_FIXEDFILEINFO record;
    void* found = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(data_.Get(), L"\\", &found, &length) || length < sizeof(record)) return {};

    // The length is only what the file claims; so is the block's own, in its first word.
    const size_t end = std::min<size_t>(size_, data_.Get()[0]);
    const size_t offset =
        reinterpret_cast<UINT_PTR>(found) - reinterpret_cast<UINT_PTR>(data_.Get());
    if (offset > end || end - offset < sizeof(record)) return {};

    std::memcpy(&record, found, sizeof(record));
    if (record.dwSignature != static_cast<DWORD>(VS_FFI_SIGNATURE)) return {};
    return record;
  }

 private:
  OwnedBlock<wchar_t> data_;
  DWORD size_ = 0;
};

using FixedField = DWORD VS_FIXEDFILEINFO::*;

HRESULT ReadTag(const wchar_t* path, FixedField high, FixedField low, _tagSVersionTag* tag) {
  VersionBlock block;
  if (const HRESULT result = block.Read(path); FAILED(result)) return result;
  const auto record = block.FixedRecord();
  if (!record) return E_FAIL;
  *tag = {.wBuild = HIWORD((*record).*low),
          .byMinor = LOBYTE(LOWORD((*record).*high)),
          .byMajor = LOBYTE(HIWORD((*record).*high)),
          .dwRevision = LOWORD((*record).*low)};
  return S_OK;
}

/// What follows the first `count` words and their padding to a 32-bit boundary.
Words After(Words words, size_t count) {
  words.remove_prefix(std::min(count + count % 2, words.size()));
  return words;
}

/// A node of the block's tree: its size in bytes, value length and type, then key, value, children.
struct Entry {
  Words key;
  size_t valueLength;
  Words body;

  Words Children() const { return After(body, (valueLength + 1) / sizeof(wchar_t)); }
};

/// Takes the first entry off `siblings`. One that claims too much is cut to what is there.
std::optional<Entry> TakeEntry(Words& siblings) {
  constexpr size_t kHeaderWords = 3;
  if (siblings.empty()) return {};
  const size_t size = siblings[0];
  const Words entry = siblings.substr(0, size / sizeof(wchar_t));
  const size_t keyEnd = entry.find(L'\0', kHeaderWords);
  if (keyEnd == Words::npos) return {};
  siblings = After(siblings, (size + 1) / sizeof(wchar_t));
  return Entry{entry.substr(kHeaderWords, keyEnd - kHeaderWords), entry[1],
               After(entry, keyEnd + 1)};
}

std::optional<Entry> FindEntry(Words siblings, int levelsDown, Words key) {
  while (const auto entry = TakeEntry(siblings)) {
    if (levelsDown == 0) {
      if (entry->key == key) return entry;
    } else if (const auto found = FindEntry(entry->Children(), levelsDown - 1, key)) {
      return found;
    }
  }
  return {};
}

DWORD VersionWord(const _tagSVersionTag* tag) {
  return DWORD{tag->byMajor} << 24 | DWORD{tag->byMinor} << 16 | tag->wBuild;
}

int Compare(DWORD a, DWORD b) {
  return (a > b) - (a < b);
}

template <typename Part>
Part Stepped(Part part, int step) {
  return static_cast<Part>(part + static_cast<DWORD>(step));
}

}  // namespace

HRESULT GetFileVersionTag(const wchar_t* path, _tagSVersionTag* tag) {
  return ReadTag(path, &VS_FIXEDFILEINFO::dwFileVersionMS, &VS_FIXEDFILEINFO::dwFileVersionLS, tag);
}

HRESULT GetProductVersionTag(const wchar_t* path, _tagSVersionTag* tag) {
  return ReadTag(path, &VS_FIXEDFILEINFO::dwProductVersionMS, &VS_FIXEDFILEINFO::dwProductVersionLS,
                 tag);
}

HRESULT GetVersionProductName(const wchar_t* path, wchar_t* name) {
  VersionBlock block;
  if (const HRESULT result = block.Read(path); FAILED(result)) return result;

  // Not VerQueryValueW, which needs a language and trusts the lengths in the block.
  // Below the root lie the sections, their string tables, and then the strings.
  Words content = block.Content();
  const auto root = TakeEntry(content);
  const auto entry = root ? FindEntry(root->Children(), 2, L"ProductName") : std::nullopt;
  if (!entry) return E_FAIL;

  // Resource compilers disagree on the unit of a text's length, so its NUL decides.
  const size_t length = entry->valueLength == 0 ? 0 : entry->body.find(L'\0');
  if (length >= kProductNameCapacity) return E_FAIL;
  name[entry->body.copy(name, length)] = L'\0';
  return S_OK;
}

int CompareVersionTag(const _tagSVersionTag* a, const _tagSVersionTag* b) {
  return Compare(VersionWord(a), VersionWord(b));
}

int CompareVersionTagFull(const _tagSVersionTag* a, const _tagSVersionTag* b) {
  const int order = CompareVersionTag(a, b);
  return order != 0 ? order : Compare(a->dwRevision, b->dwRevision);
}

void SplitVersionTag(const _tagSVersionTag* tag, int* major, int* minor, int* build,
                     int* revision) {
  *major = tag->byMajor;
  *minor = tag->byMinor;
  *build = tag->wBuild;
  *revision = LOWORD(tag->dwRevision);
}

void AddVersionTagMajor(_tagSVersionTag* tag, int step) {
  if (tag && step != 0) *tag = {0, 0, Stepped(tag->byMajor, step), 1};
}

void AddVersionTagMinor(_tagSVersionTag* tag, int step) {
  if (tag && step != 0) *tag = {0, Stepped(tag->byMinor, step), tag->byMajor, 1};
}

void AddVersionTagBuild(_tagSVersionTag* tag, int step) {
  if (tag && step != 0) *tag = {Stepped(tag->wBuild, step), tag->byMinor, tag->byMajor, 1};
}

void AddVersionTagRevision(_tagSVersionTag* tag, int step) {
  if (tag && step != 0) tag->dwRevision = Stepped(LOWORD(tag->dwRevision), step);
}

wchar_t* FormatVersionTag(wchar_t* text, const _tagSVersionTag* tag) {
  StringCchPrintfW(text, kVersionTextCapacity, L"%lu.%lu.%lu.%lu", DWORD{tag->byMajor},
                   DWORD{tag->byMinor}, DWORD{tag->wBuild}, DWORD{LOWORD(tag->dwRevision)});
  return text;
}
