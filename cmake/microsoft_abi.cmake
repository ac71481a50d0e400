find_path(MINGW_INCLUDE_DIR windows.h PATHS /usr/x86_64-w64-mingw32/include NO_DEFAULT_PATH REQUIRED)

# use_microsoft_abi(<source>...) compiles these sources with Microsoft's name decoration, object
# layout and dispatch tables. They may include <windows.h> and C headers but not the C++ library,
# and meet the other sources through extern "C" functions.
function(use_microsoft_abi)
  set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_OPTIONS
    --target=x86_64-pc-windows-msvc -fgnuc-version=12 -fno-ms-compatibility
    -fms-compatibility-version=0 -isystem "${MINGW_INCLUDE_DIR}"
    # Makes libstdc++'s wrappers around the C headers step aside.
    -D_GLIBCXX_INCLUDE_NEXT_C_HEADERS
    # Both would need Microsoft's run time.
    -fno-exceptions -fno-stack-protector)
endfunction()
