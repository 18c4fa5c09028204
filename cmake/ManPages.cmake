# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
# Man pages are written in roff beside their program as NAME.SECTION.in, the source of truth for
# its options; the version and release date are filled in here, and the page is compressed as
# Debian keeps them and installed under share/man.
find_program(SONOREL_GZIP gzip REQUIRED)

function(sonorel_install_man_page source)
  get_filename_component(page "${source}" NAME_WLE)  # sonorel-cli.1
  string(REGEX MATCH "[1-9]$" section "${page}")
  set(configured "${CMAKE_CURRENT_BINARY_DIR}/${page}")
  configure_file("${source}" "${configured}" @ONLY)
  # -n: no name or time stamp inside, so the package is the same from one build to the next.
  add_custom_command(OUTPUT "${configured}.gz"
    COMMAND ${SONOREL_GZIP} -9nc "${configured}" > "${configured}.gz"
    DEPENDS "${configured}"
    VERBATIM)
  add_custom_target(man_${page} ALL DEPENDS "${configured}.gz")
  install(FILES "${configured}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man${section}")
  sonorel_test_man_page(${page})
endfunction()

# A page groff warns about renders wrongly somewhere: each page is checked as `man` reads it.
function(sonorel_test_man_page page)
  if(NOT SONOREL_BUILD_TESTS)
    return()
  endif()
  find_program(SONOREL_GROFF groff REQUIRED)
  add_test(NAME man_page_${page}_renders
    COMMAND ${SONOREL_GROFF} -man -Tutf8 -ww -z ${CMAKE_CURRENT_BINARY_DIR}/${page})
  set_tests_properties(man_page_${page}_renders PROPERTIES FAIL_REGULAR_EXPRESSION "warning|error")
endfunction()
