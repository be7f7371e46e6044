// The main of the benchmarks that open windows: Qt's offscreen platform
// unless another is asked for, and Qt's notices for developers kept off the
// terminal, as the host keeps them (ZEPRA_QT_MESSAGES=1 shows them).
#include "host/quiet_platform.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QuietenPlatform();
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
