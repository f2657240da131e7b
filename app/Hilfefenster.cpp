// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Hilfefenster.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QVBoxLayout>

namespace fravo::gui {

// Shows help pages in a window with history buttons and hands other links to an outside browser.
// zeigeSeite and the links to local files both end in zeigeUrl, which checks the file before it
// touches the browser, so a failed request leaves page and history as they were. folgeVerweis
// separates local files from other addresses, which go to oeffneExtern. The callbacks oeffneUrl
// and dateifehler are public and can be replaced; oeffneUrl starts with the desktop's handler, and
// while dateifehler is empty a failure shows no message.
Hilfefenster::Hilfefenster(const QString& ordner_, const QString& startseite_, QWidget* parent)
    : QWidget(parent, Qt::Window), ordner(ordner_), startseite(startseite_) {
    setWindowTitle("FRAVO-Hilfe");
    resize(900, 700);

    browser = new QTextBrowser(this);
    // Links are followed here: help pages stay in the window, web addresses go to
    // the browser, and a page that is missing gets a message, not an empty view.
    browser->setOpenLinks(false);
    browser->setSearchPaths({ordner});
    // The pages are written for web browsers; the rich-text engine here knows
    // only part of their style sheet, so frames and spacing are given again in
    // the forms it understands. The window itself keeps the light page colour
    // instead of the main window's grey.
    browser->document()->setDefaultStyleSheet(
        "table { border-collapse: collapse; margin-top: 6px; margin-bottom: 6px; }"
        "th, td { border-width: 1px; border-style: solid; border-color: #bbbbbb; padding: 3px; }"
        "th { background-color: #e8e8d0; }"
        "nav a { font-weight: bold; color: #000000; }");
    setStyleSheet("QTextBrowser { background-color: #fafaf5; color: #222222; }");

    btnZurueck = new QPushButton("◀ Zurück", this);
    btnZurueck->setShortcut(QKeySequence::Back);
    btnZurueck->setToolTip("Vorige Seite (Alt+Links)");
    btnVor = new QPushButton("Vor ▶", this);
    btnVor->setShortcut(QKeySequence::Forward);
    btnVor->setToolTip("Nächste Seite (Alt+Rechts)");
    btnStart = new QPushButton("Startseite", this);
    btnImBrowser = new QPushButton("Im Browser öffnen", this);
    btnSchliessen = new QPushButton("Schließen", this);
    btnSchliessen->setShortcut(QKeySequence(Qt::Key_Escape));
    // Both start disabled because the browser reports its history only when it changes; from then
    // on the two signals connected below switch them.
    btnZurueck->setEnabled(false);
    btnVor->setEnabled(false);

    auto* knoepfe = new QHBoxLayout;
    for (QPushButton* b : {btnZurueck, btnVor, btnStart})
        knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    knoepfe->addWidget(btnImBrowser);
    knoepfe->addWidget(btnSchliessen);
    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(knoepfe);
    spalte->addWidget(browser, 1);

    connect(browser, &QTextBrowser::backwardAvailable, btnZurueck, &QPushButton::setEnabled);
    connect(browser, &QTextBrowser::forwardAvailable, btnVor, &QPushButton::setEnabled);
    connect(browser, &QTextBrowser::anchorClicked, this, &Hilfefenster::folgeVerweis);
    // Runs for links, history steps and zeigeSeite alike, so the title follows the page whichever
    // way it was reached. A page without a title gets the general one.
    connect(browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString titel = browser->documentTitle();
        setWindowTitle(titel.isEmpty() ? QString("FRAVO-Hilfe") : titel);
    });
    connect(btnZurueck, &QPushButton::clicked, browser, &QTextBrowser::backward);
    connect(btnVor, &QPushButton::clicked, browser, &QTextBrowser::forward);
    connect(btnStart, &QPushButton::clicked, this, [this] { zeigeSeite(startseite); });
    connect(btnImBrowser, &QPushButton::clicked, this, [this] {
        // Before the first page the source is empty and there is nothing to open.
        if (!browser->source().isEmpty()) oeffneExtern(browser->source());
    });
    connect(btnSchliessen, &QPushButton::clicked, this, &QWidget::close);

    oeffneUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

QString Hilfefenster::aktuelleDatei() const {
    return browser->source().isLocalFile() ? browser->source().toLocalFile() : QString();
}

bool Hilfefenster::zeigeSeite(const QString& seite) {
    // The added slash makes the folder itself the base. With ordner "/a/helpfiles", the page
    // "hf_Eingabe.html#x" resolves to /a/helpfiles/hf_Eingabe.html with the anchor x; without the
    // slash the last part would be replaced, giving /a/hf_Eingabe.html. Parsing seite as a URL
    // keeps the anchor apart from the file name.
    return zeigeUrl(QUrl::fromLocalFile(ordner + "/").resolved(QUrl(seite)));
}

bool Hilfefenster::zeigeUrl(const QUrl& url) {
    // The local path has no anchor, so the check below looks for the plain file, while setSource
    // gets the whole URL and can scroll to the anchor. A folder fails the check as a missing file
    // does.
    const QString pfad = url.toLocalFile();
    if (!QFileInfo(pfad).isFile()) {
        if (dateifehler)
            dateifehler("Die Hilfeseite wurde nicht gefunden.", pfad, "Die Datei existiert nicht.");
        return false;
    }
    browser->setSource(url);
    return true;
}

void Hilfefenster::folgeVerweis(const QUrl& url) {
    // Relative links count from the page on display, so a bare "#x" becomes the current file with
    // that anchor and stays in the window. An absolute address passes through unchanged.
    const QUrl ziel = browser->source().resolved(url);
    if (ziel.isLocalFile())
        zeigeUrl(ziel);
    else
        oeffneExtern(ziel);
}

void Hilfefenster::oeffneExtern(const QUrl& url) {
    // An empty oeffneUrl is treated like one that returns false: both lead to the message.
    if (oeffneUrl && oeffneUrl(url)) return;
    if (dateifehler)
        dateifehler("Die Seite konnte nicht im Browser geöffnet werden.",
                    url.isLocalFile() ? url.toLocalFile() : url.toString(),
                    "Es wurde kein Webbrowser gefunden, der die Seite anzeigen kann.");
}

} // namespace fravo::gui
