#include "foundation/version.h"

#include <climits>
#include <cstring>
#include <random>

#include "support/import_hook.h"
#include "support/process.h"
#include "support/test.h"
#include "support/test_heap.h"

namespace {

_tagSVersionTag Tag(BYTE major, BYTE minor, WORD build, DWORD revision) {
  return {build, minor, major, revision};
}

std::wstring Text(const _tagSVersionTag& tag) {
  wchar_t text[kVersionTextCapacity];
  return FormatVersionTag(text, &tag);
}

// Version blocks that no resource compiler would write, built from 16-bit words.

std::wstring Padded(std::wstring words) {
  words.resize(words.size() + words.size() % 2);
  return words;
}

std::wstring Node(const std::wstring& key, size_t valueLength, const std::wstring& body) {
  std::wstring node = Padded(L"\0\0\0"s + key + L'\0') + body;
  node[0] = static_cast<wchar_t>(node.size() * 2);
  node[1] = static_cast<wchar_t>(valueLength);
  return Padded(node);
}

std::wstring String(const std::wstring& key, const std::wstring& value) {
  return Node(key, value.size() + 1, value + L'\0');
}

std::wstring Table(const std::wstring& strings) {
  return Node(L"040904B0", 0, strings);
}

const std::wstring kFixed = L"\x04BD\xFEEF\0\1\2\1\4\3"s + std::wstring(18, L'\0');  // 1.2.3.4

std::wstring Block(const std::wstring& tables, const std::wstring& fixed = kFixed) {
  return Node(L"VS_VERSION_INFO", fixed.size() * 2, fixed + Node(L"StringFileInfo", 0, tables));
}

/// Calls `read` with `block` as every file's version block, ending at a guard page.
template <typename Output>
HRESULT ReadFrom(const std::wstring& block, HRESULT (*read)(const wchar_t*, Output*), Output* out) {
  const auto size = HOOK_IMPORT(nullptr, GetFileVersionInfoSizeW,
                                [&](auto...) { return block.size() * sizeof(wchar_t); });
  const auto content =
      HOOK_IMPORT(nullptr, GetFileVersionInfoW, [&](auto, auto, auto, DWORD bytes, void* data) {
        return std::memcpy(data, block.data(), bytes) != nullptr;
      });
  const TestHeap heap;
  return read(L"any.dll", out);
}

}  // namespace

TEST_CASE("a real resource gives its file version, product version and product name") {
  const std::wstring path = Built(L"fixtures\\recorder.dll");
  _tagSVersionTag tag = Tag(9, 9, 9, 0xFFFFFFFF);
  CHECK(GetFileVersionTag(path.c_str(), &tag) == S_OK);
  CHECK(std::memcmp(&tag, "\0\0\x01\x0C\x07\0\0\0", 8) == 0);
  CHECK(GetProductVersionTag(path.c_str(), &tag) == S_OK);
  CHECK(Text(tag) == L"44.2.65535.4"s);
  wchar_t name[kProductNameCapacity];
  CHECK(GetVersionProductName(path.c_str(), name) == S_OK);
  CHECK(name == L"Recorder"s);
}

TEST_CASE("a version that can't be read leaves the outputs alone") {
  _tagSVersionTag tag = Tag(9, 9, 9, 9);
  wchar_t name[kProductNameCapacity] = L"untouched";
  const std::wstring bare = Built(L"fixtures\\no_version.dll");
  const std::wstring good = Built(L"fixtures\\recorder.dll");
  for (const wchar_t* path : {bare.c_str(), L"missing.dll", static_cast<const wchar_t*>(nullptr)}) {
    CHECK(GetFileVersionTag(path, &tag) == E_UNEXPECTED);
    CHECK(GetVersionProductName(path, name) == E_UNEXPECTED);
  }
  CHECK((TestHeap(0), GetFileVersionTag(good.c_str(), &tag)) == E_UNEXPECTED);
  {
    const auto hook = HOOK_IMPORT(nullptr, GetFileVersionInfoW, [](auto...) { return FALSE; });
    CHECK(GetProductVersionTag(good.c_str(), &tag) == E_FAIL);
    CHECK(GetVersionProductName(good.c_str(), name) == E_FAIL);
  }
  for (const std::wstring& block :
       {Block(L"", kFixed.substr(0, 24)), Block(L"", L""), Block(L"", L"X" + kFixed.substr(1)),
        Block(L"").substr(0, 45)}) {
    CHECK(ReadFrom(block, GetFileVersionTag, &tag) == E_FAIL);
  }
  CHECK(Text(tag) == L"9.9.9.9"s);
  CHECK(name == L"untouched"s);
  CHECK(ReadFrom(Block(L""), GetFileVersionTag, &tag) == S_OK);
  CHECK(Text(tag) == L"1.2.3.4"s);
}

