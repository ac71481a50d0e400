#include "foundation/registry_strings.h"

#include <cwchar>
#include <memory>

#include "foundation/registry_values.h"

BOOL RegReadStringList(HKEY root, const wchar_t* subkey, const wchar_t* name, CStringList& list,
                       int view) {
  list.RemoveAll();
  wchar_t* text = nullptr;
  DWORD size = 0;
  const BOOL read = RegReadStringWithSize(root, subkey, name, &text, &size, view);
  const std::unique_ptr<wchar_t[]> owner(text);
  if (!read) return FALSE;

  const size_t count = size / sizeof(wchar_t);
  text[count] = L'\0';  // An odd last byte is no character.
  const size_t end = count > 0 && text[count - 1] == L'\0' ? count - 1 : count;
  for (size_t at = 0; at < end; at += std::wcslen(text + at) + 1) list.AddTail(text + at);
  return TRUE;
}

BOOL RegWriteStringList(HKEY root, const wchar_t* subkey, const wchar_t* name,
                        const CStringList& list, int view) {
  size_t count = 1;
  for (POSITION position = list.GetHeadPosition(); position;) {
    count += list.GetNext(position).GetLength() + 1;
  }
  if (count > MAXDWORD / sizeof(wchar_t)) return FALSE;

  const auto characters = std::make_unique<wchar_t[]>(count);
  wchar_t* slot = characters.get();
  for (POSITION position = list.GetHeadPosition(); position;) {
    const CString& string = list.GetNext(position);
    std::wcsncpy(slot, string, string.GetLength() + 1);
    slot += string.GetLength() + 1;
  }
  return RegWriteMultiString(root, subkey, name, characters.get(), static_cast<DWORD>(count), view);
}

BOOL RegReadCString(HKEY root, const wchar_t* subkey, const wchar_t* name, CString& string,
                    int view) {
  string.Empty();
  wchar_t* text = nullptr;
  const BOOL read = RegReadString(root, subkey, name, &text, view);
  const std::unique_ptr<wchar_t[]> owner(text);
  if (text) string.SetString(text, std::wcslen(text));
  return read;
}
