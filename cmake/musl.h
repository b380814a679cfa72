/* libstdc++'s GNU/Linux os_defines.h asks which glibc this is: none. */
#define __GLIBC_PREREQ(major, minor) 0
