#pragma once
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace tavrin::test {

// Runs the program's tests on the offscreen screens `screens` lists (the entries of Qt's
// offscreen configuration: name, place, size, dpi), the first of them the primary one.
inline int runTestsOnScreens(int argc, char** argv, const QByteArray& screens)
{
    const QString config = QDir::temp().filePath(QStringLiteral("tavrin-screens-%1.json").arg(QCoreApplication::applicationPid()));
    {
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) return 1;
        file.write(R"({"screens": [)" + screens + "]}");
    }
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    int result;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    QFile::remove(config);
    return result;
}

} // namespace tavrin::test
