#include "foundation/registry_values.h"

#include <functional>
#include <memory>

#include "support/import_hook.h"
#include "support/process.h"
#include "support/temp_hive.h"
#include "support/test.h"
#include "support/test_heap.h"

namespace {

const BYTE kBytes[] = {1, 0, 2};

/// Every way of writing nothing to the value v of the key k.
const std::function<BOOL(HKEY)> kEmptyWrites[] = {
    [](HKEY root) { return RegWriteString(root, L"k", L"v", L"", 0); },
    [](HKEY root) { return RegWriteExpandString(root, L"k", L"v", L"", 0); },
    [](HKEY root) { return RegWriteMultiString(root, L"k", L"v", nullptr, 3, 0); },
    [](HKEY root) { return RegWriteMultiString(root, L"k", L"v", L"a", 0, 0); },
    [](HKEY root) { return RegWriteBinary(root, L"k", L"v", nullptr, 3, 0); },
    [](HKEY root) { return RegWriteBinary(root, L"k", L"v", kBytes, 0, 0); }};

}  // namespace

TEST_CASE_FIXTURE(TempHive, "each writer stores its type and exactly its bytes") {
  const int handles = OpenHandleCount();
  CHECK(RegWriteString(root, L"a\\b", nullptr, L"abc", 0) == 1);
  CHECK(RegWriteExpandString(root, L"a", L"expand", L"%OS%", 0) == 1);
  CHECK(RegWriteMultiString(root, L"a", L"multi", L"x\0y\0", 5, 0) == 1);
  CHECK(RegWriteBinary(root, L"a", L"binary", kBytes, 3, 0) == 1);
  CHECK(RegWriteDword(root, L"a", L"dword", 0, 0) == 1);
  CHECK(OpenHandleCount() == handles);
  CHECK(Get(L"a\\b", L"") == RegistryValue{REG_SZ, BytesOf(L"abc\0"s)});
  CHECK(Get(L"a", L"expand") == RegistryValue{REG_EXPAND_SZ, BytesOf(L"%OS%\0"s)});
  CHECK(Get(L"a", L"multi") == RegistryValue{REG_MULTI_SZ, BytesOf(L"x\0y\0\0"s)});
  CHECK(Get(L"a", L"binary") == RegistryValue{REG_BINARY, "\1\0\2"s});
  CHECK(Get(L"a", L"dword") == RegistryValue{REG_DWORD, "\0\0\0\0"s});

  for (const DWORD count : {0x80000000u, 0x80000002u}) {
    CHECK(RegWriteMultiString(root, L"a", L"multi", L"z\0", count, 0) == 0);
    CHECK(Get(L"a", L"multi").bytes.size() == 10);
  }
}

TEST_CASE_FIXTURE(TempHive, "deleting, and writing nothing, create the key and remove the value") {
  CHECK(DeleteRegValue(root, L"k", L"v", 0) == 0);
  CHECK(Has(L"k"));
  Put(L"k", L"v", {REG_SZ, "ab"});
  CHECK(DeleteRegValue(root, L"k", L"v", 0) == 1);
  for (const auto& write : kEmptyWrites) {
    CHECK(write(root) == 1);
    Put(L"k", L"v", {REG_SZ, "ab"});
    CHECK(write(root) == 1);
    CHECK(Get(L"k", L"v") == kAbsent);
  }
}

TEST_CASE_FIXTURE(TempHive, "a change that was refused is not reported as made") {
  Put(L"k", L"v", {REG_SZ, "ab"});
  const auto checkAllFail = [&] {
    CHECK(DeleteRegValue(root, L"k", L"v", 0) == 0);
    for (const auto& write : kEmptyWrites) CHECK(write(root) == 0);
    CHECK(RegWriteDword(root, L"k", std::wstring(20000, L'n').c_str(), 1, 0) == 0);
  };
  {
    const auto hook =
        HOOK_IMPORT(nullptr, RegDeleteValueW, [](auto...) { return ERROR_ACCESS_DENIED; });
    checkAllFail();
  }
  Deny(L"k", KEY_SET_VALUE);
  checkAllFail();
  CHECK(RegWriteDword(root, L"k", L"v", 1, 0) == 0);
  CHECK(Get(L"k", L"v") == RegistryValue{REG_SZ, "ab"});
}

