#pragma once

// The splash control holds two of these, so the host's packing must not change their alignment.
#pragma pack(push, 8)

/// A four-part version number. Its first 32-bit word orders by major, then minor, then build.
struct _tagSVersionTag {  // NOLINT(bugprone-reserved-identifier): part of the exported names.
  unsigned short wBuild;
  unsigned char byMinor;
  unsigned char byMajor;
  unsigned long dwRevision;
};

#pragma pack(pop)
