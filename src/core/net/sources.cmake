# C++ files of the HTTP layer, relative to src/.
list(APPEND QUORVI_SOURCES
  core/net/apierror.h core/net/apierror.cpp
  core/net/apiclients.h core/net/apiclients.cpp
  core/net/apiprovider.h core/net/apiprovider.cpp
  core/net/interceptors.h core/net/interceptors.cpp
  core/net/apiresponse.h core/net/apiresponse.cpp
  core/net/httpclient.h core/net/httpclient.cpp
  core/net/jsonread.h core/net/jsonread.cpp
  core/net/redact.h core/net/redact.cpp
  core/net/silentrequest.h core/net/silentrequest.cpp
  core/net/toastsink.h core/net/toastsink.cpp
)
