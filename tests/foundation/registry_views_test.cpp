// Only the real HKLM\Software has two views, so this test uses a key of its own there.
#include "foundation/registry_strings.h"
#include "foundation/registry_trees.h"
#include "foundation/registry_values.h"
#include "support/test.h"

TEST_CASE("every function that takes a view stays within it") {
  const std::wstring top = L"Software\\twfhrwsu-test-" + std::to_wstring(GetTickCount64());
  const std::wstring below = top + L"\\a\\b";
  const wchar_t* key = below.c_str();
  HKEY root = HKEY_LOCAL_MACHINE;
  const std::wstring redirected = L"Software\\Wow6432Node" + below.substr(8);

  CStringList list;
  list.AddTail(L"narrow");
  CHECK(RegWriteStringList(root, key, L"text", list, k32BitView));
  CHECK(RegKeyExists(root, redirected.c_str(), 0, kDefaultView));
  CHECK(!RegKeyExists(root, key, 0, k64BitView));
  CHECK(RegWriteString(root, key, L"text", L"wide", k64BitView));
  CHECK(RegWriteDword(root, key, L"number", 32, k32BitView));
  const BYTE byte = 32;
  CHECK(RegWriteBinary(root, key, L"binary", &byte, 1, k32BitView));
  CHECK(RegWriteExpandString(root, key, L"expand", L"%OS%", k32BitView));

  for (const int view : {0, 1, 2, 3}) {
    const bool narrow = view == k32BitView;
    const std::wstring expected = narrow ? L"narrow" : L"wide";
    CString string;
    wchar_t buffer[16];
    DWORD number = 0;
    CHECK((RegReadCString(root, key, L"text", string, view) && Text(string) == expected));
    CHECK((RegReadStringList(root, key, L"text", list, view) && Texts(list)[0] == expected));
    CHECK((RegReadValueAsText(root, key, L"text", buffer, 32, view) && buffer == expected));
    CHECK(RegReadDword(root, key, L"number", &number, view) == narrow);
    CHECK(RegValueExists(root, key, L"number", 0, view) == narrow);
    CHECK(RegValueExists(root, key, L"expand", 0, view) == narrow);
    BYTE* bytes = nullptr;
    CHECK(RegReadBinary(root, key, L"binary", &bytes, &number, view) == narrow);
    delete[] bytes;
  }

  for (const wchar_t* name : {L"number", L"binary", L"expand"}) {
    CHECK(DeleteRegValue(root, key, name, k32BitView));
  }
  CHECK(RegWriteString(root, key, L"text", L"", k32BitView));
  CHECK(DeleteRegKeyIfEmpty(root, key, k32BitView) == 0);
  CHECK(!RegKeyExists(root, key, 0, k32BitView));
  CHECK(DeleteRegKeyTree(root, top.c_str(), k32BitView) == ERROR_SUCCESS);
  CHECK(!RegKeyExists(root, top.c_str(), 0, k32BitView));
  CHECK(RegValueExists(root, key, L"text", 0, k64BitView));
  CHECK(DeleteRegKeyTree(root, top.c_str(), k64BitView) == ERROR_SUCCESS);
}
