# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# Linux programs for any Linux row of platforms.tsv, from Debian's
# compilers: SORT10_ARCH names it (this machine's when empty, as the
# presets set it; a folder keeps the row of its first configure),
# SORT10_LIBC says on which C library, musl (a static PIE) or glibc.
set(SORT10_LIBC musl CACHE STRING "The C library: musl or glibc")
include("${CMAKE_CURRENT_LIST_DIR}/platforms.cmake")
toolchain_platform(linux arch)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SORT10_LIBC)

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR "${arch_name}")
set(CMAKE_C_COMPILER "${arch_triplet}-gcc")
set(CMAKE_CXX_COMPILER "${arch_triplet}-g++")

# A row whose C libraries come from another Debian release than this
# machine's has them fetched and unpacked under SORT10_DEBIAN_CACHE, once.
if(arch_root)
  execute_process(COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/debian-root.sh" "${arch_release}" "${arch_debian}"
                          "${arch_triplet}" "${arch_root}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "SORT10_ARCH: the C libraries of Debian ${arch_release} for ${arch_name} cannot be had")
  endif()
endif()

# libstdc++'s headers, wherever this compiler keeps them, as -isystem flags
# in includes; gcc_lib is the compiler's own folder, libgcc its library.
# Only the rules below that name the C library's headers need them.
if(SORT10_LIBC STREQUAL "musl" OR arch_root)
  execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-libgcc-file-name
                  OUTPUT_VARIABLE libgcc OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(gcc_lib "${libgcc}" DIRECTORY)
  execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -xc++ -E -v -
                  INPUT_FILE /dev/null OUTPUT_QUIET ERROR_VARIABLE search)
  string(REGEX MATCH "search starts here:\n(.*)End of search list" search "${search}")
  string(REGEX MATCHALL "[^ \n]+/c\\+\\+/[^ \n]+" cxx_headers "${CMAKE_MATCH_1}")
  set(includes)
  foreach(dir IN LISTS cxx_headers)
    cmake_path(NORMAL_PATH dir)
    string(APPEND includes " -isystem \"${dir}\"")
  endforeach()
endif()

if(SORT10_LIBC STREQUAL "musl")
  include("${CMAKE_CURRENT_LIST_DIR}/musl.cmake")
elseif(SORT10_LIBC STREQUAL "glibc" AND arch_root)
  # --sysroot alone would still take this machine's older cross headers and
  # C library, from the compiler's own folders: the other release's are
  # named outright, its headers after libstdc++'s, for its #include_next.
  string(JOIN " " CMAKE_CXX_COMPILE_OBJECT
    "<CMAKE_CXX_COMPILER> -nostdinc${includes}"
    "-isystem \"${arch_root}/usr/include/${arch_triplet}\" -isystem \"${arch_root}/usr/include\""
    "-isystem \"${gcc_lib}/include\" <DEFINES> <INCLUDES> <FLAGS> -o <OBJECT> -c <SOURCE>")
  set(libs "${arch_root}/usr/lib/${arch_triplet}")
  set(CMAKE_EXE_LINKER_FLAGS_INIT "--sysroot=\"${arch_root}\" -B\"${libs}/\" -L\"${libs}\"")
elseif(SORT10_LIBC STREQUAL "glibc")
  default_arch(linux here)
  if(NOT arch_name STREQUAL here)
    set(CMAKE_FIND_ROOT_PATH "/usr/${arch_triplet}")
    set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
    set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
    set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
    set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
  endif()
else()
  message(FATAL_ERROR "SORT10_LIBC: ${SORT10_LIBC} is neither musl nor glibc")
endif()
