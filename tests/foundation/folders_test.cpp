/*
 * Tests listing, walking, deleting and creating folders on real trees, with most of the weight on
 * what a delete must not touch. Most cases build a small tree, act on it and compare what a walk
 * then finds, as one string of relative paths. Links lead to a folder outside the tree, where a
 * file must survive. Names with trailing dots or spaces get cases of their own, because Win32
 * trims them and so may end up at another entry. Hooks supply errors and tags that the file system
 * does not give by itself.
 */
#include "foundation/folders.h"

#include <climits>

#include "support/import_hook.h"
#include "support/process.h"
#include "support/temp_folder.h"
#include "support/test.h"
#include "support/test_heap.h"

namespace {

// Wine delivers a folder's entries in the order of their names.
struct Tree : TempFolder {
  // Parents come before their children in the list, and the files go in when their folders are
  // there.
  Tree() {
    for (const wchar_t* name : {L"t", L"t\\A", L"t\\A\\B", L"t\\A\\B\\C", L"t\\D"})
      MakeFolder(name);
    for (const wchar_t* name : {L"t\\x.txt", L"t\\y", L"t\\A\\a.txt", L"t\\A\\B\\C\\c.txt"}) {
      MakeFile(name);
    }
  }

  /// The entries, without the top folder that each has to begin with.
  std::wstring Relative(const CStringList& list) const {
    std::wstring joined;
    for (const std::wstring& entry : Texts(list)) {
      // An entry that does not start with the top folder stays whole, so a wrong prefix shows up
      // in the comparison. A space ends each entry, the last one too.
      joined += (entry.starts_with(top + L"\\") ? entry.substr(top.size() + 1) : entry) + L" ";
    }
    return joined;
  }

  // The result of the walk is dropped; callers judge by the entries alone.
  std::wstring Walk(DWORD selection, const wchar_t* pattern, int depth) const {
    CStringList list;
    EnumFolderEntriesRecursive(top.c_str(), &list, selection, pattern, depth);
    return Relative(list);
  }

  // The base class is complete before this initialiser runs, and the constructor's body runs after
  // it.
  const std::wstring top = *this / L"t";
};

}  // namespace

TEST_CASE_FIXTURE(Tree, "a listing appends what is selected and matches") {
  // Selection 1 means files and 2 means folders; the 4 within 6 changes nothing here. Selecting
  // nothing, or listing an empty folder, succeeds without entries, while a pattern that matches
  // nothing fails. A trailing backslash on the folder is kept, so its entry has two. With the
  // pattern A\*, a.txt is listed as if it lay in the top folder, as the search returns bare names.
  const struct {
    std::wstring folder;
    DWORD selection;
    const wchar_t* pattern;
    BOOL result;
    std::wstring entries;
  } rows[] = {{top, 3, nullptr, 1, L"A D x.txt y "},
              {top, 1, L"", 1, L"x.txt y "},
              {top, 6, L"D*", 1, L"D "},
              {top, 0, L"*", 1, L""},
              {top + L"\\", 1, L"*.txt", 1, L"\\x.txt "},
              {top, 1, L"A\\*", 1, L"a.txt "},
              {top + L"\\D", 3, nullptr, 1, L""},
              {top, 3, L"none*", 0, L""},
              {L"", 3, nullptr, 0, L""}};
  for (const auto& row : rows) {
    CStringList list;
    // The entry that is there beforehand must still come first, also when the listing fails.
    list.AddTail(L"old");
    CHECK(EnumFolderEntries(row.folder.c_str(), &list, row.selection, row.pattern) == row.result);
    CHECK(Relative(list) == L"old " + row.entries);
  }
  CHECK(EnumFolderEntries(top.c_str(), nullptr, 3, nullptr) == 0);
}

TEST_CASE_FIXTURE(Tree, "a listing's arguments may be entries of the list that it appends to") {
  size_t count = 0;
  {
    const TestHeap heap;
    CStringList list;
    list.AddTail(L"*.txt");
    POSITION position = list.GetHeadPosition();
    // The pattern is the list's own first entry, so its text has to stay readable while the same
    // list grows.
    EnumFolderEntriesRecursive(top.c_str(), &list, 1, list.GetNext(position), -1);
    count = Texts(list).size();
  }
  // The pattern itself, x.txt, a.txt and c.txt.
  CHECK(count == 4);
}

