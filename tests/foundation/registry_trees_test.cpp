#include "foundation/registry_trees.h"

#include "foundation/registry_keys.h"
#include "support/import_hook.h"
#include "support/process.h"
#include "support/temp_hive.h"
#include "support/test.h"
#include "support/test_heap.h"

extern "C" LONG NTAPI NtQueryKey(HANDLE key, int kind, void* record, ULONG capacity, ULONG* size);

namespace {

const RegistryValue kOne = {REG_BINARY, "1"};
const RegistryValue kTwo = {REG_SZ, "22"};

struct Tree : TempHive {
  Tree() {
    Put(L"A", L"v", kOne);
    Put(L"A\\B", L"w", kOne);
    MakeKey(L"A\\B\\C");
    MakeKey(L"A\\D");
  }
  const std::wstring whole = L"A(v B(w C()) D())";
};

using Delete = LSTATUS (*)(HKEY, const wchar_t*);
const Delete kDeletes[] = {
    [](HKEY root, const wchar_t* path) { return DeleteRegKeyTree(root, path, 0); },
    DeleteRegKeyRecursive};

using Transfer = LSTATUS (*)(HKEY, const wchar_t*, const wchar_t*);
const Transfer kCopy = [](HKEY root, const wchar_t* from, const wchar_t* to) {
  return CopyRegKey(root, from, root, to);
};
const Transfer kCopyAndMove[] = {kCopy, MoveRegKey};

}  // namespace

TEST_CASE("both deletes remove a whole tree, and report a missing one") {
  for (const Delete remove : kDeletes) {
    const Tree tree;
    tree.MakeKey(L"A\\" + std::wstring(255, L'n'));
    tree.MakeKey(L"AB");
    const int handles = OpenHandleCount();
    CHECK(remove(tree.root, L"A") == ERROR_SUCCESS);
    CHECK(tree.Outline() == L"AB()"s);
    CHECK(remove(tree.root, L"A") == ERROR_FILE_NOT_FOUND);
    CHECK(OpenHandleCount() == handles);
  }
}

TEST_CASE_FIXTURE(Tree, "a delete stops at a denied key, and each form says so its own way") {
  Deny(L"A\\B\\C", DELETE);
  CHECK(DeleteRegKeyTree(root, L"A", 0) == ERROR_ACCESS_DENIED);
  CHECK(DeleteRegKeyTreeError(root, L"A", 0) == ERROR_ACCESS_DENIED);
  CHECK(DeleteRegKeyTreeFailed(root, L"A", 0) == 1);
  CHECK(DeleteRegKeyRecursive(root, L"A") == 1);
  CHECK(DeleteRegKeyRecursive(root, L"A\\B\\C") == ERROR_ACCESS_DENIED);
  CHECK(DeleteRegKeyIfEmpty(root, L"A\\B\\C", 0) == 1);
  CHECK(Outline() == whole);
  CHECK(DeleteRegKeyTreeFailed(root, L"A\\D", 0) == 0);
}

TEST_CASE_FIXTURE(TempHive, "only an empty key is deleted as empty") {
  Put(L"value", L"v", kOne);
  MakeKey(L"parent\\child");
  MakeKey(L"empty");
  for (const wchar_t* key : {L"value", L"parent", L"empty", L"made\\missing"}) {
    CHECK(DeleteRegKeyIfEmpty(root, key, 0) == 0);
  }
  CHECK(Outline() == L"made() parent(child()) value(v)"s);
}

TEST_CASE_FIXTURE(Tree, "a whole hive is never deleted or moved") {
  StandInFor(HKEY_USERS);
  for (const wchar_t* key : {static_cast<const wchar_t*>(nullptr), L"", L"\\"}) {
    for (const Delete remove : kDeletes) CHECK(remove(HKEY_USERS, key) == ERROR_INVALID_PARAMETER);
    CHECK(MoveRegKey(HKEY_USERS, key, L"X") == ERROR_INVALID_PARAMETER);
  }
  CHECK(Outline() == whole);
  CHECK(DeleteRegKeyRecursive(MakeKey(L"A\\B").Get(), L"") == ERROR_SUCCESS);
  CHECK(Outline() == L"A(v D())"s);
}