TEST_CASE_FIXTURE(TempHive, "a key that fails to close fails the change") {
  const auto hook = HOOK_IMPORT(nullptr, RegCloseKey, [](auto real, HKEY key) {
    real(key);
    return ERROR_REGISTRY_IO_FAILED;
  });
  CHECK(RegWriteDword(root, L"k", L"v", 1, 0) == 0);
  CHECK(Get(L"k", L"v") != kAbsent);
  CHECK(DeleteRegValue(root, L"k", L"v", 0) == 0);
  CHECK(Get(L"k", L"v") == kAbsent);
}

TEST_CASE_FIXTURE(TempHive, "the allocating readers give the stored bytes, and texts are ended") {
  const struct {
    std::string bytes;
    std::wstring text;
  } rows[] = {{BytesOf(L"%OS%\0"s), L"%OS%"},
              {BytesOf(L"open"), L"open"},
              {"a\0b"s, L"ab"},
              {"a", L"a"},
              {"", L""}};
  for (const auto& row : rows) {
    Put(L"k", L"v", {REG_EXPAND_SZ, row.bytes});
    bool sound = false;
    {
      const TestHeap heap;
      wchar_t* plain = nullptr;
      wchar_t* sized = nullptr;
      BYTE* bytes = nullptr;
      DWORD textSize = 99;
      DWORD size = 99;
      sound = RegReadString(root, L"k", L"v", &plain, 0) && plain == row.text &&
              RegReadStringWithSize(root, L"k", L"v", &sized, &textSize, 0) && sized == row.text &&
              RegReadBinary(root, L"k", L"v", &bytes, &size, 0) && textSize == size &&
              std::string(bytes, bytes + size) == row.bytes;
      delete[] plain;
      delete[] sized;
      delete[] bytes;
    }
    CHECK_MESSAGE(sound, row.text);
  }

  wchar_t untouched = 0;
  wchar_t* text = &untouched;
  DWORD size = 99;
  CHECK(RegReadString(root, L"k", L"missing", &text, 0) == 0);
  CHECK(RegReadStringWithSize(root, L"missing", L"v", &text, &size, 0) == 0);
  CHECK((text == &untouched && size == 99));
}

TEST_CASE_FIXTURE(TempHive, "a value that changes between the two queries") {
  std::string next;
  const auto hook = HOOK_IMPORT(
      nullptr, RegQueryValueExW,
      [&](auto real, HKEY key, auto name, auto reserved, auto type, BYTE* data, DWORD* size) {
        Put(L"k", L"v", {REG_SZ, data ? next : BytesOf(L"four")});
        return real(key, name, reserved, type, data, size);
      });
  MakeKey(L"k");
  wchar_t* text = nullptr;
  DWORD size = 0;

  next = BytesOf(L"s");
  CHECK(RegReadStringWithSize(root, L"k", L"v", &text, &size, 0) == 1);
  CHECK((text == L"s"s && size == 2));
  delete[] std::exchange(text, nullptr);

  next = BytesOf(L"longer");
  CHECK(RegReadStringWithSize(root, L"k", L"v", &text, &size, 0) == 0);
  const std::unique_ptr<wchar_t[]> handedOut(text);
  CHECK((text && size == 8));
  CHECK(RegReadString(root, L"k", L"v", &text, 0) == 0);
  CHECK(!text);
}

TEST_CASE_FIXTURE(TempHive, "any value of up to four bytes reads as a number") {
  StandInFor(HKEY_LOCAL_MACHINE);
  Put(L"k", L"short", {REG_BINARY, "\1\2"});
  Put(L"k", L"long", {REG_QWORD, "12345678"});
  DWORD value = 0xFFFFFFFF;
  CHECK(RegReadDword(nullptr, L"k", L"short", &value, 0) == 1);
  CHECK(RegReadDword(root, L"k", L"long", &value, 0) == 0);
  CHECK(RegReadDword(root, L"missing", L"short", &value, 0) == 0);
  CHECK(value == 0x201);
}

