// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help window: the help pages shown inside the program, with their links,
// back and forward through the pages seen, the start page, and the page in the
// user's web browser for those who prefer it.

#include <QPushButton>
#include <QTextBrowser>
#include <QWidget>
#include <functional>

namespace fravo::gui {

class Hilfefenster : public QWidget {
    Q_OBJECT
  public:
    // ordner: the folder of the help pages; startseite: the page of "Startseite".
    Hilfefenster(const QString& ordner, const QString& startseite, QWidget* parent = nullptr);

    // Shows a page of the folder (a file name such as "hf_Eingabe.html", optionally
    // with "#anchor"). A missing page is reported through dateifehler and the
    // window keeps what it showed; false then.
    bool zeigeSeite(const QString& seite);
    // The file of the page on display, empty before the first one.
    QString aktuelleDatei() const;

    QString ordner;
    QString startseite;
    QTextBrowser* browser;
    QPushButton* btnZurueck;
    QPushButton* btnVor;
    QPushButton* btnStart;
    QPushButton* btnImBrowser;
    QPushButton* btnSchliessen;

    // Opens a link that is no help page (a web address) or the page itself in the
    // user's browser; false when no browser could be started.
    std::function<bool(const QUrl&)> oeffneUrl;
    std::function<void(const QString& tx1, const QString& pfad, const QString& grund)> dateifehler;

  private:
    void folgeVerweis(const QUrl& url);
    bool zeigeUrl(const QUrl& url);
    void oeffneExtern(const QUrl& url);
};

} // namespace fravo::gui