TEST_CASE("a delete removes a link and leaves its target alone") {
  for (const Delete remove : kDeletes) {
    for (const wchar_t* doomed : {L"X", L"X\\link", L"X\\link\\"}) {
      CAPTURE(std::wstring(doomed));
      Tree tree;
      tree.MakeKey(L"X");
      tree.MakeLink(L"X\\link", L"A");
      tree.MakeLink(L"X\\toEmpty", L"A\\D");
      CHECK(remove(tree.root, doomed) == ERROR_SUCCESS);
      CHECK(tree.Outline() == tree.whole + (doomed[1] ? L" X(toEmpty())" : L""));
    }
  }
}

TEST_CASE_FIXTURE(Tree, "a link that was never given a target is deleted too") {
  MakeLink(L"A\\link", L"");
  CHECK(DeleteRegKeyTree(root, L"A", 0) == ERROR_SUCCESS);
}

TEST_CASE_FIXTURE(Tree, "a copy merges into its target") {
  Put(L"T", L"v", kTwo);
  Put(L"T\\B", L"own", kTwo);
  const int handles = OpenHandleCount();
  CHECK(CopyRegKey(root, L"A", MakeKey(L"T").Get(), L"") == ERROR_SUCCESS);
  CHECK(OpenHandleCount() == handles);
  CHECK(Outline() == whole + L" T(v B(own w C()) D())");
  CHECK(Get(L"T", L"v") == kOne);

  CHECK(CopyRegValues(MakeKey(L"A").Get(), MakeKey(L"V").Get()) == ERROR_SUCCESS);
  CHECK(CopyRegSubKeys(MakeKey(L"A").Get(), MakeKey(L"S").Get()) == ERROR_SUCCESS);
  CHECK(Outline(L"V") + L"|" + Outline(L"S") == L"v|B(w C()) D()"s);
}

TEST_CASE_FIXTURE(TempHive, "a move keeps every value with its type and bytes") {
  const struct {
    std::wstring name;
    RegistryValue value;
  } rows[] = {{L"", {REG_SZ, BytesOf(L"default\0"s)}},
              {L"empty", {REG_QWORD, ""}},
              {L"large", {REG_BINARY, std::string(100000, 'x')}},
              {L"odd", {REG_MULTI_SZ, "abc"}},
              {L"open", {REG_SZ, BytesOf(L"no NUL")}},
              {std::wstring(16383, L'n'), {0x1234, "long name"}}};
  for (const auto& row : rows) Put(L"from\\sub", row.name, row.value);
  CHECK((TestHeap(), TryMoveRegKey(root, L"from", L"new\\parent\\to")) == 1);
  CHECK(!Has(L"from"));
  for (const auto& row : rows) CHECK((Get(L"new\\parent\\to\\sub", row.name) == row.value));
  CHECK(TryMoveRegKey(root, L"from", L"other") == 0);
  CHECK(!Has(L"other"));
}

TEST_CASE_FIXTURE(Tree, "the same key, or one inside the source, is known however it is spelled") {
  MakeLink(L"L", L"A");
  const std::wstring before = Outline();
  const struct {
    const wchar_t* to;
    LSTATUS status;
  } rows[] = {{L"A", 0},
              {L"a\\", 0},
              {L"L", 0},
              {L"A\\B", ERROR_INVALID_PARAMETER},
              {L"a\\new\\deeper", ERROR_INVALID_PARAMETER},
              {L"L\\B\\new", ERROR_INVALID_PARAMETER}};
  for (const auto& row : rows) {
    CAPTURE(std::wstring(row.to));
    for (const Transfer transfer : kCopyAndMove) CHECK(transfer(root, L"A", row.to) == row.status);
    CHECK(CopyRegKey(MakeKey(L"A").Get(), nullptr, HKEY_CURRENT_USER,
                     (path + L"\\" + row.to).c_str()) == row.status);
  }
  StandInFor(HKEY_USERS);
  CHECK(CopyRegKey(HKEY_USERS, L"", root, L"new") == ERROR_INVALID_PARAMETER);
  CHECK(CopyRegSubKeys(MakeKey(L"A").Get(), MakeKey(L"A\\D").Get()) == ERROR_INVALID_PARAMETER);
  CHECK(Outline() == before);
  CHECK(MoveRegKey(root, L"A", L"AA") == ERROR_SUCCESS);
}

