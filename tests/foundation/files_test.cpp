/*
 * Runs the file helpers on real files in a temporary folder: path queries, sizes, the byte-order
 * mark, text output and attributes. Failures that a real file does not readily give are made by
 * hooking the Windows function concerned. Outputs are often preset to 7, so that a check can tell
 * a value that was written from one left alone.
 */
#include "foundation/files.h"

#include "support/import_hook.h"
#include "support/process.h"
#include "support/temp_folder.h"
#include "support/test.h"

namespace {

// The file must exist already. The handle shares reading and writing, so another open fails beside
// it only through what that open itself asks for or declines to share.
OwnedHandle OpenForWriting(const std::wstring& path) {
  return OwnedHandle(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                 nullptr));
}

}  // namespace

TEST_CASE_FIXTURE(TempFolder, "what each kind of path answers") {
  // The two long paths differ by one character. The longer one still has its existence and size
  // reported, but can't be opened for reading.
  const std::wstring longest = MakeFile(std::wstring(258 - path.size(), L'n'));
  const struct {
    std::wstring path;
    BOOL exists, folder, readable, sized;
  } rows[] = {{longest, 1, 0, 1, 1},
              {MakeFile(std::wstring(259 - path.size(), L'n')), 1, 0, 0, 1},
              {path, 1, 1, 0, 0},
              {*this / L"missing", 0, 0, 0, 0},
              {L"", 0, 0, 0, 0}};
  for (const auto& row : rows) {
    CAPTURE(row.path);
    DWORD size = 7;
    CHECK(PathExists(row.path.c_str()) == row.exists);
    CHECK(IsFolder(row.path.c_str()) == row.folder);
    CHECK(CanOpenFileForReading(row.path.c_str()) == row.readable);
    CHECK(GetFileSizeByName(row.path.c_str(), &size) == row.sized);
    CHECK(size == (row.sized ? 0 : 7));
  }
  CHECK(CanOpenFileForReading(nullptr) == 0);
  CHECK(GetFileSizeByName64(nullptr, nullptr) == 0);
}

TEST_CASE_FIXTURE(TempFolder, "each opener shares as much as it says") {
  const std::wstring file = MakeFile(L"f", "ab");
  DWORD size = 0;
  BOOL mark = FALSE;
  {
    // Even a plain reader makes the size query by name fail, while the mark can still be read.
    const OwnedHandle reader(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                         OPEN_EXISTING, 0, nullptr));
    CHECK(GetFileSizeByName(file.c_str(), &size) == 0);
    CHECK(HasUnicodeByteOrderMark(file.c_str(), &mark) == 1);
  }
  // This handle may write, so an open that does not share writing fails beside it. The mark's
  // reader is such an open; CanOpenFileForReading is not.
  const OwnedHandle writer = OpenForWriting(file);
  CHECK(HasUnicodeByteOrderMark(file.c_str(), &mark) == 0);
  CHECK(CanOpenFileForReading(file.c_str()) == 1);

  // The handle is really closed and just the answer is turned round, so nothing leaks while a
  // failed close is seen to change the result.
  const auto hook =
      HOOK_IMPORT(nullptr, CloseHandle, [](auto real, HANDLE handle) { return !real(handle); });
  CHECK(CanOpenFileForReading(file.c_str()) == 0);
}

TEST_CASE_FIXTURE(TempFolder, "a size is given whole or not at all") {
  const std::wstring file = MakeFile(L"sparse");
  // 0xFFFFFFFF is the largest size a DWORD holds. 0x100000005 would come out as 5 if its upper
  // half were dropped, so the 32-bit form has to fail and leave its output alone.
  for (const LONGLONG actual : {0xFFFFFFFFLL, 0x100000005LL}) {
    FILE_END_OF_FILE_INFO end;
    end.EndOfFile.QuadPart = actual;
    // The handle is a temporary that closes at the end of this statement, before the size is asked
    // for by name.
    REQUIRE(SetFileInformationByHandle(OpenForWriting(file).Get(), FileEndOfFileInfo, &end, 8));
    DWORD size = 7;
    ULONGLONG size64 = 7;
    CHECK(GetFileSizeByName(file.c_str(), &size) == (actual <= MAXDWORD));
    CHECK(size == (actual <= MAXDWORD ? actual : 7));
    CHECK(GetFileSizeByName64(file.c_str(), &size64) == 1);
    CHECK(size64 == actual);
  }
  const auto hook = HOOK_IMPORT(nullptr, GetFileSizeEx, [](auto...) { return FALSE; });
  ULONGLONG size = 7;
  CHECK(GetFileSizeByName64(file.c_str(), &size) == 0);
  CHECK(size == 7);
}

