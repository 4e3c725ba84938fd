# The harnesses, shared by the fuzz build (fuzz/CMakeLists.txt, libFuzzer executables) and the
# regression replay test (tests/fuzz/, a Qt Test that runs every kept input through each body).
set(QOR_FUZZ_HARNESS_DIR ${CMAKE_CURRENT_LIST_DIR})
set(QOR_FUZZ_HARNESSES package spell affixline hyphen ini config component)

# The support code every harness shares is compiled once per build, as two static libraries:
# qorfuzzparts (splitting an input into parts) and qorfuzzchecker (a checker over an input's
# package), which only the harnesses that go through the package need.
function(qor_add_fuzz_support)
  if(TARGET qorfuzzparts)
    return()
  endif()
  add_library(qorfuzzparts STATIC ${QOR_FUZZ_HARNESS_DIR}/FuzzParts.h ${QOR_FUZZ_HARNESS_DIR}/FuzzParts.cpp)
  target_include_directories(qorfuzzparts PUBLIC ${QOR_FUZZ_HARNESS_DIR})
  target_link_libraries(qorfuzzparts PUBLIC Qt6::Core PRIVATE qor_warnings)
  set_target_properties(qorfuzzparts PROPERTIES AUTOMOC OFF)
  add_library(qorfuzzchecker STATIC ${QOR_FUZZ_HARNESS_DIR}/FuzzChecker.h ${QOR_FUZZ_HARNESS_DIR}/FuzzChecker.cpp)
  target_link_libraries(qorfuzzchecker PUBLIC qorfuzzparts qorspell qoroxtwriter PRIVATE qor_warnings)
  set_target_properties(qorfuzzchecker PROPERTIES AUTOMOC OFF)
endfunction()

# qor_add_fuzz_harness(TARGET NAME): adds harness NAME's body and what it needs to TARGET. The
# engine's harnesses call its entry points directly; the others go through the package.
function(qor_add_fuzz_harness target name)
  qor_add_fuzz_support()
  target_sources(${target} PRIVATE ${QOR_FUZZ_HARNESS_DIR}/fuzz_${name}.cpp)
  if(name STREQUAL "spell" OR name STREQUAL "affixline" OR name STREQUAL "hyphen")
    target_sources(${target} PRIVATE ${QOR_FUZZ_HARNESS_DIR}/FuzzText.h)
    target_link_libraries(${target} PRIVATE qorfuzzparts qorhunspell Qt6::Core)
  else()
    target_link_libraries(${target} PRIVATE qorfuzzchecker)
    # The package loads the engine at start-up; it must be built beside it.
    add_dependencies(${target} qorhunspell)
  endif()
endfunction()
