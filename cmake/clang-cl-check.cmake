# A check of the Windows build with an MSVC-style compiler: clang-cl in MSVC mode, against
# MinGW-w64's headers and standard library headers (Debian packages clang-tools-14, llvm-14 and
# g++-mingw-w64-x86-64-posix). Every source is compiled; nothing is linked, since there are no
# MSVC libraries here to link against.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(CMAKE_C_COMPILER clang-cl-14)
set(CMAKE_CXX_COMPILER clang-cl-14)
set(CMAKE_RC_COMPILER llvm-rc-14)
set(CMAKE_AR llvm-lib-14)
set(CMAKE_LINKER lld-link-14)
set(CMAKE_C_COMPILER_TARGET x86_64-pc-windows-msvc)
set(CMAKE_CXX_COMPILER_TARGET x86_64-pc-windows-msvc)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# MinGW-w64's headers expect a GNU compiler: claim GCC's extensions, and include the few
# definitions they take from GCC first.
set(gcc /usr/lib/gcc/x86_64-w64-mingw32/12-posix/include/c++)
string(JOIN " " headers
    -imsvc ${gcc} -imsvc ${gcc}/x86_64-w64-mingw32 -imsvc /usr/share/mingw-w64/include
    /clang:-fgnuc-version=12 /FI${CMAKE_CURRENT_LIST_DIR}/clang-cl-mingw.h)
set(CMAKE_C_FLAGS_INIT "${headers}")
set(CMAKE_CXX_FLAGS_INIT "${headers}")
set(CMAKE_RC_FLAGS_INIT "-I/usr/share/mingw-w64/include")

# Linking and archiving leave an empty file in place of a program or library.
set(CMAKE_USER_MAKE_RULES_OVERRIDE ${CMAKE_CURRENT_LIST_DIR}/compile-only-rules.cmake)

# GoogleTest's headers as Debian installs them, from a folder of their own, so that nothing else
# of the host's headers comes in; the libraries are named only to be found, since nothing links.
set(gtest_headers ${CMAKE_BINARY_DIR}/gtest-headers)
file(MAKE_DIRECTORY ${gtest_headers})
file(CREATE_LINK /usr/include/gtest ${gtest_headers}/gtest SYMBOLIC)
set(GTEST_INCLUDE_DIR ${gtest_headers} CACHE PATH "")
set(GTEST_LIBRARY /usr/lib/x86_64-linux-gnu/libgtest.a CACHE FILEPATH "")
set(GTEST_MAIN_LIBRARY /usr/lib/x86_64-linux-gnu/libgtest_main.a CACHE FILEPATH "")
