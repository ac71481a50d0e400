#include "foundation/registry_strings.h"

#include <memory>
#include <random>

#include "foundation/registry_values.h"
#include "support/temp_hive.h"
#include "support/test.h"
#include "support/test_heap.h"

TEST_CASE_FIXTURE(TempHive, "a list is stored as a multi-string and reads back the same") {
  const struct {
    std::vector<const wchar_t*> strings;
    std::wstring stored;
  } rows[] = {{{L"a", L"", L"b"}, L"a\0\0b\0\0"s}, {{L""}, L"\0\0"s}, {{}, L"\0"s}};
  CStringList read;
  for (const auto& row : rows) {
    CStringList list;
    for (const wchar_t* string : row.strings) list.AddTail(string);
    CHECK(RegWriteStringList(root, L"k", L"v", list, 0) == 1);
    CHECK(Get(L"k", L"v") == RegistryValue{REG_MULTI_SZ, BytesOf(row.stored)});
    CHECK(RegReadStringList(root, L"k", L"v", read, 0) == 1);
    CHECK(Texts(read) == Texts(list));
  }

  CString withNul;
  withNul.SetString(L"a\0b", 3);
  read.AddTail(withNul);
  CHECK(RegWriteStringList(root, L"k", L"v", read, 0) == 1);
  CHECK(Get(L"k", L"v").bytes == BytesOf(L"a\0\0\0\0"s));
}

TEST_CASE_FIXTURE(TempHive, "any value is taken apart by its size, and a missing one empties") {
  const struct {
    std::string bytes;
    std::vector<std::wstring> list;
    std::wstring string;
  } rows[] = {{"", {}, L""},
              {"a", {}, L"a"},
              {BytesOf(L"a\0\0\0"s), {L"a", L""}, L"a"},
              {BytesOf(L"ab\0cd"s) + "e", {L"ab", L"cd"}, L"ab"},
              {BytesOf(L"ab\0c"s), {L"ab", L"c"}, L"ab"},
              {BytesOf(L"c"), {L"c"}, L"c"},
              {BytesOf(L"ab\0"s) + "c", {L"ab"}, L"ab"},
              {BytesOf(L"abc\0"s), {L"abc"}, L"abc"}};
  CStringList list;
  CString string = L"old";
  for (const auto& row : rows) {
    Put(L"k", L"v", {REG_SZ, row.bytes});
    CHECK(RegReadStringList(root, L"k", L"v", list, 0) == 1);
    CHECK(Texts(list) == row.list);
    CHECK(RegReadCString(root, L"k", L"v", string, 0) == 1);
    CHECK(Text(string) == row.string);
  }
  CHECK(RegReadStringList(root, L"k", L"missing", list, 0) == 0);
  CHECK(Texts(list).empty());
  CHECK(RegReadCString(root, L"k", L"missing", string, 0) == 0);
  CHECK(Text(string).empty());
}

TEST_CASE_FIXTURE(TempHive, "random bytes of any type are read within their buffers") {
  std::mt19937 random(3);
  for (int round = 0; round < 1000; ++round) {
    std::string bytes(random() % 24, '\0');
    for (char& byte : bytes) byte = random() % 2 ? '\0' : static_cast<char>(random());
    Put(L"k", L"v", {static_cast<DWORD>(random() % 8), bytes});
    const size_t capacity = 1 + random() % 13;
    bool sound = false;
    {
      const TestHeap heap;
      CStringList list;
      CString string;
      const auto buffer = std::make_unique_for_overwrite<wchar_t[]>(capacity);
      const BOOL fits =
          RegReadValueAsText(root, L"k", L"v", buffer.get(), static_cast<DWORD>(capacity * 2), 0);
      sound = wcslen(buffer.get()) < (fits ? capacity : 1) &&
              RegReadStringList(root, L"k", L"v", list, 0) &&
              RegReadCString(root, L"k", L"v", string, 0) &&
              string.GetLength() <= (bytes.size() + 1) / 2;
    }
    CHECK_MESSAGE(sound, Get(L"k", L"v"));
  }
}

TEST_CASE_FIXTURE(TempHive, "running out of memory leaves no key or buffer behind") {
  Put(L"k", L"v", {REG_MULTI_SZ, BytesOf(L"the first string\0the second string\0\0"s)});
  CheckEveryAllocationMayFail([&] {
    CStringList list;
    CString string;
    RegReadStringList(root, L"k", L"v", list, 0);
    RegReadCString(root, L"k", L"v", string, 0);
    RegWriteStringList(root, L"k", L"copy", list, 0);
  });
  CHECK(Get(L"k", L"copy") == Get(L"k", L"v"));
}
