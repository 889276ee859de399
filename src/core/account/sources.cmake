# C++ files of the account data (public configuration, user status), relative to src/.
list(APPEND QUORVI_SOURCES
  core/account/accountapi.cpp
  core/account/accountevents.h
  core/account/publicconfigcontroller.h core/account/publicconfigcontroller.cpp
  core/account/userstatuscontroller.h core/account/userstatuscontroller.cpp
  core/account/publicconfig.h core/account/publicconfig.cpp
  core/account/userstatus.h core/account/userstatus.cpp
)
