# Debian's hardening of released builds (dpkg-buildflags' hardening=+all for C++): fortified C
# library calls, the strong stack protector, position-independent executables, read-only
# relocations bound at start (relro, bind-now), and format strings that cannot be a hole. Only
# in optimised builds: _FORTIFY_SOURCE does nothing without optimisation but warn, which the
# warnings-are-errors build cannot take; and not under the sanitizers or the fuzzers, whose
# instrumentation the fortified calls would bypass. VINTA_HARDENING tells whether it applies.
include_guard(GLOBAL)

if(NOT VINTA_SANITIZE AND NOT VINTA_FUZZ AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  set(VINTA_HARDENING ON)
  # -U first: a build that brings its own _FORTIFY_SOURCE (Ubuntu's compiler, dpkg's CPPFLAGS)
  # would otherwise see it redefined.
  add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat -Werror=format-security)
  # Position-independent code of the executable kind everywhere: every library of the project is
  # a static one linked into an executable. (CMake's POSITION_INDEPENDENT_CODE would compile the
  # libraries with -fPIC, which keeps GCC from inlining their global functions.)
  add_compile_options(-fPIE)
  add_link_options(-pie LINKER:-z,relro LINKER:-z,now)
else()
  set(VINTA_HARDENING OFF)
endif()
