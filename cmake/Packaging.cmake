# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
# `make package` (the `package` target): a Debian package of what `make install` installs, laid
# out under /usr. Depends is worked out from the programs' libraries by dpkg-shlibdeps, plus
# what is loaded at run time rather than linked.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sonorel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Sonorel")
set(CPACK_PACKAGE_CONTACT "Sonorel developers <sonorel@localhost>" CACHE STRING "The package's Maintainer")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chromatic tuner for musicians")
set(CPACK_PACKAGE_DESCRIPTION
  "Sonorel listens to a microphone or a line input, finds the pitch of the note being played and "
  "shows it on a tuning meter, a treble staff, a bass staff and a piano keyboard. It knows 70 "
  "instruments, transposing ones included, takes an adjustable A4 and filters room noise. "
  "sonorel-cli runs the same analysis in a terminal on sound files or a live input, as a table "
  "or a JSON feed.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # sonorel_1.0.0_amd64.deb
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${SONOREL_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its windowing-system plugin at run time: no library of ours names it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Capture talks to a PulseAudio server: PulseAudio itself, or PipeWire's PulseAudio service.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pulseaudio | pipewire-pulse")
include(CPack)

if(SONOREL_BUILD_TESTS)
  find_program(SONOREL_DPKG_DEB dpkg-deb REQUIRED)
  find_program(SONOREL_DPKG_SHLIBDEPS dpkg-shlibdeps REQUIRED)
  add_test(NAME debian_package
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/check-deb.sh ${CMAKE_CPACK_COMMAND}
            ${CMAKE_BINARY_DIR}/CPackConfig.cmake ${SONOREL_APPSTREAM_ID})
  set_tests_properties(debian_package PROPERTIES LABELS package)
endif()