TEST_CASE_FIXTURE(TempFolder, "only FF FE is the byte-order mark") {
  // A file of one byte counts as a failed read, yet sets the mark to 0.
  const struct {
    std::string bytes;
    BOOL read, mark;
  } rows[] = {{"\xFF\xFE", 1, 1}, {"\xFE\xFF", 1, 0}, {"\xEF\xBB\xBF", 1, 0}, {"\xFF", 0, 0}};
  for (const auto& row : rows) {
    BOOL mark = 7;
    CHECK(HasUnicodeByteOrderMark(MakeFile(L"f", row.bytes).c_str(), &mark) == row.read);
    CHECK(mark == row.mark);
  }
  BOOL mark = 7;
  // An empty path is turned away before the output is touched; a missing file has it set to 0
  // first.
  CHECK((HasUnicodeByteOrderMark(L"", &mark) == 0 && mark == 7));
  CHECK((HasUnicodeByteOrderMark(L"missing", &mark) == 0 && mark == 0));
  CHECK(HasUnicodeByteOrderMark(MakeFile(L"f", "ab").c_str(), nullptr) == 0);
}

TEST_CASE_FIXTURE(TempFolder, "a text is written bare, and a short write is a failure") {
  const OwnedHandle file = OpenForWriting(MakeFile(L"f"));
  CHECK(WriteWideText(file.Get(), L"") == 1);
  CHECK(WriteWideText(file.Get(), L"aЖc") == 1);
  char bytes[16];
  DWORD size = 0;
  SetFilePointer(file.Get(), 0, nullptr, FILE_BEGIN);
  ReadFile(file.Get(), bytes, sizeof(bytes), &size, nullptr);
  // UTF-16 with the low byte first: Ж is U+0416 and is stored as 16 04. There is neither a
  // byte-order mark nor a terminator, and the empty text before it added nothing.
  CHECK(std::string(bytes, size) == "a\0\x16\4c\0"s);
  CHECK(WriteWideText(nullptr, L"a") == 0);

  // The result is checked after the hook is gone, so that nothing the check prints passes through
  // the shortened WriteFile.
  BOOL written = TRUE;
  {
    const auto hook = HOOK_IMPORT(nullptr, WriteFile,
                                  [](auto real, HANDLE to, auto data, DWORD count, auto... rest) {
                                    // The 6 bytes of the text become 5, and WriteFile still
                                    // reports success, so the failure shows only in the count of
                                    // bytes written.
                                    return real(to, data, count - 1, rest...);
                                  });
    written = WriteWideText(file.Get(), L"abc");
  }
  CHECK(written == 0);
}

TEST_CASE_FIXTURE(TempFolder, "attributes are cleared by mask, and kept when a file is made anew") {
  const std::wstring file = MakeFile(L"f", "old");
  const DWORD both = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN;
  REQUIRE(SetFileAttributesW(file.c_str(), both));
  CHECK(ClearFileAttributes(file.c_str(), FILE_ATTRIBUTE_READONLY));
  CHECK((GetFileAttributesW(file.c_str()) & both) == FILE_ATTRIBUTE_HIDDEN);
  CHECK(ClearFileAttributes(file.c_str(), both));
  CHECK((GetFileAttributesW(file.c_str()) & both) == 0);
  REQUIRE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_HIDDEN));
  CHECK(ClearFileAttributes(L"missing", FILE_ATTRIBUTE_READONLY) == 0);
  {
    const auto hook = HOOK_IMPORT(nullptr, SetFileAttributesW, [](auto...) { return FALSE; });
    // The file is not read-only, so there is nothing to clear and the failing SetFileAttributesW
    // does not matter. It is hidden, so the next call does fail.
    CHECK(ClearFileAttributes(file.c_str(), FILE_ATTRIBUTE_READONLY) == 1);
    CHECK(ClearFileAttributes(file.c_str(), FILE_ATTRIBUTE_HIDDEN) == 0);
  }

  // Windows refuses to recreate a hidden file without that attribute; Wine would let it pass.
  DWORD passed = 0;
  // Notes the flags of the latest call on their way to the real function; the checks below read
  // them from `passed`.
  const auto hook = HOOK_IMPORT(
      nullptr, CreateFileW,
      [&](auto real, auto name, auto access, auto share, auto security, auto how, DWORD flags,
          auto model) { return real(name, access, share, security, how, passed = flags, model); });
  const DWORD attributes = GetFileAttributesW(file.c_str());
  const OwnedHandle again(CreateFileKeepAttributes(file.c_str(), 0, nullptr));
  CHECK(passed == attributes);
  // The old three bytes are gone: the file was made anew, not just opened.
  CHECK(GetFileSize(again.Get(), nullptr) == 0);
  // `again` still holds the file open, so this attempt fails, and the caller gets
  // INVALID_HANDLE_VALUE and not null.
  CHECK(CreateFileKeepAttributes(file.c_str(), 0, nullptr) == INVALID_HANDLE_VALUE);
  const OwnedHandle fresh(CreateFileKeepAttributes((*this / L"new").c_str(), 0, nullptr));
  CHECK(passed == FILE_ATTRIBUTE_NORMAL);
  CHECK(WriteWideText(fresh.Get(), L"a"));
}
