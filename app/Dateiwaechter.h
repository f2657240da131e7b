// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Two windows on one file would overwrite each other without a word: the window
// remembers the file as it was when it was opened or saved and notices when
// someone else (another FRAVO window, another program) has written it since —
// when the window comes to the front, when the file changes while it is in
// front, and before "Speichern" writes over it.

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

class QWidget;

namespace fravo::gui {

// What is known of a file on disk: size and time of its last change, and a
// checksum of its content (a file written again with the same content is not
// changed).
struct Dateistand {
    bool vorhanden = false;
    qint64 groesse = -1;
    qint64 zeit = 0; // ms since the epoch
    QByteArray pruefsumme;

    // Reads the file now (with checksum).
    static Dateistand von(const QString& pfad);
    // One line, as the recovery copy keeps it; ausText of anything else is "not known".
    QString alsText() const;
    static Dateistand ausText(const QString& text);
};

class Dateiwaechter : public QObject {
    Q_OBJECT
  public:
    // fenster: the window whose activation asks for a check.
    explicit Dateiwaechter(QWidget* fenster);

    // The file pfad as it is on disk now is what the window shows (opened or saved).
    void merke(const QString& pfad);
    // ... as it was then (a text recovered after a crash starts from that state).
    void merke(const QString& pfad, const Dateistand& stand);
    // No file (a new data set).
    void vergiss();
    // True when the file has another content than when it was remembered. A file
    // that is gone is not changed: saving writes it anew and takes nothing from anyone.
    bool geaendert();
    // geaendert, and this change of the file has not been asked about yet
    // (gesehen): when the window comes to the front, one question per change.
    bool neuGeaendert();
    // The user was asked about the file as it is now (and kept it for later).
    void gesehen();
    // The user keeps the text of the window: the file as it is now counts as
    // known, so the same change is not asked about again.
    void behalte();

    QString pfad() const { return pfad_; }
    const Dateistand& stand() const { return stand_; }

    // While a question about the file is open no second one is asked.
    bool fragt = false;

  signals:
    // Time to look at the file: the window came to the front, or the file
    // changed on disk while the window is in front.
    void pruefen();

  protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;

  private:
    void beobachte();
    QWidget* fenster_;
    QString pfad_;
    Dateistand stand_;
    qint64 gesehenGroesse_ = -1, gesehenZeit_ = 0; // the change asked about last
    QFileSystemWatcher beobachter_;
    QTimer verzoegerung_; // a file is often written in several steps
};

} // namespace fravo::gui
