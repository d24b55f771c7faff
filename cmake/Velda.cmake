# Unity builds: the sources of a target are compiled in batches, so that the headers, the
# precompiled header and the template instantiations they share are processed once a batch.
# A helper private to one .cpp must therefore have a name of its own within its folder.
option(VELDA_UNITY "Compile each target's sources in unity batches" ON)
set(VELDA_UNITY_BATCH 8 CACHE STRING "Sources per unity batch")

function(velda_unity target)
  if(VELDA_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VELDA_UNITY_BATCH})
    # GCC takes every .cpp a unity unit includes for a header and warns of its anonymous types.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()

# velda_add_library(<name> [PCH core|widgets] LINKS <targets...> [GENERATED <files...>] [SUBDIRS <folders...>])
# One static library per folder; every .cpp of the folder (and of the given subfolders) belongs to it.
function(velda_add_library name)
  cmake_parse_arguments(ARG "" "" "PCH;LINKS;GENERATED;SUBDIRS" ${ARGN})
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(header_patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(d ${ARG_SUBDIRS})
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND header_patterns ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.h)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  file(GLOB headers CONFIGURE_DEPENDS ${header_patterns})
  add_library(${name} STATIC ${sources} ${headers} ${ARG_GENERATED})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  if(ARG_PCH)
    velda_reuse_pch(${name} ${ARG_PCH})
  endif()
  # Generated sources are large units already; those given no unity group compile alone.
  foreach(f ${ARG_GENERATED})
    get_source_file_property(group ${f} UNITY_GROUP)
    if(NOT group AND f MATCHES "\\.cpp$")
      set_source_files_properties(${f} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
  velda_unity(${name})
endfunction()

# velda_add_test(<name> LINKS <targets...> [SUBDIRS <folders...>])
# One GoogleTest executable per tested folder (its subfolders' tests in it), run on the offscreen platform.
function(velda_add_test name)
  cmake_parse_arguments(ARG "" "" "LINKS;SUBDIRS" ${ARGN})
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(d ${ARG_SUBDIRS})
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE velda_test_support ${ARG_LINKS})
  target_compile_options(${name} PRIVATE ${VELDA_TEST_OPTIONS})
  target_precompile_headers(${name} REUSE_FROM velda_test_support)
  target_compile_definitions(${name} PRIVATE VELDA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  velda_unity(${name})
  velda_test_groups(${name})
endfunction()

# The CTest tests of a test executable: one a suite (or a run of its cases), listed by
# tools/test_groups.py once the executable is built. The cases of a group share one process, so a
# suite's set-up (the server and login of its SetUpTestSuite, the application, the window
# registry) is paid once. Each process writes its cases' times into test-reports/ of the build,
# which scripts/suite-report.py sums up; the servers the tests start copy their seeded databases
# from test-databases/, where the first server of each seed left its own.
function(velda_test_groups name)
  string(REGEX REPLACE "^test_" "" short ${name})
  set(groups_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_groups.cmake)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/test_groups.py $<TARGET_FILE:${name}> ${short}
            ${CMAKE_CURRENT_BINARY_DIR} ${groups_file} --cases ${VELDA_TEST_GROUP_CASES}
            --env QT_QPA_PLATFORM=offscreen --env VELDA_TEST_REPORT_DIR=${PROJECT_BINARY_DIR}/test-reports
            --env VELDA_TEST_DATABASES=${PROJECT_BINARY_DIR}/test-databases
    BYPRODUCTS ${groups_file}
    VERBATIM)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  file(CONFIGURE OUTPUT ${include_file} CONTENT
       "if(EXISTS \"${groups_file}\")\n  include(\"${groups_file}\")\nelse()\n  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
set(VELDA_TEST_GROUP_CASES 8 CACHE STRING "Cases of a test suite that run in one process at most")

# The precompiled headers: system and Qt headers only (a cached one names its headers by absolute
# path, so one holding the project's own would bring another checkout's headers into this one).
set(VELDA_QT_CORE_PCH <QtCore/QString> <QtCore/QByteArray> <QtCore/QDateTime> <QtCore/QHash>
    <QtCore/QList> <QtCore/QMap> <QtCore/QFile> <QtCore/QDir> <QtCore/QStringList>
    <memory> <optional> <vector> <string> <stdexcept>)
set(VELDA_QT_WIDGETS_PCH ${VELDA_QT_CORE_PCH} <QtWidgets/QWidget> <QtWidgets/QApplication>
    <QtWidgets/QDialog> <QtWidgets/QLabel> <QtWidgets/QLineEdit> <QtWidgets/QPushButton>
    <QtWidgets/QMessageBox> <QtGui/QPainter>)

# velda_generate(<out-var> SCRIPT <tool.py> INPUT <data file> OUTPUTS <file names...> [FOLDER <subfolder>]
#                [DEPENDS <other data files the generator reads>])
# Runs a generator of tools/ on a data file; outputs go to the build tree's generated/<folder>
# (generated/<folder>/<subfolder> with FOLDER: the subfolder of the sources that include them).
function(velda_generate out_var)
  cmake_parse_arguments(ARG "" "SCRIPT;INPUT;FOLDER" "OUTPUTS;DEPENDS" ${ARGN})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_FOLDER)
    set(rel ${rel}/${ARG_FOLDER})
  endif()
  set(out_dir ${PROJECT_BINARY_DIR}/generated/${rel})
  set(outputs)
  foreach(f ${ARG_OUTPUTS})
    list(APPEND outputs ${out_dir}/${f})
  endforeach()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/${ARG_SCRIPT}
            ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_INPUT} ${out_dir}
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/${ARG_SCRIPT} ${PROJECT_SOURCE_DIR}/tools/genutil.py
            ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_INPUT} ${ARG_DEPENDS}
    COMMENT "Generating ${ARG_OUTPUTS} from ${ARG_INPUT}"
    VERBATIM)
  set(${out_var} ${${out_var}} ${outputs} PARENT_SCOPE)
endfunction()

# Each set is compiled once, by a holder target of no sources of its own, and every target naming
# it reuses that one: compiling the Qt headers again per library cost some ten seconds a library.
# The targets share the build's options and definitions; the Qt libraries' own definitions
# (QT_NETWORK_LIB, ...) do not reach these headers.
function(velda_pch_holder name)
  cmake_parse_arguments(ARG "" "" "HEADERS;LINKS" ${ARGN})
  set(source ${PROJECT_BINARY_DIR}/pch/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Holds the precompiled header the libraries reuse.\n")
  add_library(${name} STATIC ${source})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
  velda_unity(${name})
endfunction()
velda_pch_holder(velda_pch_core HEADERS ${VELDA_QT_CORE_PCH} LINKS Qt6::Core)
velda_pch_holder(velda_pch_widgets HEADERS ${VELDA_QT_WIDGETS_PCH} LINKS Qt6::Widgets)

# velda_reuse_pch(<target> core|widgets)
function(velda_reuse_pch target set)
  if(NOT set MATCHES "^(core|widgets)$")
    message(FATAL_ERROR "${target}: PCH core or widgets, not ${set}")
  endif()
  target_precompile_headers(${target} REUSE_FROM velda_pch_${set})
endfunction()