TEST_CASE_FIXTURE(Tree, "a listing that breaks off fails and keeps what it had") {
  const auto hook =
      HOOK_IMPORT(nullptr, FindNextFileW, [](auto real, HANDLE search, WIN32_FIND_DATAW* entry) {
        // On entry the record still holds the previous find, so the search breaks off when asked
        // for what follows D. ERROR_NETNAME_DELETED must not pass for the normal end of a folder.
        if (*entry->cFileName != L'D') return real(search, entry);
        SetLastError(ERROR_NETNAME_DELETED);
        return FALSE;
      });
  CStringList list;
  CHECK(EnumFolderEntries(top.c_str(), &list, 3, nullptr) == 0);
  CHECK(Relative(list) == L"A D "s);
}

TEST_CASE_FIXTURE(Tree, "a walk goes depth first, one level further than its depth") {
  // A folder's own entries all come before those of its subfolders. Depth 0 still lists what is in
  // A, but not what is in A\B.
  CHECK(Walk(3, nullptr, 0) == L"A D x.txt y A\\a.txt A\\B "s);
  CHECK(Walk(2, L"*", 1) == L"A D A\\B A\\B\\C "s);
  CHECK(Walk(1, L"*.txt", 1) == L"x.txt A\\a.txt "s);
  // Depth 2 just reaches the contents of A\B\C, and a negative depth sets no limit. A and B don't
  // match the pattern and are entered all the same: it filters what is listed, not where the walk
  // goes.
  for (const int depth : {2, -1, INT_MIN}) {
    CHECK(Walk(3, L"*.txt", depth) == L"x.txt A\\a.txt A\\B\\C\\c.txt "s);
  }
  CheckEveryAllocationMayFail([&] {
    CStringList list;
    EnumFolderEntriesRecursive(top.c_str(), &list, 3, nullptr, -1);
  });
}

TEST_CASE_FIXTURE(Tree, "a link is listed but neither walked nor emptied") {
  MakeFolder(L"outside");
  const std::wstring precious = MakeFile(L"outside\\precious");
  const std::wstring link = MakeLink(L"t\\link", L"outside");
  CHECK(Walk(3, nullptr, 0) == L"A D link x.txt y A\\a.txt A\\B "s);
  CHECK(Walk(1, L"precious", -1) == L""s);

  // Win32 reads this link's path as that of the plain folder above it.
  REQUIRE(Exists(MakeLink(L"t\\A\\ ", L"outside") + L"\\precious"));

  // Wine can't remove the link, so it is only seen to be asked to.
  int removals = 0;
  const auto hook = HOOK_IMPORT(nullptr, RemoveDirectoryW, [&](auto real, const wchar_t* folder) {
    // Counts the requests to remove the link under any of its spellings; the real call still runs.
    removals += std::wstring(folder).starts_with(link);
    return real(folder);
  });
  for (const std::wstring& doomed : {link, link + L"\\", link + L"/", link + L"\\.", top}) {
    DeleteFolderTree(doomed.c_str());
    REQUIRE_MESSAGE(Exists(precious), doomed);
  }
  // One request for each of the four spellings of the link, and one when the delete of the whole
  // tree meets it as an entry.
  CHECK(removals == 5);
  // The link inside A did not keep the rest of A from being deleted.
  CHECK(!Exists(top + L"\\A\\B"));
}

TEST_CASE("a reparse point is a link when its tag stands for another name") {
  const struct {
    DWORD tag;
    bool entered;
  } rows[] = {{IO_REPARSE_TAG_MOUNT_POINT, false},
              {IO_REPARSE_TAG_SYMLINK, false},
              {IO_REPARSE_TAG_CLOUD, true}};
  for (const auto& row : rows) {
    CAPTURE(row.tag);
    // Built anew for each tag, since the deletes below use the tree up.
    const Tree tree;
    tree.MakeFolder(L"outside");
    const std::wstring behind = tree.MakeFile(L"outside\\behind");
    const std::wstring point = tree.MakeLink(L"t\\point", L"outside");

    // Wine leaves the tag at 0.
    const auto tagged = [&](auto result, void* found) {
      // Set on every entry found. The field has a meaning only for entries with the reparse-point
      // attribute, so plain files and folders are not affected.
      static_cast<WIN32_FIND_DATAW*>(found)->dwReserved0 = row.tag;
      return result;
    };
    const auto first =
        HOOK_IMPORT(nullptr, FindFirstFileExW,
                    [&](auto real, auto name, auto level, void* found, auto... rest) {
                      return tagged(real(name, level, found, rest...), found);
                    });
    const auto next = HOOK_IMPORT(
        nullptr, FindNextFileW,
        [&](auto real, HANDLE search, auto found) { return tagged(real(search, found), found); });
    CHECK(tree.Walk(1, L"behind", -1) == (row.entered ? L"point\\behind "s : L""s));
    for (const std::wstring& doomed : {point, tree.top}) {
      DeleteFolderTree(doomed.c_str());
      // With the cloud tag the point is treated as a plain folder, so the delete goes in and
      // removes the file behind it. With the two link tags the file stays.
      CHECK(Exists(behind) == !row.entered);
    }
  }
}

