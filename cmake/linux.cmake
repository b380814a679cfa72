# SPDX-FileCopyrightText: 2026 The sort10 authors
# SPDX-License-Identifier: MIT

# The toolchain of Linux programs, from Debian's compilers, for the row of
# platforms.tsv that SORT10_ARCH names: a static PIE on musl, or with
# SORT10_LIBC=glibc a dynamic program on glibc.
set(SORT10_LIBC musl CACHE STRING "The C library: musl or glibc")
include("${CMAKE_CURRENT_LIST_DIR}/platforms.cmake")
toolchain_platform(linux)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SORT10_LIBC)

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR "${row_name}")
set(CMAKE_C_COMPILER "${row_triplet}-gcc")
set(CMAKE_CXX_COMPILER "${row_triplet}-g++")

if(row_root)
  execute_process(COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/debian-root.sh" "${row_release}" "${row_debian}"
                          "${row_triplet}" "${row_root}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "SORT10_ARCH: the C libraries of Debian ${row_release} for ${row_name} cannot be had")
  endif()
endif()

# libstdc++'s headers, as -isystem flags in includes, for the rules below
# that name the C library's headers; gcc_lib is the compiler's own folder.
if(SORT10_LIBC STREQUAL "musl" OR row_root)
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
  # Debian has no musl build of the C++ library, so none is linked: the
  # program may use only its header-only parts, with exceptions and RTTI,
  # whose support lives in it, off. The forced header answers libstdc++'s
  # test of glibc's version. These make the compiler a musl one, so they
  # stand in the rule, apart from any flags a build adds; every path is
  # quoted, as the source folder may hold a blank.
  set(musl "${row_root}/usr/lib/${row_musl}")
  list(JOIN row_musl_flags " " flags)
  string(JOIN " " CMAKE_CXX_COMPILE_OBJECT
    "<CMAKE_CXX_COMPILER> -nostdinc${includes}"
    "-isystem \"${row_root}/usr/include/${row_musl}\" -isystem \"${gcc_lib}/include\""
    "-include \"${CMAKE_CURRENT_LIST_DIR}/musl.h\" -fno-exceptions -fno-rtti ${flags}"
    "<DEFINES> <INCLUDES> <FLAGS> -o <OBJECT> -c <SOURCE>")
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  # Debian's musl-gcc.specs knows no -static-pie, so the start files are
  # named here: rcrt1.o relocates the program itself. libc.a by its path, as
  # the compiler's -L folders would find glibc's first, in a group with
  # libgcc.a, whose helpers may call back into it (ARM's division by zero
  # raises a signal). musl-only.cmake then checks the map and the program.
  string(JOIN " " CMAKE_CXX_LINK_EXECUTABLE
    "<CMAKE_CXX_COMPILER> <FLAGS> <CMAKE_CXX_LINK_FLAGS> <LINK_FLAGS> ${flags}"
    "-static-pie -nostdlib -Wl,-Map=<TARGET>.map"
    "\"${musl}/rcrt1.o\" \"${musl}/crti.o\" \"${gcc_lib}/crtbeginS.o\""
    "<OBJECTS> -o <TARGET> <LINK_LIBRARIES>"
    "-Wl,--start-group \"${musl}/libc.a\" \"${libgcc}\" -Wl,--end-group"
    "\"${gcc_lib}/crtendS.o\" \"${musl}/crtn.o\""
    "&& \"${CMAKE_COMMAND}\" -DMAP=<TARGET>.map -DPROGRAM=<TARGET> \"-DMUSL=${musl}\""
    "\"-DREADELF=${row_triplet}-readelf\" -P \"${CMAKE_CURRENT_LIST_DIR}/musl-only.cmake\"")
elseif(SORT10_LIBC STREQUAL "glibc" AND row_root)
  # --sysroot alone would still take this machine's cross headers and C
  # library, from the compiler's own folders: the other release's are named
  # outright, its headers after libstdc++'s, for its #include_next, in its
  # folders of the architecture, which dpkg names.
  execute_process(COMMAND dpkg-architecture -a "${row_debian}" -q DEB_HOST_MULTIARCH
                  OUTPUT_VARIABLE multiarch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
  string(JOIN " " CMAKE_CXX_COMPILE_OBJECT
    "<CMAKE_CXX_COMPILER> -nostdinc${includes}"
    "-isystem \"${row_root}/usr/include/${multiarch}\" -isystem \"${row_root}/usr/include\""
    "-isystem \"${gcc_lib}/include\" <DEFINES> <INCLUDES> <FLAGS> -o <OBJECT> -c <SOURCE>")
  set(libs "${row_root}/usr/lib/${multiarch}")
  set(CMAKE_EXE_LINKER_FLAGS_INIT "--sysroot=\"${row_root}\" -B\"${libs}/\" -L\"${libs}\"")
elseif(SORT10_LIBC STREQUAL "glibc")
  if(NOT row_native)
    set(CMAKE_FIND_ROOT_PATH "/usr/${row_triplet}")
    set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
    set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
    set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
    set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
  endif()
else()
  message(FATAL_ERROR "SORT10_LIBC: ${SORT10_LIBC} is neither musl nor glibc")
endif()
