#pragma once

#include <string>

/// A new, empty folder of the test's own, removed with its contents afterwards.
/// Names are relative to it; the members that make something return its full path.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  std::wstring operator/(const std::wstring& name) const { return path + L"\\" + name; }

  std::wstring MakeFolder(const std::wstring& name) const;
  std::wstring MakeFile(const std::wstring& name, const std::string& bytes = "") const;
  std::wstring MakeCopy(const std::wstring& name, const std::wstring& source) const;

  /// A link to the folder `target`. It is a Unix link, since Wine can't make Windows ones; Wine
  /// shows it as a folder with a reparse point.
  std::wstring MakeLink(const std::wstring& name, const std::wstring& target) const;

  const std::wstring path;
};

/// A temporary folder that is also the root of a drive of its own, and the current folder there.
/// No relative path, however wrong, leads out of it.
class TempDrive : public TempFolder {
 public:
  TempDrive();
  TempDrive(const TempDrive&) = delete;
  TempDrive& operator=(const TempDrive&) = delete;
  ~TempDrive();

  /// The letter and its colon.
  const std::wstring drive;
};

/// A full path in the form that Win32 takes as it stands, trailing blanks and dots included.
std::wstring Verbatim(const std::wstring& path);

bool Exists(const std::wstring& path);
