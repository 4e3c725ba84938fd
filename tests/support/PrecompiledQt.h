// The Qt headers every test compiles, precompiled once per build and shared by the Qt Test
// executables (tests/CMakeLists.txt). Qt Test itself stays out: its main macro reads each test's
// own build and source folders.
#include <QtWidgets/QtWidgets>
#include <QtXml/QtXml>

#include <functional>
#include <memory>
