// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/UeberFravo.h"

#include <QMessageBox>
#include <QPixmap>
#include <qcustomplot.h>

#include "Version.h"

namespace fravo::gui {

// Supplies the program version as text and fills a message box with version, licence and library
// details. The caller owns the box and has to show it, since it is only configured here; the
// version function feeds the box's main text.
QString fravoVersion() {
    return QString::fromUtf8(fravo::kVersion);
}

void baueUeberBox(QMessageBox& box, const QString& appPath) {
    box.setWindowTitle("Über FRAVO");
    // A missing or unreadable picture gives a null pixmap, and the information icon takes its
    // place. Scaling keeps the proportions: 128 x 96 becomes 64 x 48.
    const QPixmap bild(appPath + "/images/autor.png");
    if (!bild.isNull())
        box.setIconPixmap(bild.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        box.setIcon(QMessageBox::Information);
    box.setTextFormat(Qt::RichText);
    // The version is escaped because this text is HTML: a "<" in it would otherwise start a tag.
    box.setText("<b>FRAVO-Statiklehrprogramm</b><br>Version " + fravoVersion().toHtmlEscaped() +
                "<br><br>Lehrprogramm für die Statik ebener Stabwerke nach dem Weggrößenverfahren "
                "– nur für Studienzwecke.<br><br>Autoren: FRAVO-Projekt");
    // Paragraphs are split by \n here, which HTML would fold into spaces. Both placeholders are
    // filled in one pass; qVersion() reports the Qt running, the macro the QCustomPlot header
    // compiled against.
    box.setInformativeText(
        QString("Lizenz: GPL-3.0-or-later\n\n"
                "FRAVO ist freie Software: Sie dürfen es unter den Bedingungen der GNU General Public "
                "License, wie von der Free Software Foundation veröffentlicht, weitergeben und "
                "verändern, entweder nach Version 3 der Lizenz oder (nach Ihrer Wahl) jeder späteren "
                "Version.\n\n"
                "FRAVO wird in der Hoffnung verbreitet, dass es nützlich ist, jedoch OHNE JEDE "
                "GEWÄHRLEISTUNG, sogar ohne die stillschweigende Gewährleistung der MARKTREIFE oder der "
                "EIGNUNG FÜR EINEN BESTIMMTEN ZWECK. Einzelheiten stehen in der GNU General Public "
                "License: https://www.gnu.org/licenses/gpl-3.0.html\n\n"
                "Ergebnisse dieses Programms ersetzen keine geprüfte statische Berechnung.\n\n"
                "Verwendet Qt %1 und QCustomPlot %2.")
            .arg(QString::fromLatin1(qVersion()), QStringLiteral(QCUSTOMPLOT_VERSION_STR)));
    // As the only button, Ok also answers Escape.
    box.setStandardButtons(QMessageBox::Ok);
    // version and licence can be marked and copied
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
}

} // namespace fravo::gui
