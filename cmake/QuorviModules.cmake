# The app's modules: one static library per folder of the layout, with its
# own QML module where it has QML, linked into the shared library quorvi_app.
# docs/architecture.md explains the direction and how to add a module.

# quorvi_add_module(<name>
#   [URI <Quorvi.Name>]            QML module of the folder (QML files or QML_ELEMENT types)
#   [ENTRY <function>]             registration entry point, quorvi::<function>(), declared
#                                  in the module's public header
#   DEPENDS <targets...>           what the module and its dependents may use
#   [PRIVATE_DEPENDS <targets...>] what only the module itself uses
#   [SOURCES <files...>] [QML_FILES <files...>] [QML_SINGLETONS <files...>]
#   [RESOURCES <files...>]
#   [QMLLINT_STRICT])              its QML must stay free of qmllint findings
#
# Creates the static library quorvi_<name> in the folder of the calling
# CMakeLists.txt. Paths are relative to that folder; a subfolder may keep its
# own lists in a sources.cmake (same variable names, paths relative to the
# subfolder). A subfolder with a CMakeLists.txt of its own is another module
# and is left out.
#
# The module's include path is its own folders (PUBLIC) plus what its
# dependencies export, nothing else: an include of a header of a module it
# does not link fails to build. Every module a module depends on must have
# been added before it (src/CMakeLists.txt lists them bottom up), so the
# dependencies can never form a cycle.
function(quorvi_add_module name)
  cmake_parse_arguments(M "QMLLINT_STRICT" "URI;ENTRY"
    "DEPENDS;PRIVATE_DEPENDS;SOURCES;QML_FILES;QML_SINGLETONS;RESOURCES" ${ARGN})
  if(M_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "quorvi_add_module(${name}): unknown arguments ${M_UNPARSED_ARGUMENTS}")
  endif()
  set(target quorvi_${name})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})

  # Folders of other modules below this one.
  file(GLOB_RECURSE nested_lists CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/*/CMakeLists.txt)
  set(nested)
  foreach(f IN LISTS nested_lists)
    get_filename_component(d ${f} DIRECTORY)
    list(APPEND nested ${d})
  endforeach()
  # True (in the named variable) when a path lies in another module's folder.
  macro(_quorvi_in_nested path out)
    set(${out} FALSE)
    foreach(n IN LISTS nested)
      if("${path}/" MATCHES "^${n}/")
        set(${out} TRUE)
      endif()
    endforeach()
  endmacro()

  # The subfolders' own lists.
  set(sources ${M_SOURCES})
  set(qml_files ${M_QML_FILES})
  set(qml_singletons ${M_QML_SINGLETONS})
  set(resources ${M_RESOURCES})
  file(GLOB_RECURSE sub_lists CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/*/sources.cmake)
  list(SORT sub_lists)
  foreach(f IN LISTS sub_lists)
    get_filename_component(sub ${f} DIRECTORY)
    _quorvi_in_nested(${sub} skip)
    if(skip)
      continue()
    endif()
    set(SOURCES)
    set(QML_FILES)
    set(QML_SINGLETONS)
    set(RESOURCES)
    include(${dir}/${f})
    foreach(kind SOURCES QML_FILES QML_SINGLETONS RESOURCES)
      string(TOLOWER ${kind} var)
      foreach(file IN LISTS ${kind})
        list(APPEND ${var} ${sub}/${file})
      endforeach()
    endforeach()
  endforeach()

  # Every folder of the module that holds a header is on its include path.
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/*.h)
  set(include_dirs ${dir})
  foreach(h IN LISTS headers)
    get_filename_component(d ${h} DIRECTORY)
    if(d STREQUAL "")
      continue()
    endif()
    _quorvi_in_nested(${d} skip)
    if(NOT skip)
      list(APPEND include_dirs ${dir}/${d})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES include_dirs)

  # Dependencies come first: a module named in DEPENDS must exist already.
  get_property(known GLOBAL PROPERTY QUORVI_MODULES)
  set(module_deps)
  foreach(dep IN LISTS M_DEPENDS M_PRIVATE_DEPENDS)
    if(dep MATCHES "^quorvi_")
      if(NOT dep IN_LIST known AND NOT dep STREQUAL "quorvi_style")
        message(FATAL_ERROR "module ${target} depends on ${dep}, which is not added before it: "
          "modules depend only on modules below them (src/CMakeLists.txt lists them bottom up)")
      endif()
      if(dep IN_LIST known)
        list(APPEND module_deps ${dep})
      endif()
    endif()
  endforeach()

  qt_add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${include_dirs})
  target_compile_options(${target} PRIVATE ${QUORVI_WARNINGS})
  target_link_libraries(${target} PUBLIC ${M_DEPENDS} PRIVATE ${M_PRIVATE_DEPENDS})

  if(M_URI)
    foreach(f IN LISTS qml_singletons)
      set_source_files_properties(${f} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
    endforeach()
    string(REPLACE "." "/" uri_path ${M_URI})
    set(qml_args)
    if(NOT QUORVI_QML_CACHEGEN)
      list(APPEND qml_args NO_CACHEGEN)
    endif()
    if(qml_files)
      list(APPEND qml_args QML_FILES ${qml_files})
    endif()
    if(resources)
      list(APPEND qml_args RESOURCES ${resources})
    endif()
    # The qmldir names what the module's types build on: QtQuick (colours,
    # fonts, items) and the QML modules of every Quorvi module in its link
    # closure, so that qmllint and qmlcachegen resolve the types of the
    # C++ properties and of the imports. The engine ignores these lines.
    quorvi_module_closure(closure ${module_deps})
    set(qml_deps QtQuick)
    foreach(dep IN LISTS closure)
      get_target_property(dep_uri ${dep} QUORVI_MODULE_URI)
      if(dep_uri)
        list(APPEND qml_deps ${dep_uri})
      endif()
    endforeach()
    # NO_PLUGIN: the module's types are registered by its entry point
    # (qml_register_types_<URI>), which also keeps them linked.
    qt_add_qml_module(${target}
      URI ${M_URI}
      VERSION 1.0
      RESOURCE_PREFIX /
      OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/qml/${uri_path}
      IMPORT_PATH ${CMAKE_BINARY_DIR}/qml
      NO_PLUGIN
      DEPENDENCIES ${qml_deps}
      ${qml_args}
    )
    if(M_QMLLINT_STRICT)
      quorvi_qmllint_strict(${target})
    endif()
  elseif(qml_files OR resources)
    message(FATAL_ERROR "module ${target} has QML files or resources but no URI")
  elseif(M_QMLLINT_STRICT)
    message(FATAL_ERROR "module ${target} says QMLLINT_STRICT but has no QML module")
  endif()

  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/src ${dir})
  set_target_properties(${target} PROPERTIES
    QUORVI_MODULE_DIR "${rel}"
    QUORVI_MODULE_ENTRY "${M_ENTRY}"
    QUORVI_MODULE_URI "${M_URI}"
    QUORVI_MODULE_DEPENDS "${module_deps}")
  set_property(GLOBAL APPEND PROPERTY QUORVI_MODULES ${target})
  set(QUORVI_MODULE_TARGET ${target} PARENT_SCOPE)
endfunction()

# quorvi_qmllint_strict(<target>): the QML module of <target> is held to no
# qmllint findings: scripts/test fails when its <target>_qmllint output has a
# warning left after scripts/qmllint-findings. The strict modules are listed
# in <build>/qmllint-strict.txt (quorvi_write_qmllint_strict_list).
function(quorvi_qmllint_strict target)
  set_property(GLOBAL APPEND PROPERTY QUORVI_QMLLINT_STRICT ${target})
endfunction()

# Writes <build>/qmllint-strict.txt: the targets of the strict QML modules,
# one a line. Called once, after every module is added.
function(quorvi_write_qmllint_strict_list)
  get_property(strict GLOBAL PROPERTY QUORVI_QMLLINT_STRICT)
  list(SORT strict)
  list(JOIN strict "\n" lines)
  if(lines)
    string(APPEND lines "\n")
  endif()
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/qmllint-strict.txt CONTENT "${lines}")
endfunction()

# The modules in a module's link closure, bottom up (the order in which they
# were added), the module itself last.
function(quorvi_module_closure out)
  set(todo ${ARGN})
  set(seen)
  while(todo)
    list(POP_FRONT todo t)
    if(t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(deps ${t} QUORVI_MODULE_DEPENDS)
    if(deps)
      list(APPEND todo ${deps})
    endif()
  endwhile()
  get_property(all GLOBAL PROPERTY QUORVI_MODULES)
  set(ordered)
  foreach(t IN LISTS all)
    if(t IN_LIST seen)
      list(APPEND ordered ${t})
    endif()
  endforeach()
  set(${out} ${ordered} PARENT_SCOPE)
endfunction()

# Writes a C++ file that defines quorvi::<function>() calling the entry
# points of the given modules, in the given order.
function(quorvi_write_entry_calls file function)
  set(decls)
  set(calls)
  foreach(t IN LISTS ARGN)
    get_target_property(entry ${t} QUORVI_MODULE_ENTRY)
    if(entry)
      string(APPEND decls "void ${entry}();\n")
      string(APPEND calls "    ${entry}();\n")
    endif()
  endforeach()
  set(content "// Generated by CMake (cmake/QuorviModules.cmake); do not edit.\nnamespace quorvi {\n${decls}\n// Once per process: a second call does nothing.\nvoid ${function}()\n{\n    static bool done = false;\n    if (done)\n        return;\n    done = true;\n${calls}}\n} // namespace quorvi\n")
  file(CONFIGURE OUTPUT ${file} CONTENT "${content}" @ONLY)
endfunction()

# The module that a folder below tests/, bench/ or fuzz/ belongs to: the
# module whose folder below src/ is the longest prefix of the given path
# (tests/features/auth -> quorvi_auth). Empty when none is.
function(quorvi_module_for_path out path)
  get_property(all GLOBAL PROPERTY QUORVI_MODULES)
  set(best)
  set(best_len 0)
  foreach(t IN LISTS all)
    get_target_property(d ${t} QUORVI_MODULE_DIR)
    if("${path}/" MATCHES "^${d}/")
      string(LENGTH "${d}" len)
      if(len GREATER best_len)
        set(best ${t})
        set(best_len ${len})
      endif()
    endif()
  endforeach()
  set(${out} ${best} PARENT_SCOPE)
endfunction()

# quorvi_app_modules(<folder below src>...): adds each module's folder, bottom
# up, and builds the app library quorvi_app from all of them. Its generated
# registerAppModules() calls every module's entry point in this order.
function(quorvi_app_modules)
  foreach(folder IN LISTS ARGN)
    add_subdirectory(${folder})
  endforeach()
  get_property(modules GLOBAL PROPERTY QUORVI_MODULES)

  set(gen ${CMAKE_CURRENT_BINARY_DIR}/appmodules.cpp)
  quorvi_write_entry_calls(${gen} registerAppModules ${modules})
  qt_add_library(quorvi_app SHARED ${gen} ${CMAKE_CURRENT_SOURCE_DIR}/appmodules.h)
  target_compile_options(quorvi_app PRIVATE ${QUORVI_WARNINGS})
  target_include_directories(quorvi_app PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})

  # The whole of every module goes into the library, so that the host, the
  # benchmarks and the fuzzers may use any of it. The modules are linked
  # privately: their code lives in the library only once, and what a user of
  # the library needs is its headers and usage requirements.
  set(whole)
  foreach(m IN LISTS modules)
    list(APPEND whole "$<TARGET_FILE:${m}>")
    target_include_directories(quorvi_app INTERFACE $<TARGET_PROPERTY:${m},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(quorvi_app INTERFACE $<TARGET_PROPERTY:${m},INTERFACE_COMPILE_DEFINITIONS>)
    target_link_libraries(quorvi_app PRIVATE ${m})
    get_target_property(deps ${m} INTERFACE_LINK_LIBRARIES)
    foreach(d IN LISTS deps)
      # The outside libraries whose headers the modules' headers use.
      if(TARGET ${d} AND NOT d MATCHES "^quorvi_")
        get_target_property(type ${d} TYPE)
        if(NOT type STREQUAL "OBJECT_LIBRARY")
          target_link_libraries(quorvi_app PUBLIC ${d})
        endif()
      endif()
    endforeach()
  endforeach()
  target_link_options(quorvi_app PRIVATE "LINKER:--whole-archive" ${whole} "LINKER:--no-whole-archive")
  # The static initialisers (one in nearly every object file: each compiled
  # QML file has one) lie together in .text.startup instead of each in its
  # file's code: every start runs them all, and each page of code touched
  # maps its neighbours too (the kernel's fault-around, 64 KiB), so spread
  # over the library they made 4 MB of it resident before the first frame.
  include(CheckLinkerFlag)
  check_linker_flag(CXX "LINKER:-z,keep-text-section-prefix" QUORVI_LINKER_KEEPS_TEXT_PREFIX)
  if(QUORVI_LINKER_KEEPS_TEXT_PREFIX)
    target_link_options(quorvi_app PRIVATE "LINKER:-z,keep-text-section-prefix")
  endif()
  set_property(GLOBAL PROPERTY QUORVI_APP_MODULES ${modules})
endfunction()
