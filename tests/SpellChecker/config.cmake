# Configuration persistence and component streaming of the checker (included by CMakeLists.txt).
qor_add_qtest(tst_config SOURCES tst_config.cpp LIBS qorpackagefixture)
qor_add_qtest(tst_streaming SOURCES tst_streaming.cpp LIBS qorpackagefixture)
add_dependencies(tst_config qorhunspell)
add_dependencies(tst_streaming qorhunspell)
