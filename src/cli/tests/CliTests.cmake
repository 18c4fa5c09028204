# sonorel-cli's end-to-end tests: each starts its own private PulseAudio server
# (scripts/pulse-test-server) in a fresh directory and stops it on exit, so they run in parallel.
set(SONOREL_E2E_ARGS $<TARGET_FILE:sonorel-cli> ${PROJECT_SOURCE_DIR}/scripts/pulse-test-server)

add_test(NAME cli_e2e_listen_reads_a4
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e-listen-a4.sh ${SONOREL_E2E_ARGS})
set_tests_properties(cli_e2e_listen_reads_a4 PROPERTIES LABELS e2e TIMEOUT 90)

add_test(NAME cli_e2e_devices
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e-devices.sh ${SONOREL_E2E_ARGS})
set_tests_properties(cli_e2e_devices PROPERTIES LABELS e2e TIMEOUT 90)

add_test(NAME cli_e2e_listen_server_gone
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e-listen-server-gone.sh ${SONOREL_E2E_ARGS})
set_tests_properties(cli_e2e_listen_server_gone PROPERTIES LABELS e2e TIMEOUT 90)

add_test(NAME cli_e2e_listen_runs
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e-listen-runs.sh ${SONOREL_E2E_ARGS})
set_tests_properties(cli_e2e_listen_runs PROPERTIES LABELS e2e TIMEOUT 90)

add_test(NAME cli_e2e_listen_json
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e-listen-json.sh ${SONOREL_E2E_ARGS})
set_tests_properties(cli_e2e_listen_json PROPERTIES LABELS e2e TIMEOUT 90)

add_test(NAME cli_e2e_tone
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e-tone.sh ${SONOREL_E2E_ARGS})
set_tests_properties(cli_e2e_tone PROPERTIES LABELS e2e TIMEOUT 120)
add_test(NAME cli_e2e_listen_stall
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e-listen-stall.sh ${SONOREL_E2E_ARGS})
set_tests_properties(cli_e2e_listen_stall PROPERTIES LABELS e2e TIMEOUT 90)

add_test(NAME e2e_test_server_goes_with_its_owner
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e-server-owner.sh ${SONOREL_E2E_ARGS})
set_tests_properties(e2e_test_server_goes_with_its_owner PROPERTIES LABELS e2e TIMEOUT 90)
