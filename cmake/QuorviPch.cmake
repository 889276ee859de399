# Precompiled headers of the outside headers (the standard library, Qt,
# QCoro, GoogleTest). Parsing them is most of the work of a small source
# file and of every QML cache file, so each target is given one of three
# sets, cmake/pch/<tier>.h:
#
#   core  Qt Core and QCoro tasks: targets that do not link Qt Quick
#   app   core plus Qt Gui, Network, Qml and Quick: the modules above the base
#   test  app plus GoogleTest and GoogleMock: the GoogleTest programs
#
# The tier follows from what a target links, so a new module, test folder or
# benchmark needs nothing here. The headers hold outside headers only, so the
# modules' direction (tests/direction) is untouched; a source must still
# include what it uses, as a build with QUORVI_PCH=OFF checks.
#
# Targets of one tier whose compile options are the same (warnings aside)
# share one precompiled header, built by a host target of their tier and
# options (REUSE_FROM); clang refuses a header built with other code
# generation flags, and the fuzz build adds its own to the modules. The hosts
# are made by quorvi_precompile_headers() at the end of the top-level
# CMakeLists.txt, when every target and its options are known.
option(QUORVI_PCH "Precompile the outside headers" ON)

set(_quorvi_pch_libs_core Qt6::Core QCoro6::Core)
set(_quorvi_pch_libs_app ${_quorvi_pch_libs_core} Qt6::Gui Qt6::Network Qt6::Qml Qt6::Quick)
set(_quorvi_pch_libs_test ${_quorvi_pch_libs_app} GTest::gtest GTest::gmock)

# Every buildable target below a folder, into the named variable.
function(_quorvi_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _quorvi_targets_below(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# True (in the named variable) when a target links a library, directly or
# through the targets it links.
function(_quorvi_links target lib out)
  set(todo ${target})
  set(seen)
  while(todo)
    list(POP_FRONT todo t)
    if(t STREQUAL lib)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(type ${t} TYPE)
    set(deps)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${t} LINK_LIBRARIES)
      if(direct)
        list(APPEND deps ${direct})
      endif()
    endif()
    get_target_property(iface ${t} INTERFACE_LINK_LIBRARIES)
    if(iface)
      list(APPEND deps ${iface})
    endif()
    foreach(d IN LISTS deps)
      # Plain target names only: cross-folder markers (::@...) and generator
      # expressions are left out.
      if(NOT d MATCHES "^::@" AND NOT d MATCHES "\\$<")
        list(APPEND todo ${d})
      endif()
    endforeach()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

function(quorvi_precompile_headers)
  if(NOT QUORVI_PCH)
    return()
  endif()
  _quorvi_targets_below(${PROJECT_SOURCE_DIR} targets)
  set(pch_dir ${PROJECT_SOURCE_DIR}/cmake/pch)
  set(hosts)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(src ${t} SOURCE_DIR)
    get_target_property(excluded ${t} EXCLUDE_FROM_ALL)
    get_target_property(imported ${t} IMPORTED)
    get_target_property(own ${t} PRECOMPILE_HEADERS)
    # The fuzzers are built as their folder says; what is left out of the
    # build (the direction test's cases) stays as it is.
    if(src MATCHES "^${PROJECT_SOURCE_DIR}/fuzz(/|$)" OR excluded OR imported OR own)
      continue()
    endif()

    _quorvi_links(${t} GTest::gtest is_test)
    _quorvi_links(${t} Qt6::Quick is_app)
    if(is_test)
      set(tier test)
    elseif(is_app)
      set(tier app)
    else()
      set(tier core)
    endif()

    # The options that decide whether a precompiled header can be used:
    # all but the warnings.
    get_target_property(options ${t} COMPILE_OPTIONS)
    if(NOT options)
      set(options)
    endif()
    list(FILTER options EXCLUDE REGEX "^-W")
    string(SHA1 key "${tier};${options}")
    string(SUBSTRING ${key} 0 8 key)
    set(host quorvi_pch_${tier}_${key})
    if(NOT TARGET ${host})
      if(tier STREQUAL "test" AND NOT TARGET GTest::gtest)
        find_package(GTest REQUIRED)
      endif()
      add_library(${host} OBJECT ${pch_dir}/host.cpp)
      set_property(TARGET ${host} PROPERTY COMPILE_OPTIONS "${options}")
      if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        # No time stamps of the headers in the file, so that ccache can keep it.
        target_compile_options(${host} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
      endif()
      target_link_libraries(${host} PRIVATE ${_quorvi_pch_libs_${tier}})
      target_precompile_headers(${host} PRIVATE ${pch_dir}/${tier}.h)
      set_target_properties(${host} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
      list(APPEND hosts ${host})
    endif()
    target_precompile_headers(${t} REUSE_FROM ${host})
  endforeach()
  list(LENGTH hosts n)
  message(STATUS "Precompiled headers: ${n} shared (${hosts})")
endfunction()
