#include <QApplication>
#include <clocale>
#include <cstdio>
#include <gtest/gtest.h>

// Widgets need an application object; tests run on the offscreen platform.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // A pass under a locale the machine lacks would quietly run as C: it fails instead.
    const QByteArray wanted = qgetenv("LC_ALL");
    if (!wanted.isEmpty() && !std::setlocale(LC_ALL, wanted.constData())) {
        std::fprintf(stderr, "The locale %s is missing on this machine (scripts/setup makes it)\n", wanted.constData());
        return 1;
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
