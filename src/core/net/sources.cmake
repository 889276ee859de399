# C++ files of the HTTP layer.
set(SOURCES
  apierror.h apierror.cpp
  apiclients.h apiclients.cpp
  apiprovider.h apiprovider.cpp
  interceptors.h interceptors.cpp
  apiresponse.h apiresponse.cpp
  httpclient.h httpclient.cpp
  jsonnumbers.h jsonnumbers.cpp
  jsonread.h jsonread.cpp
  redact.h redact.cpp
  requestlog.h requestlog.cpp
  requestoutcome.h requestoutcome.cpp
  silentrequest.h silentrequest.cpp
  toastsink.h toastsink.cpp
)
