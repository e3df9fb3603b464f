#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    // The SQL driver plug-ins need an application; report layout and PDF need fonts, and the
    // screens widgets, so a widget one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
