# qor_warnings: the warnings our own code is built with, as a usage requirement that each of our
# targets links PRIVATE, so that applications building against the installed library keep their
# own. CI adds -DCMAKE_COMPILE_WARNING_AS_ERROR=ON.
add_library(qor_warnings INTERFACE)
target_compile_options(qor_warnings INTERFACE -Wall -Wextra)
# GCC's -Warray-bounds runs on the sanitizers' instrumented code and reports paths the
# instrumentation adds (an offset into QByteArray::constData() as if the array could be the
# shared empty one); the normal build keeps the warning.
if(QOR_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(qor_warnings INTERFACE -Wno-array-bounds)
endif()
