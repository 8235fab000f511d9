# A throw-away CA and a server certificate for 127.0.0.1, made at build time. Nothing secret is committed.
set(MIRVEX_CERT_DIR "${CMAKE_BINARY_DIR}/certs")
set(MIRVEX_CA_FILE "${MIRVEX_CERT_DIR}/ca.pem")
set(MIRVEX_SERVER_CERT "${MIRVEX_CERT_DIR}/server.pem")
set(MIRVEX_SERVER_KEY "${MIRVEX_CERT_DIR}/server.key")
add_custom_command(
  OUTPUT "${MIRVEX_CA_FILE}" "${MIRVEX_SERVER_CERT}" "${MIRVEX_SERVER_KEY}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${MIRVEX_CERT_DIR}"
  COMMAND sh "${CMAKE_SOURCE_DIR}/cmake/make_certs.sh" "${MIRVEX_CERT_DIR}"
  DEPENDS "${CMAKE_SOURCE_DIR}/cmake/make_certs.sh"
  COMMENT "Generating the test CA and server certificate")
add_custom_target(mirvex_certs ALL DEPENDS "${MIRVEX_CA_FILE}" "${MIRVEX_SERVER_CERT}")