TEST_CASE("the first entry whose whole key is ProductName decides, within its own bounds") {
  const std::wstring key = L"ProductName";
  const std::wstring next = String(L"Next", L"neighbour");
  const std::wstring longest(119, L'n');
  const struct {
    std::wstring tables;
    HRESULT result;
    std::wstring name;
  } rows[] = {
      {Table(String(key, longest)), S_OK, longest},
      {Table(String(key, longest + L"n")) + Table(String(key, L"short")), E_FAIL, L"untouched"},
      {Table(next) + Table(String(key, L"second") + String(key, L"third")), S_OK, L"second"},
      {Table(String(key, L"") + next), S_OK, L""},
      {Table(Node(key, 0, L"") + next), S_OK, L""},
      {Table(String(L"Old" + key, L"no") + String(L"Note", key) + String(key, L"yes")), S_OK,
       L"yes"},
      {Table(String(key + L"Short", L"no") + String(key, L"yes")), S_OK, L"yes"},
      {Table(String(L"Note", key) + next), E_FAIL, L"untouched"},
      {Table(Node(key, 4, L"open") + next), E_FAIL, L"untouched"},
  };
  for (const auto& row : rows) {
    CAPTURE(row.tables);
    wchar_t name[kProductNameCapacity] = L"untouched";
    CHECK(ReadFrom(Block(row.tables), GetVersionProductName, name) == row.result);
    CHECK(name == row.name);
  }
}

TEST_CASE("cut and scrambled version blocks are never read past their end") {
  const std::wstring whole = Block(Table(String(L"A", L"b") + String(L"ProductName", L"name")));
  wchar_t name[kProductNameCapacity];
  for (size_t length = 1; length < whole.size() - 1; ++length) {
    CHECK(ReadFrom(whole.substr(0, length), GetVersionProductName, name) == E_FAIL);
  }
  std::mt19937 random(1);
  for (int round = 0; round < 5000; ++round) {
    std::wstring block = whole.substr(0, 1 + random() % (whole.size() * 2));
    for (auto edits = random() % 6; edits > 0; --edits) {
      block[random() % block.size()] = static_cast<wchar_t>(random() >> (16 + random() % 16));
    }
    const HRESULT result = ReadFrom(block, GetVersionProductName, name);
    CHECK((result == S_OK || result == E_FAIL));

    // The system's own query needs the zeroed slack that the system always adds to a block.
    _tagSVersionTag tag;
    const HRESULT fixed = ReadFrom(block + std::wstring(4, L'\0'), GetFileVersionTag, &tag);
    CHECK((fixed == S_OK || fixed == E_FAIL));
  }
}

TEST_CASE("tags order by major, minor and build, and in full by the whole revision too") {
  const struct {
    _tagSVersionTag later, earlier;
    int withoutRevision;
  } rows[] = {{Tag(2, 0, 0, 0), Tag(1, 255, 65535, 9), 1},
              {Tag(200, 0, 0, 0), Tag(1, 0, 0, 0), 1},
              {Tag(1, 2, 0, 0), Tag(1, 1, 65535, 0), 1},
              {Tag(1, 1, 1, 0), Tag(1, 1, 0, 5), 1},
              {Tag(12, 1, 0, 0x80000000), Tag(12, 1, 0, 7), 0}};
  for (const auto& row : rows) {
    CHECK(CompareVersionTag(&row.later, &row.earlier) == row.withoutRevision);
    CHECK(CompareVersionTag(&row.earlier, &row.later) == -row.withoutRevision);
    CHECK(CompareVersionTagFull(&row.later, &row.earlier) == 1);
    CHECK(CompareVersionTagFull(&row.earlier, &row.later) == -1);
    CHECK(CompareVersionTagFull(&row.later, &row.later) == 0);
  }
}

TEST_CASE("splitting and printing take the low half of the revision") {
  const _tagSVersionTag tag = Tag(255, 254, 65535, 0x1FFFE);
  int parts[4];
  SplitVersionTag(&tag, &parts[0], &parts[1], &parts[2], &parts[3]);
  CHECK((parts[0] == 255 && parts[1] == 254 && parts[2] == 65535 && parts[3] == 65534));
  CHECK(Text(tag) == L"255.254.65535.65534"s);
}

TEST_CASE("a step wraps within its part and resets the parts below") {
  const struct {
    void (*add)(_tagSVersionTag*, int);
    int step;
    std::wstring expected;
  } rows[] = {
      {AddVersionTagMajor, 1, L"4.0.0.1"},        {AddVersionTagMajor, 253, L"0.0.0.1"},
      {AddVersionTagMinor, -5, L"3.255.0.1"},     {AddVersionTagMinor, INT_MAX, L"3.3.0.1"},
      {AddVersionTagBuild, 65531, L"3.4.0.1"},    {AddVersionTagRevision, 65530, L"3.4.5.0"},
      {AddVersionTagRevision, -7, L"3.4.5.65535"}};
  for (const auto& row : rows) {
    _tagSVersionTag tag = Tag(3, 4, 5, 0x10006);
    row.add(nullptr, 1);
    row.add(&tag, 0);
    CHECK(tag.dwRevision == 0x10006);
    row.add(&tag, row.step);
    CHECK(Text(tag) == row.expected);
    CHECK(tag.dwRevision <= 0xFFFF);
  }
}
