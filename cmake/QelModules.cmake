# qel_module(<Name> [DEPS <targets>...] [PUBLIC_LIBS <libs>...])
# One library per engine module: Public/ is the include root, every .cpp under Private/ is compiled.
function(qel_module NAME)
  cmake_parse_arguments(ARG "" "" "DEPS;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  file(GLOB_RECURSE SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Private/*.cpp)
  add_library(${NAME} STATIC ${SOURCES})
  target_include_directories(${NAME} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/Public PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/Private)
  target_link_libraries(${NAME} PUBLIC ${ARG_DEPS} ${ARG_PUBLIC_LIBS} qel_sanitizers PRIVATE qel_warnings ${ARG_PRIVATE_LIBS})
  # Reflected native types of this library live in the package "/Script/<Name>".
  target_compile_definitions(${NAME} PRIVATE UE_MODULE_NAME="${NAME}")
endfunction()

# qel_test(<Name> SOURCES ... DEPS ...): one GoogleTest executable registered with CTest.
function(qel_test NAME)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${NAME} ${ARG_SOURCES})
  qel_link_whole(${NAME} ${ARG_DEPS})
  target_link_libraries(${NAME} PRIVATE GTest::gmock GTest::gtest qel_warnings qel_sanitizers)
  target_compile_definitions(${NAME} PRIVATE QEL_DATA_DIR="${QEL_DATA_DIR}" QEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}" UE_MODULE_NAME="${NAME}")
  # One label only: the discovered tests' properties are written out unquoted, so a second label would be
  # read as a property name.
  gtest_discover_tests(${NAME} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}")
endfunction()

# Executables take every object of our static libraries, so that classes and modules that register
# themselves at static initialisation are present even when nothing references them by name.
function(qel_link_whole TARGET)
  target_link_libraries(${TARGET} PRIVATE -Wl,--whole-archive ${ARGN} -Wl,--no-whole-archive ${ARGN})
endfunction()
