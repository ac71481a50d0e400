// What every test program includes: doctest, able to print wide texts.
#pragma once

#include <windows.h>

#include <doctest.h>

#include <string>
#include <vector>

#include "platform/string_types.h"

using namespace std::string_literals;

template <>
struct doctest::StringMaker<std::wstring> {
  static String convert(const std::wstring& text);
};

inline std::wstring Text(const CString& string) {
  return {string, string.GetLength()};
}

inline std::vector<std::wstring> Texts(const CStringList& list) {
  std::vector<std::wstring> texts;
  for (POSITION at = list.GetHeadPosition(); at;) texts.push_back(Text(list.GetNext(at)));
  return texts;
}
