# Settings fixed at configure time and compiled into buildsettings.h.
# There is no configuration file at run time.
set(QUORVI_PRODUCTION_HOST "api.quorvi.example" CACHE STRING "Host of the platform's production API")
set(QUORVI_DEVELOPMENT_HOST "127.0.0.1" CACHE STRING "Host of the local development server (port 9999)")
set(QUORVI_OAUTH_CLIENT_CREDENTIAL "cXVvcnZpOmRldi1zZWNyZXQ=" CACHE STRING "OAuth client credential (Base64 of client id:secret) for the password grant")
set(QUORVI_CRASH_REPORT_DSN "" CACHE STRING "Crash-report DSN")
set(QUORVI_DEVELOPER_ACCESS_CODE "lighthouses" CACHE STRING "Access code of the hidden developer mode")
set(QUORVI_STATIC_RESOURCE_BASE "https://static.quorvi.example" CACHE STRING "Base address of the static resources (the default avatar lies below it)")
set(QUORVI_RESOURCE_STORAGE_BASE "https://storage.quorvi.example" CACHE STRING "Base address of the resource storage (the default profile background lies below it)")
set(QUORVI_BUILD_NUMBER "1" CACHE STRING "Build number of the package (shown on the about page)")
set(QUORVI_DIAGNOSTIC_USER_IDS "" CACHE STRING "Comma-separated user ids that get diagnostic logging")
# The block explorers' addresses that a credited crypto deposit's hash links to
# ("/tx/<hash>" and "/#/transaction/<hash>" follow them); empty: the hash is
# plain text. A development build points them at the sandbox's explorer pages
# on the second loopback address.
if(QUORVI_DEV_BUILD)
  set(_quorvi_eth_explorer "http://127.0.0.2:9999/explorer/eth")
  set(_quorvi_tron_explorer "http://127.0.0.2:9999/explorer/tron")
else()
  set(_quorvi_eth_explorer "")
  set(_quorvi_tron_explorer "")
endif()
set(QUORVI_ETH_EXPLORER_URL "${_quorvi_eth_explorer}" CACHE STRING "Ethereum block explorer base address")
set(QUORVI_TRON_EXPLORER_URL "${_quorvi_tron_explorer}" CACHE STRING "TRON block explorer base address")

configure_file(${CMAKE_CURRENT_LIST_DIR}/buildsettings.h.in
               ${CMAKE_BINARY_DIR}/generated/buildsettings.h @ONLY)
