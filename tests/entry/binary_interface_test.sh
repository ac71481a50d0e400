#!/usr/bin/env bash
# Holds the built DLL's headers and tables against what hosts rely on.
set -euo pipefail
export LC_ALL=C
dll=$1
expected=$(dirname "$0")

fail() {
  echo "$dll: $1" >&2
  exit 1
}

headers=$(llvm-readobj-22 --file-headers "$dll")
for mark in MACHINE_AMD64 DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
  grep -q "$mark" <<<"$headers" || fail "$mark is not set"
done

# The linker drops this function unless protected code calls it.
grep -q ' T __stack_chk_fail$' <(llvm-nm-22 "$dll") || fail "no stack protection"

llvm-readobj-22 --coff-exports "$dll" | sed -n 's/^  Name: //p' | sort |
  diff "$expected/exports.txt" - || fail "the exports differ"

# One line for each import: the library, then the name.
imports=$(llvm-readobj-22 --coff-imports "$dll" |
  awk '$1 == "Name:" { library = tolower($2) } $1 == "Symbol:" { print library, $2 }')
if grep -vE '^(advapi32|kernel32|msvcrt|ntdll|shlwapi|twsu|user32|version)\.dll ' <<<"$imports"; then
  fail "it needs a library that Windows does not have"
fi
sed -n 's/^twsu\.dll //p' <<<"$imports" | sort |
  diff "$expected/twsu_imports.txt" - || fail "the imports from twsu.dll differ"
if grep -E 'CreateThread|_beginthread|Threadpool|QueueUserWorkItem' <<<"$imports"; then
  fail "it can start a thread"
fi