TEST_CASE("a move upwards works unless its copy would land inside the source") {
  const struct {
    const wchar_t* key;
    const wchar_t* from;
    const wchar_t* after;
  } rows[] = {{L"A\\B\\X", L"A\\B", L"A(X(v))"},
              {L"A\\B\\b", L"A\\B", nullptr},
              {L"A\\B\\C\\B", L"A\\B\\C", L"A(B(v))"},
              {L"A\\B\\C\\B\\C", L"A\\B\\C", nullptr}};
  for (const auto& row : rows) {
    const TempHive hive;
    hive.Put(row.key, L"v", kOne);
    const std::wstring before = hive.Outline();
    CHECK(MoveRegKey(hive.root, row.from, L"A") == (row.after ? 0 : ERROR_INVALID_PARAMETER));
    CHECK(hive.Outline() == (row.after ? row.after : before));
  }
}

TEST_CASE("a copy upwards works unless it would land on its source") {
  const Transfer copySubKeys = [](HKEY root, const wchar_t* from, const wchar_t* to) {
    return CopyRegSubKeys(OpenKey(root, from, KEY_ALL_ACCESS).Get(),
                          OpenKey(root, to, KEY_ALL_ACCESS).Get());
  };
  const std::wstring longName(255, L'n');
  const struct {
    std::wstring from, below;
    bool overlaps;
  } rows[] = {{L"A\\B", L"b\\C", true},
              {L"A\\B", L"BB", false},
              {L"A\\B\\D", L"B", false},
              {L"A\\B\\D", L"B\\D\\C", true},
              {L"A\\" + longName, longName + L"\\C", true}};
  for (const auto& row : rows) {
    CAPTURE(row.below);
    for (const Transfer copy : {kCopy, copySubKeys}) {
      const TempHive hive;
      hive.Put(row.from + L"\\C", L"v", kOne);
      hive.Put(row.from + L"\\" + row.below, L"v", kTwo);
      const std::wstring before = hive.Outline();
      CHECK(copy(hive.root, row.from.c_str(), L"A") ==
            (row.overlaps ? ERROR_INVALID_PARAMETER : 0));
      CHECK(hive.Get(row.from + L"\\C", L"v") == kOne);
      if (row.overlaps) {
        CHECK(hive.Outline() == before);
      } else {
        CHECK(hive.Get(L"A\\C", L"v") == kOne);
        CHECK(hive.Get(L"A\\" + row.below, L"v") == kTwo);
      }
    }
  }
}

TEST_CASE("a move through a link whose target is missing is refused") {
  const struct {
    const wchar_t *link, *target, *to;
  } rows[] = {{L"T\\X", L"S\\New", L"T"},   {L"T\\X\\Y", L"S\\New", L"T"},
              {L"T\\X", L"T\\chain", L"T"}, {L"T\\X", L"", L"T"},
              {L"L", L"S\\New", L"L"},      {L"L", L"S\\New", L"L\\"},
              {L"L", L"S\\New", L"L\\a\\b"}};
  for (const auto& row : rows) {
    CAPTURE(row.link + L" to "s + row.target + L", moving to " + row.to);
    TempHive hive;
    hive.Put(L"S\\A", L"v", kOne);
    hive.Put(L"S\\X\\Y", L"v", kOne);
    hive.MakeKey(row.link == L"T\\X"s ? L"T" : L"T\\X");
    hive.MakeLink(L"T\\chain", L"S\\New");
    hive.MakeLink(row.link, row.target);
    const std::wstring before = hive.Outline();
    CHECK(MoveRegKey(hive.root, L"S", row.to) == ERROR_INVALID_PARAMETER);
    CHECK(hive.Outline() == before);
  }
}

