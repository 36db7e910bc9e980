# The Debian package scripts/package makes with `cpack`: the program's installed files (not the
# autostart entry a build may have been asked for), with the copyright and changelog Debian
# wants of every package, in <build>/veskclock_<version>_amd64.deb.

set(doc ${CMAKE_INSTALL_DATADIR}/doc/veskclock)
string(TOLOWER ${PROJECT_NAME} VESKCLOCK_PACKAGE)
set(VESKCLOCK_MAINTAINER "VeskClock developers <maintainers@veskclock.org>")
# The package's first revision of this version: a version without one would make it a package
# of Debian's own, whose changelog has another name.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)

execute_process(COMMAND date -u -d ${VESKCLOCK_RELEASE_DATE} -R
    OUTPUT_VARIABLE VESKCLOCK_RELEASE_TIME OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND date -u -d ${VESKCLOCK_RELEASE_DATE} +%s
    OUTPUT_VARIABLE release_epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian)
configure_file(changelog.Debian.in ${changelog} @ONLY)
add_custom_command(OUTPUT ${changelog}.gz
    COMMAND gzip -n -9 -k -f ${changelog}
    DEPENDS ${changelog}
    COMMENT "Compressing the package's changelog"
    VERBATIM)
add_custom_target(veskclock-changelog ALL DEPENDS ${changelog}.gz)

# Only for the package: `cmake --install` leaves them out unless asked for this component.
install(FILES copyright ${changelog}.gz DESTINATION ${doc} COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${VESKCLOCK_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
# The files are staged under DESTDIR with the prefix /usr, so the desktop entry names /usr/bin.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};Unspecified;/"
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};debian;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT ${VESKCLOCK_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "alarm clock in a dot-matrix strip at the corner of the screen")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[
VeskClock is a small desktop alarm clock and reminder for one person at one
X11 desktop. While it runs, all it shows is a thin green dot-matrix clock in
the top-right corner of the screen, above all other windows: the time with a
blinking colon, the day of the month and the weekday.

Its options window holds up to ten alarms, each with a time, a date, a
message and, if wanted, a program or document to open. A due alarm pops up a
notification window with its message, plays the desktop's alarm sound and
may be put off for five minutes. The alarms are kept in one file in the
user's data folder.]])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VESKCLOCK_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windows are laid out for the Tahoma metrics of fonts-wine's files; setcap gives the wake
# helper its capability when the package is installed (postinst); libcanberra is loaded at the
# first ring, so the libraries the program links do not name it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, libcap2-bin, libcanberra0")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_SOURCE_DIR}/postinst)
# The alarm sound, the sound server's backend and the library that asks the server; xdg-open opens an alarm's program or document.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "sound-theme-freedesktop, libcanberra-pulse, libpulse0, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# cpack reads this file when it starts: the files in the package carry the release date as their
# time, so building the package again gives the same package.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/CPackTime.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE} "set(ENV{SOURCE_DATE_EPOCH} ${release_epoch})\n")

include(CPack)
