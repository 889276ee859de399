# C++ files of this folder, relative to src/.
list(APPEND QUORVI_SOURCES
  chat/store/chatdberror.h
  chat/store/chatrows.h chat/store/chatrows.cpp
  chat/store/chatbatch.h chat/store/chatbatch.cpp
  chat/store/chatschema.h chat/store/chatschema.cpp
  chat/store/chatconnection.h chat/store/chatconnection.cpp
  chat/store/chatqueries.h chat/store/chatqueries.cpp
  chat/store/chatworker.h chat/store/chatworker.cpp
  chat/store/chatdatabase.h chat/store/chatdatabase.cpp
)
