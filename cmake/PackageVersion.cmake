# Read by cpack as it makes the package (see Package.cmake): the project's version, then the UTC date and time of the
# commit that the sources stand at, as 1.14.0+20270102.105015, which Debian orders after 1.14.0 and after every earlier
# commit's. Sources that are not a repository of their own, even inside another one, keep the project's version alone.
set(sources ${CPACK_BRACKENFELL_SOURCE_DIR})
execute_process(COMMAND git -C ${sources} rev-parse --show-toplevel
    OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
file(REAL_PATH "${sources}" sources)
if(status EQUAL 0 AND top)
    file(REAL_PATH "${top}" top)
endif()
if(status EQUAL 0 AND top STREQUAL sources)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env TZ=UTC git -C ${sources} log -1 --format=%cd --date=format-local:%Y%m%d.%H%M%S
        OUTPUT_VARIABLE committed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
    if(status EQUAL 0 AND committed MATCHES "^[0-9]+\\.[0-9]+$")
        set(CPACK_DEBIAN_PACKAGE_VERSION "${CPACK_PACKAGE_VERSION}+${committed}")
    endif()
endif()
