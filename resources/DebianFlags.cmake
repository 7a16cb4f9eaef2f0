# The release build on Linux is built as Debian builds its packages: with the
# hardening flags dpkg-buildflags gives when all of them are asked for
# (stack protector, _FORTIFY_SOURCE, full RELRO with -z now; PIE is the
# compiler's default). Its -g and -O2 are left out: the build type says how
# to optimise, and the package carries no debugging symbols.
find_program(KOBBLET_DPKG_BUILDFLAGS dpkg-buildflags)
if(KOBBLET_DPKG_BUILDFLAGS)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                    ${KOBBLET_DPKG_BUILDFLAGS} --get ${kind}
            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(flags UNIX_COMMAND "${flags}")
        list(FILTER flags EXCLUDE REGEX "^-g$|^-O[0-9s]?$|^-ffile-prefix-map=")
        if(kind STREQUAL "LDFLAGS")
            add_link_options(${flags})
        else()
            add_compile_options(${flags})
        endif()
    endforeach()
endif()
