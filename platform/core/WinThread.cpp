#include "platform/WinThread.h"

int CWinThread::Run() {
    return ExitInstance();
}
