// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The run of the window: a check or a calculation on a worker thread
// (Rechenlauf.h), its progress in the status bar with "Abbrechen", its protocol
// into the protocol pane a few megabytes per turn of the event loop, and the
// automatic runs of "Automatisch berechnen" shortly after typing stops. What a
// finished run means for the window (its data set, results, messages, drawing)
// is the window's: the run hands its Laufergebnis to uebernimm.

#include <QList>
#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "app/Rechenlauf.h"

class QAction;
class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTimer;

namespace fravo::gui {

class GuiProtokoll;
class ProtokollAnsicht;

class Laufsteuerung : public QObject {
    Q_OBJECT
  public:
    static constexpr int kAutomatikVerzoegerung = 400; // ms after the last keystroke

    // protokoll writes into pane; the progress, its label and "Abbrechen" go
    // into leiste, hidden while no run is busy. automatik: the checkable action
    // "Automatisch berechnen".
    Laufsteuerung(QObject* eltern, GuiProtokoll& protokoll, ProtokollAnsicht* pane, QStatusBar* leiste,
                  const QAction* automatik);
    ~Laufsteuerung() override;

    // Starts a run on the worker; false (and a note in the status bar) while one
    // is busy. live: an automatic run, whose protocol replaces that of the
    // automatic run before as long as nothing else was written after it.
    // revision: the text revision the run works on, given back by revision().
    bool starte(Laufauftrag auftrag, bool live, std::uint64_t revision);
    // Stops the run at its next step; its results are dropped.
    void brichAb();
    // Cancels and waits for the worker (the window goes).
    void halteAn();

    bool aktiv() const { return aktiv_; }
    // Of the run in progress, or the last one while uebernimm runs.
    bool live() const { return live_; }
    Laufart art() const { return art_; }
    bool echo() const { return echo_; }
    std::uint64_t revision() const { return revision_; }

    // What a finished run means for the window; called once all its protocol is
    // in the pane and the progress is hidden.
    std::function<void(Laufergebnis)> uebernimm;
    // These actions are disabled while a run is busy (check, element data, calculation).
    void sperreWaehrendLauf(QAction* a) { aktionen_ << a; }

    // "Automatisch berechnen": with it on, every change of the text cancels a busy
    // automatic run and starts the automatic run kAutomatikVerzoegerung ms after
    // the last change; automatischerLauf starts it (or does nothing for an empty
    // text). Switched on, it runs soon; switched off, nothing waits any more.
    void automatikGeschaltet(bool an);
    void textGeaendert();
    std::function<void()> automatischerLauf;
    // The pane was cleared: there is no automatic output left to replace.
    void vergissAutomatik() { automatikMarke_ = automatikEnde_ = -1; }

    QLabel* lblLauf;
    QProgressBar* fortschrittsbalken;
    QPushButton* btnAbbrechen;

  private:
    void beendet(Laufergebnis r);
    void pruefe();      // timer: progress and protocol blocks into the pane
    void schliesseAb(); // once every block is in the pane

    GuiProtokoll& protokoll_;
    ProtokollAnsicht* pane_;
    QStatusBar* leiste_;
    bool aktiv_ = false;
    bool live_ = false;
    Laufart art_ = Laufart::Berechnen;
    bool echo_ = false;
    std::uint64_t revision_ = 0;
    std::thread thread_;
    std::shared_ptr<Warteschlange> warteschlange_;
    std::shared_ptr<LaufFortschritt> fortschritt_;
    std::optional<Laufergebnis> ergebnis_;
    QTimer* timer_;
    QList<QAction*> aktionen_;
    bool geschrieben_ = false; // the run in progress has written to the pane

    bool automatik() const;
    const QAction* automatik_;
    QTimer* automatikTimer_;
    bool automatikAusstehend_ = false;
    // The protocol of the last automatic run: the bytes [automatikMarke_,
    // automatikEnde_) of the pane. The next automatic run replaces it when nothing
    // was appended after it; -1: none.
    qint64 automatikMarke_ = -1;
    qint64 automatikEnde_ = -1;
    bool automatikErsetzen_ = false; // the run in progress replaces that output
};

} // namespace fravo::gui
