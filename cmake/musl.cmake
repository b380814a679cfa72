# A static PIE against musl, from Debian's g++ and musl-tools. Debian has no
# musl build of the C++ library, so none is linked: the program may use only
# the header-only parts of it, and anything more fails to link.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_CXX_COMPILER g++)

set(musl /usr/lib/x86_64-linux-musl)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-libgcc-file-name
                OUTPUT_VARIABLE libgcc OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpversion
                OUTPUT_VARIABLE gcc_version OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(gcc_lib ${libgcc} DIRECTORY)

# libstdc++'s headers first, for their #include_next of the C headers, which
# are musl's; the compiler's own (stddef.h and the like) last. The forced
# header answers a glibc version test in libstdc++'s os_defines.h. Exceptions
# and RTTI are off, as their support lives in the C++ library.
string(JOIN " " CMAKE_CXX_FLAGS_INIT
  -nostdinc
  -isystem /usr/include/c++/${gcc_version}
  -isystem /usr/include/x86_64-linux-gnu/c++/${gcc_version}
  -isystem /usr/include/x86_64-linux-musl
  -isystem ${gcc_lib}/include
  -include ${CMAKE_CURRENT_LIST_DIR}/musl.h
  -fno-exceptions -fno-rtti)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# Debian's musl-gcc.specs knows no -static-pie, so it is not used and the
# start files are named here: rcrt1.o relocates the program itself. musl's libc.a by its full path,
# as the compiler's own -L folders would find glibc's first. The link map then
# shows that nothing built for glibc came in.
string(JOIN " " CMAKE_CXX_LINK_EXECUTABLE
  "<CMAKE_CXX_COMPILER> <FLAGS> <CMAKE_CXX_LINK_FLAGS> <LINK_FLAGS>"
  "-static-pie -nostdlib -Wl,-Map=<TARGET>.map"
  "${musl}/rcrt1.o ${musl}/crti.o ${gcc_lib}/crtbeginS.o"
  "<OBJECTS> -o <TARGET> <LINK_LIBRARIES>"
  "${musl}/libc.a ${libgcc} ${gcc_lib}/crtendS.o ${musl}/crtn.o"
  "&& ${CMAKE_COMMAND} -DMAP=<TARGET>.map -DPROGRAM=<TARGET> -DMUSL=${musl}"
  "-P ${CMAKE_CURRENT_LIST_DIR}/musl-only.cmake")
