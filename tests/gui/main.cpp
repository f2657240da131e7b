// SPDX-License-Identifier: GPL-3.0-or-later
// The GUI tests need an application object; without a screen they use the
// offscreen platform.

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "Umgebung.h"

namespace fravo::test {

QString lese(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return "<nicht lesbar>";
    return QString::fromUtf8(f.readAll());
}

void schreibe(const QString& pfad, const QString& text) {
    QFile f(pfad);
    if (f.open(QIODevice::WriteOnly)) f.write(text.toUtf8());
}

} // namespace fravo::test

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // settings of the tests (e.g. "Automatisch berechnen") never mix with a user's
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName("FRAVO-Tests");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
