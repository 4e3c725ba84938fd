// Linked into the libFuzzer executables only (the replay test leaves Qt's messages to Qt Test).

#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace {

// The package warns about what it skips (a dictionary it cannot save, a close that failed);
// at thousands of inputs a second that buries libFuzzer's own report.
void DropRoutineMessages(QtMsgType AType, const QMessageLogContext&, const QString& AMessage)
{
    if (AType == QtCriticalMsg || AType == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qUtf8Printable(AMessage));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler(DropRoutineMessages);
    return 0;
}
