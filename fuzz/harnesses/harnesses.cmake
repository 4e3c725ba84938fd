# The harnesses, shared by the fuzz build (fuzz/CMakeLists.txt, libFuzzer executables) and the
# regression replay test (tests/fuzz/, a Qt Test that runs every kept input through each body).
set(QOR_FUZZ_HARNESS_DIR ${CMAKE_CURRENT_LIST_DIR})
set(QOR_FUZZ_HARNESSES package spell affixline hyphen ini config component)

# qor_add_fuzz_harness(TARGET NAME): adds harness NAME's body and what it needs to TARGET. The
# engine's harnesses call its entry points directly; the others go through the package.
function(qor_add_fuzz_harness target name)
  target_sources(${target} PRIVATE
    ${QOR_FUZZ_HARNESS_DIR}/fuzz_${name}.cpp
    ${QOR_FUZZ_HARNESS_DIR}/FuzzParts.h ${QOR_FUZZ_HARNESS_DIR}/FuzzParts.cpp)
  target_include_directories(${target} PRIVATE ${QOR_FUZZ_HARNESS_DIR})
  if(name STREQUAL "spell" OR name STREQUAL "affixline" OR name STREQUAL "hyphen")
    target_sources(${target} PRIVATE ${QOR_FUZZ_HARNESS_DIR}/FuzzText.h)
    target_link_libraries(${target} PRIVATE qorhunspell Qt6::Core)
  else()
    target_sources(${target} PRIVATE ${QOR_FUZZ_HARNESS_DIR}/FuzzChecker.h ${QOR_FUZZ_HARNESS_DIR}/FuzzChecker.cpp)
    target_link_libraries(${target} PRIVATE qorspell qoroxtwriter)
    # The package loads the engine at start-up; it must be built beside it.
    add_dependencies(${target} qorhunspell)
  endif()
endfunction()
