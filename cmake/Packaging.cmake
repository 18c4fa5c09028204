# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
# `make package` (the `package` target): a Debian package of what `make install` installs, laid
# out under /usr, with the machine-readable copyright file and the Debian changelog in
# /usr/share/doc/sonorel that Debian's policy asks of every package. Depends is worked out from
# the programs' libraries by dpkg-shlibdeps, plus what is loaded at run time rather than linked.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sonorel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The Debian revision: the package is built from the upstream release, so its version is
# 1.0.0-1 and its changelog changelog.Debian.gz. A rebuild of the same release raises it.
set(SONOREL_DEBIAN_REVISION 1 CACHE STRING "Debian revision of the package (1.0.0-REVISION)")
set(CPACK_DEBIAN_PACKAGE_RELEASE ${SONOREL_DEBIAN_REVISION})
set(SONOREL_DEBIAN_VERSION "${PROJECT_VERSION}-${SONOREL_DEBIAN_REVISION}")
set(CPACK_PACKAGE_VENDOR "Sonorel")
# Build folders configured before the project had an address kept the placeholder.
if(CPACK_PACKAGE_CONTACT STREQUAL "Sonorel developers <sonorel@localhost>")
  unset(CPACK_PACKAGE_CONTACT CACHE)
endif()
set(CPACK_PACKAGE_CONTACT "Sonorel developers <developers@sonorel.org>" CACHE STRING
    "The package's Maintainer, and the signer of its changelog entry")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chromatic tuner for musicians")
# Lines of at most 80 columns, as Debian's tools show them: CPack indents each by one space and
# writes an empty line as the paragraph break " .".
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Sonorel listens to a microphone or a line input, finds the pitch of the note"
  "being played and shows it on a tuning meter, a strobe, a treble staff, a bass"
  "staff, a piano keyboard and a pitch history. It knows 70 instruments,"
  "transposing ones included, takes an adjustable A4 and temperaments, and"
  "filters room noise."
  ""
  "sonorel-cli runs the same analysis in a terminal on sound files or a live"
  "input, as a table or a JSON feed.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # sonorel_1.0.0-1_amd64.deb
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${SONOREL_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its windowing-system plugin at run time: no library of ours names it. The staves'
# clefs and the meter's signs come from FreeSerif, found through the font configuration.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-freefont-ttf")
# Capture talks to a PulseAudio server: PulseAudio itself, or PipeWire's PulseAudio service.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pulseaudio | pipewire-pulse")

# The changelog's top entry is this release, with the version and release date above (the date
# in the form Debian's changelog takes, RFC 5322, at noon UTC); when the version moves on, the
# entry it replaces is written out below it with its own version and date.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C date -u -R -d "${SONOREL_RELEASE_DATE} 12:00"
  OUTPUT_VARIABLE SONOREL_DEBIAN_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)
set(SONOREL_DEBIAN_FILES_DIR ${CMAKE_BINARY_DIR}/debian)
configure_file(cmake/debian/changelog.in ${SONOREL_DEBIAN_FILES_DIR}/changelog.Debian @ONLY)
configure_file(cmake/debian/copyright ${SONOREL_DEBIAN_FILES_DIR}/copyright COPYONLY)
configure_file(cmake/debian/lintian-overrides ${SONOREL_DEBIAN_FILES_DIR}/lintian-overrides COPYONLY)
add_custom_command(OUTPUT ${SONOREL_DEBIAN_FILES_DIR}/changelog.Debian.gz
  COMMAND ${SONOREL_GZIP} -9nc ${SONOREL_DEBIAN_FILES_DIR}/changelog.Debian > ${SONOREL_DEBIAN_FILES_DIR}/changelog.Debian.gz
  DEPENDS ${SONOREL_DEBIAN_FILES_DIR}/changelog.Debian
  VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${SONOREL_DEBIAN_FILES_DIR}/changelog.Debian.gz)
# Only the package carries them and the lintian overrides (`make install` does not: they are
# Debian's own), put in place by a script CPack runs while it stages the files.
configure_file(cmake/DebianPackageFiles.cmake.in ${CMAKE_BINARY_DIR}/DebianPackageFiles.cmake @ONLY)
set(CPACK_INSTALL_SCRIPTS ${CMAKE_BINARY_DIR}/DebianPackageFiles.cmake)
include(CPack)

if(SONOREL_BUILD_TESTS)
  find_program(SONOREL_DPKG_DEB dpkg-deb REQUIRED)
  find_program(SONOREL_DPKG_SHLIBDEPS dpkg-shlibdeps REQUIRED)
  find_program(SONOREL_LINTIAN lintian REQUIRED)
  add_test(NAME debian_package
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/check-deb.sh ${CMAKE_CPACK_COMMAND}
            ${CMAKE_BINARY_DIR}/CPackConfig.cmake ${SONOREL_APPSTREAM_ID} ${SONOREL_DEBIAN_VERSION})
  set_tests_properties(debian_package PROPERTIES LABELS package TIMEOUT 600)
endif()
