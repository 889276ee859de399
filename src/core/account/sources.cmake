# C++ files of the account data (public configuration, user status).
set(SOURCES
  accountapi.cpp
  accountevents.h
  publicconfigcontroller.h publicconfigcontroller.cpp
  userstatuscontroller.h userstatuscontroller.cpp
  publicconfig.h publicconfig.cpp
  userstatus.h userstatus.cpp
)