TEST_CASE("a move is refused when links would merge two of its keys into one") {
  for (const wchar_t* target : {L"T", L"T\\B", L"outside"}) {
    CAPTURE(std::wstring(target));
    TempHive hive;
    for (const wchar_t* key : {L"S", L"S\\A", L"S\\B", L"S\\C"}) hive.Put(key, L"v", kOne);
    hive.MakeKey(L"T\\B");
    hive.MakeKey(L"outside");
    hive.MakeLink(L"T\\A", L"outside");
    hive.MakeLink(L"T\\C", target);
    CHECK(MoveRegKey(hive.root, L"S", L"T") == ERROR_INVALID_PARAMETER);
    CHECK(hive.Outline(L"S") + hive.Outline(L"outside") == L"v A(v) B(v) C(v)"s);

    REQUIRE(DeleteRegKeyRecursive(hive.root, L"T\\C") == ERROR_SUCCESS);
    CHECK(MoveRegKey(hive.root, L"S", L"T") == ERROR_SUCCESS);
    CHECK(hive.Get(L"outside", L"v") == kOne);
  }
}

TEST_CASE_FIXTURE(TempHive, "a key that a link makes both source and target is merged into") {
  Put(L"S\\X", L"v", kOne);
  Put(L"S\\Y", L"v", kTwo);
  MakeKey(L"T");
  MakeLink(L"T\\X", L"S\\Y");
  CHECK(kCopy(root, L"S", L"T") == ERROR_SUCCESS);
  CHECK(Get(L"S\\Y", L"v") == kOne);
}

TEST_CASE_FIXTURE(Tree, "a link is copied as its target, but can't lead a copy or a move astray") {
  MakeKey(L"S");
  MakeLink(L"S\\link", L"A\\B");
  CHECK(MoveRegKey(root, L"S", L"T") == ERROR_SUCCESS);
  CHECK(Outline() == whole + L" T(link(w C()))");

  MakeLink(L"T\\B", L"A\\D");
  CHECK(MoveRegKey(root, L"A", L"T") == ERROR_INVALID_PARAMETER);

  MakeKey(L"output");
  MakeLink(L"T\\toOutput", L"output");
  CHECK(MoveRegKey(root, L"T", L"output") == ERROR_INVALID_PARAMETER);

  MakeLink(L"A\\B\\C\\back", L"A");
  CHECK(MoveRegKey(root, L"A", L"U") == ERROR_CANT_RESOLVE_FILENAME);
  CHECK(Get(L"A\\B", L"w") == kOne);
}

TEST_CASE_FIXTURE(Tree, "a move whose copy is not whole keeps its source") {
  const auto checkKept = [&](LSTATUS expected) {
    const int handles = OpenHandleCount();
    CHECK(MoveRegKey(root, L"A", L"T") == expected);
    CHECK(OpenHandleCount() == handles);
    CHECK(Outline(L"A") == L"v B(w C()) D()"s);
  };
  const auto failAfterFirst = [](auto real, HKEY key, DWORD index, auto... rest) {
    return index > 0 && real(key, 0, rest...) == 0 ? ERROR_REGISTRY_IO_FAILED
                                                   : real(key, index, rest...);
  };
  SUBCASE("subkeys can't be enumerated") {
    const auto hook = HOOK_IMPORT(nullptr, RegEnumKeyExW, failAfterFirst);
    checkKept(ERROR_REGISTRY_IO_FAILED);
  }
  SUBCASE("values can't be enumerated") {
    {
      const auto hook = HOOK_IMPORT(nullptr, RegEnumValueW, failAfterFirst);
      CHECK(MoveRegKey(root, L"A", L"T") == ERROR_REGISTRY_IO_FAILED);
    }
    CHECK(Get(L"A", L"v") == kOne);
  }
  SUBCASE("a value can't be written") {
    const auto hook = HOOK_IMPORT(nullptr, RegSetValueExW, [](auto...) { return ERROR_DISK_FULL; });
    checkKept(ERROR_DISK_FULL);
  }
  SUBCASE("a source key is read-only") {
    Deny(L"A\\D", KEY_SET_VALUE);
    checkKept(ERROR_ACCESS_DENIED);
  }
  SUBCASE("a target key is read-only") {
    Deny(L"T\\B", KEY_SET_VALUE);
    checkKept(ERROR_ACCESS_DENIED);
  }
  SUBCASE("the keys' names can't be had, which does not stop a copy") {
    const auto hook = HOOK_IMPORT(nullptr, NtQueryKey, [](auto...) { return -1; });
    checkKept(ERROR_NOT_SUPPORTED);
    CHECK(kCopy(root, L"A", L"T") == ERROR_SUCCESS);
    CHECK(Outline(L"T") == Outline(L"A"));
  }
}
