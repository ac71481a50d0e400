// Version tags, and the version resources that they are read from.
#pragma once

#include <windows.h>

#include <twfhrwsu/version_tag.h>

/// The capacity that `GetVersionProductName` needs.
constexpr size_t kProductNameCapacity = 120;

/// The capacity that `FormatVersionTag` needs.
constexpr size_t kVersionTextCapacity = 20;

// The three readers write their output only on S_OK. E_UNEXPECTED means a null path, no readable
// version resource or no memory; E_FAIL means that the resource does not hold what was asked for.

/// Only the low 8 bits of the major and minor parts are kept: 300.2.3.4 reads as 44.2.3.4.
HRESULT GetFileVersionTag(const wchar_t* path, _tagSVersionTag* tag);
HRESULT GetProductVersionTag(const wchar_t* path, _tagSVersionTag* tag);

/// Reads the first "ProductName" entry, in whatever language. It may be empty; one of more than
/// 119 characters gives E_FAIL.
HRESULT GetVersionProductName(const wchar_t* path, wchar_t* name);

/// -1, 0 or 1 as `a` is before, equal to or after `b`. The revision is ignored.
int CompareVersionTag(const _tagSVersionTag* a, const _tagSVersionTag* b);

/// The same, with all 32 bits of the revision deciding a tie.
int CompareVersionTagFull(const _tagSVersionTag* a, const _tagSVersionTag* b);

/// Gives only the low 16 bits of the revision.
void SplitVersionTag(const _tagSVersionTag* tag, int* major, int* minor, int* build, int* revision);

// A step wraps within its part and never carries. It sets the lower parts to 0, but the revision
// to 1. A null tag or a step of 0 changes nothing.
void AddVersionTagMajor(_tagSVersionTag* tag, int step);
void AddVersionTagMinor(_tagSVersionTag* tag, int step);
void AddVersionTagBuild(_tagSVersionTag* tag, int step);
void AddVersionTagRevision(_tagSVersionTag* tag, int step);

/// Writes major.minor.build.revision, with the low 16 bits of the revision, and returns `text`.
wchar_t* FormatVersionTag(wchar_t* text, const _tagSVersionTag* tag);
