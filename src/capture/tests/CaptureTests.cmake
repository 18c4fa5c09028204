# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
# Level scale, block assembly, file recorder, tone generator and paced input: no server needed.
add_executable(sonorel_capture_tests
  tests/TestMain.cpp
  tests/LevelsTest.cpp
  tests/FileRecorderTest.cpp
  tests/BlockAssemblerTest.cpp
  tests/ToneGeneratorTest.cpp
  tests/ToneQueueTest.cpp
  tests/PacedInputTest.cpp
)
target_link_libraries(sonorel_capture_tests PRIVATE sonorel_capture sonorel_tuning PkgConfig::PULSE Qt6::Test GTest::gtest sonorel_warnings)
sonorel_discover_tests(sonorel_capture_tests)

# The PulseAudio recorder against a private server that each test starts in its own directory.
add_executable(sonorel_capture_pulse_tests
  tests/TestMain.cpp
  tests/PulseRecorderTest.cpp
)
target_link_libraries(sonorel_capture_pulse_tests PRIVATE sonorel_capture PkgConfig::PULSE Qt6::Test GTest::gtest sonorel_warnings)
target_include_directories(sonorel_capture_pulse_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(sonorel_capture_pulse_tests PRIVATE
  SONOREL_PULSE_TEST_SERVER="${PROJECT_SOURCE_DIR}/scripts/pulse-test-server")
sonorel_discover_tests(sonorel_capture_pulse_tests PROPERTIES LABELS e2e TIMEOUT 60)
