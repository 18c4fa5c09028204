# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
# sonorel-cli's end-to-end tests: each starts its own private PulseAudio server
# (scripts/pulse-test-server) in a fresh directory and stops it on exit, so they run in parallel.
set(SONOREL_E2E_ARGS $<TARGET_FILE:sonorel-cli> ${PROJECT_SOURCE_DIR}/scripts/pulse-test-server)

# sonorel_cli_e2e(NAME SCRIPT [TIMEOUT]): runs tests/SCRIPT, 90 s at most unless TIMEOUT says.
function(sonorel_cli_e2e name script)
  set(timeout 90)
  if(ARGC GREATER 2)
    set(timeout ${ARGV2})
  endif()
  add_test(NAME ${name} COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/${script} ${SONOREL_E2E_ARGS})
  set_tests_properties(${name} PROPERTIES LABELS e2e TIMEOUT ${timeout})
endfunction()

sonorel_cli_e2e(cli_e2e_listen_reads_a4 e2e-listen-a4.sh)
sonorel_cli_e2e(cli_e2e_devices e2e-devices.sh)
sonorel_cli_e2e(cli_e2e_listen_server_gone e2e-listen-server-gone.sh)
sonorel_cli_e2e(cli_e2e_listen_runs e2e-listen-runs.sh)
sonorel_cli_e2e(cli_e2e_listen_json e2e-listen-json.sh)
sonorel_cli_e2e(cli_e2e_tone e2e-tone.sh 120)
sonorel_cli_e2e(cli_e2e_listen_stall e2e-listen-stall.sh)
sonorel_cli_e2e(cli_e2e_tone_faults e2e-tone-faults.sh 180)
sonorel_cli_e2e(cli_e2e_output e2e-output.sh)
sonorel_cli_e2e(e2e_test_server_goes_with_its_owner e2e-server-owner.sh)