// Only the entries "." and ".." themselves may be skipped. A test of the first characters alone
// would lose .folder or ..file, and the folder would then not be empty when it is to be removed.
TEST_CASE_FIXTURE(Tree, "names that begin with dots are listed and deleted") {
  MakeFolder(L"t\\D\\.folder");
  MakeFile(L"t\\D\\.folder\\..file");
  CHECK(Walk(3, nullptr, -1).ends_with(L" D\\.folder D\\.folder\\..file "));
  CHECK(DeleteFolderTree(top.c_str()) == 1);
}

TEST_CASE_FIXTURE(TempDrive, "a bare drive is refused, whatever its current folder") {
  MakeFolder(L"t");
  const std::wstring precious = MakeFile(L"t\\precious");
  // To Win32 a drive without a backslash means the current folder on that drive. With \t current,
  // a delete that took the bare drive would empty t.
  for (const wchar_t* current : {L"\\", L"\\t"}) {
    REQUIRE(SetCurrentDirectoryW(current));
    for (const std::wstring& bare : {drive, Verbatim(drive), L"\\\\.\\" + drive, L"\\"s, L"/"s}) {
      CHECK(DeleteFolderTree(bare.c_str()) == 0);
      REQUIRE_MESSAGE(Exists(precious), bare);
    }
  }
}

TEST_CASE_FIXTURE(TempDrive, "the ordinary spellings of a folder all delete it") {
  for (const std::wstring& spelling :
       {L"t"s, L"t\\"s, L".\\t"s, L"./t//"s, L"\\t"s, L"t\\."s, L"t\\sub\\.."s, drive + L"t",
        drive + L"/t", Verbatim(drive + L"\\t"), Verbatim(drive + L"\\t\\")}) {
    CAPTURE(spelling);
    // The folder is made again for each spelling, because the round before has deleted it.
    for (const wchar_t* name : {L"t", L"t\\sub"}) MakeFolder(name);
    MakeFile(L"t\\sub\\file");
    CHECK(DeleteFolderTree(spelling.c_str()) == 1);
    REQUIRE(!Exists(*this / L"t"));
  }

  // These are emptied, but can't be removed while the current folder lies in them.
  MakeFolder(L"t");
  REQUIRE(SetCurrentDirectoryW(L"t"));
  // From inside t these name t, the root, t and the root, so t\file lies within reach of all four.
  // A drive with its backslash is thus emptied, unlike the bare forms of the case before.
  for (const std::wstring& spelling : {L"."s, L".."s, drive + L".", drive + L"\\"}) {
    const std::wstring file = MakeFile(L"t\\file");
    CHECK(DeleteFolderTree(spelling.c_str()) == 0);
    CHECK_MESSAGE(!Exists(file), spelling);
  }
}

TEST_CASE("a name that Win32 would trim leads a delete neither through a link nor astray") {
  // Win32 drops spaces and dots at the end of a path, so a link named "t " can be mistaken for the
  // folder t and the other way round. The link lies either within t or beside it, and the
  // arguments reach for it directly, with a separator or by way of dots.
  const struct {
    const wchar_t *link, *argument;
  } rows[] = {{L"t\\ ", L"t"},  {L"t\\ ", L"t\\ "}, {L"t\\ ", L"t\\ \\"}, {L"t ", L"t "},
              {L"t ", L"t \\"}, {L"t ", L"t \\."},  {L"t ", L"t /x/.."},  {L"t ", L"t ."},
              {L"t.", L"t.."},  {L"t.", L"t..\\."}, {L"t.", L"t."}};
  for (const auto& row : rows) {
    CAPTURE(row.link + L"|"s + row.argument);
    const TempDrive temp;
    for (const wchar_t* name : {L"outside", L"t", L"t\\ ."}) temp.MakeFolder(name);
    const std::wstring precious = temp.MakeFile(L"outside\\precious");
    const std::wstring inside = temp.MakeFile(L"t\\inside");
    temp.MakeLink(row.link, L"outside");
    const auto hook = HOOK_IMPORT(nullptr, RemoveDirectoryW, [](auto real, const wchar_t* folder) {
      CHECK(!std::wstring(folder).ends_with(L' '));  // That would name another entry.
      return real(folder);
    });
    CHECK(DeleteFolderTree(row.argument) == 0);
    CHECK(Exists(precious));
    // Only the plain t is emptied. An argument such as "t " names the link, and must not be
    // shortened to t and cost that folder its file.
    CHECK(Exists(inside) == (row.argument != L"t"s));
  }
}

