list(APPEND QUORVI_SOURCES
  features/auth/credentialvalidators.h features/auth/credentialvalidators.cpp
)