TEST_CASE_FIXTURE(TempHive, "a value as text is whole and ended, or empty") {
  const struct {
    RegistryValue value;
    DWORD size;
    BOOL result;
    std::wstring text;
  } rows[] = {{{REG_DWORD, "\x2A\0\0\xF0"s}, 22, 1, L"0xF000002A"},
              {{REG_DWORD, "\x2A\0\0\0"s}, 21, 0, L""},
              {{REG_DWORD, "\x2A"}, 22, 1, L"0x0000002A"},
              {{REG_SZ, BytesOf(L"abc\0"s)}, 8, 1, L"abc"},
              {{REG_SZ, BytesOf(L"abc\0"s)}, 6, 0, L""},
              {{REG_SZ, BytesOf(L"abc")}, 8, 1, L"abc"},
              {{REG_SZ, BytesOf(L"abc")}, 7, 0, L""},
              {{REG_BINARY, "a\0b"s}, 6, 1, L"ab"},
              {{REG_BINARY, "a\0b"s}, 3, 0, L""},
              {{REG_SZ, ""}, 2, 1, L""},
              {{REG_SZ, ""}, 1, 0, std::wstring(12, L'\x2323')}};
  for (const auto& row : rows) {
    CAPTURE(row.value);
    CAPTURE(row.size);
    Put(L"k", L"v", row.value);
    std::wstring buffer(12, L'\x2323');
    CHECK(RegReadValueAsText(root, L"k", L"v", buffer.data(), row.size, 0) == row.result);
    CHECK(buffer.c_str() == row.text);
    CHECK(BytesOf(buffer).substr(row.size) == std::string(24 - row.size, '\x23'));
  }
  wchar_t buffer[4] = L"old";
  CHECK(RegReadValueAsText(root, L"missing", L"v", buffer, sizeof(buffer), 0) == 0);
  CHECK(buffer == L""s);
  CHECK(RegReadValueAsText(root, L"k", L"v", nullptr, 8, 0) == 0);
}

TEST_CASE_FIXTURE(TempHive, "every reader works on a key that may only be read") {
  Put(L"k", L"v", {REG_SZ, BytesOf(L"a\0"s)});
  Deny(L"k", KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | DELETE | WRITE_OWNER);
  wchar_t* plain = nullptr;
  wchar_t* sized = nullptr;
  BYTE* bytes = nullptr;
  wchar_t buffer[2];
  DWORD number = 0;
  CHECK(RegReadString(root, L"k", L"v", &plain, 0) == 1);
  CHECK(RegReadStringWithSize(root, L"k", L"v", &sized, &number, 0) == 1);
  CHECK(RegReadBinary(root, L"k", L"v", &bytes, &number, 0) == 1);
  CHECK(RegReadDword(root, L"k", L"v", &number, 0) == 1);
  CHECK(RegReadValueAsText(root, L"k", L"v", buffer, sizeof(buffer), 0) == 1);
  delete[] plain;
  delete[] sized;
  delete[] bytes;
}

TEST_CASE_FIXTURE(TempHive, "existence needs the rights asked for, and creates nothing") {
  Put(L"k", L"v", {REG_NONE, ""});
  Deny(L"k", KEY_SET_VALUE);
  CHECK(RegKeyExists(root, L"k", 0, 0) == 1);
  CHECK(RegKeyExists(root, L"k", KEY_SET_VALUE, 0) == 0);
  CHECK(RegKeyExists(root, L"missing", 0, 0) == 0);
  CHECK(RegValueExists(root, L"k", L"v", 0, 0) == 1);
  CHECK(RegValueExists(root, L"k", L"v", KEY_SET_VALUE, 0) == 0);
  CHECK(RegValueExists(root, L"k", L"missing", 0, 0) == 0);
  CHECK(RegValueExists(root, L"missing", L"v", 0, 0) == 0);
  CHECK(Outline() == L"k(v)"s);
}