TEST_CASE_FIXTURE(Tree, "a folder whose name ends in a dot is entered only by a verbatim path") {
  for (const wchar_t* name :
       {L"outside", L"t\\D\\e.", L"t\\D\\e.\\own", L"t\\A\\f ", L"t\\A\\f \\g"})
    MakeFolder(name);
  MakeFile(L"outside\\precious");
  MakeLink(L"t\\D\\e", L"outside");
  CHECK(Walk(3, L"precious", -1) == L""s);
  // A space before a backslash is kept by Win32, so this folder can be entered by a plain path.
  CHECK(Walk(3, L"g", -1) == L"A\\f \\g "s);

  CStringList list;
  // A verbatim path is not trimmed, so e. is reached as itself and not as the link beside it.
  EnumFolderEntriesRecursive(Verbatim(top).c_str(), &list, 3, L"own", -1);
  CHECK(Texts(list) == std::vector{Verbatim(top + L"\\D\\e.\\own")});
  for (const wchar_t* name : {L"\\A", L"\\D\\e."}) {
    CHECK(DeleteFolderTree(Verbatim(top + name).c_str()) == 1);
  }
  CHECK(Walk(3, nullptr, -1) == L"D x.txt y D\\e "s);
}

TEST_CASE_FIXTURE(Tree, "deleting goes on past a locked file, and takes read-only ones") {
  SetFileAttributesW((top + L"\\y").c_str(), FILE_ATTRIBUTE_READONLY);
  // A share mode of 0 keeps others from opening the file, and so from deleting it, until the
  // handle is closed.
  OwnedHandle lock(CreateFileW(MakeFile(L"t\\A\\B\\locked").c_str(), GENERIC_READ, 0, nullptr,
                               OPEN_EXISTING, 0, nullptr));
  CHECK(DeleteFolderTree(top.c_str()) == 0);
  // Just the locked file and the folders above it remain. The read-only y is gone, and so is C,
  // which lies beside the locked file.
  CHECK(Walk(3, nullptr, -1) == L"A A\\B A\\B\\locked "s);
  lock.Close();
  CHECK(DeleteFolderTree((top + L"\\").c_str()) == 1);
  CHECK(!Exists(top));
}

TEST_CASE_FIXTURE(Tree, "what is no folder is refused and left untouched") {
  const std::wstring file = top + L"\\y";
  SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
  const std::wstring before = Walk(3, nullptr, -1);
  // The wildcard would match A if it were handed to a search unchecked.
  for (const std::wstring& other : {file, top + L"\\missing", top + L"\\*", L""s}) {
    CHECK(DeleteFolderTree(other.c_str()) == 0);
  }
  CHECK(DeleteFolderTree(nullptr) == 0);
  // The refusal has to come before any attribute is cleared.
  CHECK((GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_READONLY));
  CHECK(Walk(3, nullptr, -1) == before);
}

TEST_CASE_FIXTURE(Tree, "creating succeeds exactly when the folder is there afterwards") {
  // With the padding the path of e has exactly 263 characters and is accepted; that of f has one
  // more and is refused. In the row with 2 the missing parent is not made: only 1 asks for
  // parents.
  const std::wstring padding(263 - top.size() - 2, L'\\');
  const struct {
    std::wstring path;
    int withParents;
    BOOL result;
  } rows[] = {{top + L"\\A", 0, 1},
              {top + L"\\y", 1, 0},
              {top + L"\\y\\sub", 1, 0},
              {top + L"\\no\\sub", 2, 0},
              {top + L"\\p\\q\\r", 1, 1},
              {top + L"\\e" + padding, 0, 1},
              {top + L"\\f\\" + padding, 1, 0},
              {L"C:\\", 0, 1},
              {L"\\\\\\", 1, 0},
              {L"", 1, 0}};
  for (const auto& row : rows) {
    CHECK_MESSAGE(CreateFolder(row.path.c_str(), row.withParents) == row.result, row.path);
  }
  CHECK(CreateFolder(nullptr, 1) == 0);
  CHECK(Walk(2, nullptr, 1) == L"A D e p A\\B A\\B\\C p\\q p\\q\\r "s);
}

TEST_CASE_FIXTURE(TempFolder, "a folder that someone else makes between the attempts counts") {
  const std::wstring child = *this / L"parent\\child";
  // The first attempt fails for want of the parent. As soon as the parent is made, the hook makes
  // the child too, so the second attempt finds the folder there already, which must count as
  // success.
  const auto hook =
      HOOK_IMPORT(nullptr, CreateDirectoryW, [&](auto real, const wchar_t* folder, auto security) {
        const BOOL made = real(folder, security);
        if (made) real(child.c_str(), nullptr);
        return made;
      });
  CHECK(CreateFolder(child.c_str(), 1) == 1);
}
