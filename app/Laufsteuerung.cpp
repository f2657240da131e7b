// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Laufsteuerung.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>

#include "app/GuiProtokoll.h"
#include "app/ProtokollAnsicht.h"

namespace fravo::gui {

Laufsteuerung::Laufsteuerung(QObject* eltern, GuiProtokoll& protokoll, ProtokollAnsicht* pane,
                             QStatusBar* leiste, const QAction* automatikAktion)
    : QObject(eltern), protokoll_(protokoll), pane_(pane), leiste_(leiste), automatik_(automatikAktion) {
    // what it does, how far it is, and a way to stop it
    lblLauf = new QLabel(leiste);
    fortschrittsbalken = new QProgressBar(leiste);
    fortschrittsbalken->setMaximumWidth(160);
    fortschrittsbalken->setTextVisible(false);
    btnAbbrechen = new QPushButton("Abbrechen", leiste);
    btnAbbrechen->setObjectName("btnAbbrechen");
    connect(btnAbbrechen, &QPushButton::clicked, this, &Laufsteuerung::brichAb);
    for (QWidget* w : {static_cast<QWidget*>(lblLauf), static_cast<QWidget*>(fortschrittsbalken),
                       static_cast<QWidget*>(btnAbbrechen)}) {
        leiste->addPermanentWidget(w);
        w->hide();
    }
    timer_ = new QTimer(this);
    timer_->setInterval(50);
    connect(timer_, &QTimer::timeout, this, &Laufsteuerung::pruefe);

    automatikTimer_ = new QTimer(this);
    automatikTimer_->setSingleShot(true);
    automatikTimer_->setInterval(kAutomatikVerzoegerung);
    connect(automatikTimer_, &QTimer::timeout, this, [this] {
        if (!automatik()) return;
        if (aktiv_) {
            // the run in progress belongs to an older text
            if (live_) brichAb();
            automatikAusstehend_ = true;
            return;
        }
        if (automatischerLauf) automatischerLauf();
    });
}

Laufsteuerung::~Laufsteuerung() {
    halteAn();
}

void Laufsteuerung::halteAn() {
    if (thread_.joinable()) {
        fortschritt_->brichAb();
        warteschlange_->schliesse();
        thread_.join();
    }
}

bool Laufsteuerung::starte(Laufauftrag auftrag, bool live, std::uint64_t revision) {
    if (aktiv_) {
        leiste_->showMessage("Eine Prüfung oder Berechnung läuft noch (Abbrechen in der Statusleiste).",
                             5000);
        return false;
    }
    protokoll_.flush();
    if (live) {
        // Typing with "Automatisch berechnen" would pile up one protocol per pause:
        // an automatic run replaces the output of the one before, as long as
        // nothing else was written after it. It does so with its first block: a
        // run that writes nothing (an input error) leaves the last protocol there.
        automatikErsetzen_ = automatikMarke_ >= 0 && automatikEnde_ == pane_->ende();
    } else {
        automatikMarke_ = automatikEnde_ = -1;
        automatikErsetzen_ = false;
    }
    geschrieben_ = false;
    aktiv_ = true;
    live_ = live;
    art_ = auftrag.art;
    echo_ = auftrag.echo;
    revision_ = revision;
    ergebnis_.reset();
    warteschlange_ = std::make_shared<Warteschlange>();
    fortschritt_ = std::make_shared<LaufFortschritt>();
    for (QAction* a : aktionen_)
        a->setEnabled(false);
    lblLauf->setText(auftrag.pruefen ? "Plausibilitätsprüfung ..." : "Berechnung ...");
    fortschrittsbalken->setRange(0, 0);
    lblLauf->show();
    fortschrittsbalken->show();
    btnAbbrechen->show();
    btnAbbrechen->setEnabled(true);

    // The worker owns copies of what it reads; it never touches a widget. Its
    // result comes back through the event loop.
    auto q = warteschlange_;
    auto f = fortschritt_;
    // The thread is joined before this object goes, so this outlives it.
    thread_ = std::thread([this, q, f, auftrag = std::move(auftrag)]() mutable {
        Laufergebnis r = fuehreLaufAus(auftrag, *q, *f);
        QMetaObject::invokeMethod(
            this, [this, r = std::move(r)]() mutable { beendet(std::move(r)); }, Qt::QueuedConnection);
    });
    timer_->start();
    return true;
}

void Laufsteuerung::beendet(Laufergebnis r) {
    if (thread_.joinable()) thread_.join();
    ergebnis_ = std::move(r);
    pruefe();
}

void Laufsteuerung::pruefe() {
    if (!aktiv_) return;
    const LaufFortschritt::Stand st = fortschritt_->stand();
    if (!st.was.empty()) {
        lblLauf->setText(QString::fromStdString(st.was));
        if (st.anzahl > 1) {
            fortschrittsbalken->setRange(0, st.anzahl);
            fortschrittsbalken->setValue(std::clamp(st.nummer, 0, st.anzahl));
        } else {
            fortschrittsbalken->setRange(0, 0);
        }
    }
    // Protocol blocks into the pane, for a few tens of milliseconds per turn of
    // the event loop: the window repaints and takes input in between.
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < 40) {
        const std::vector<std::string> bloecke = warteschlange_->entnehme(4u << 20);
        if (bloecke.empty()) break;
        if (live_ && !geschrieben_) {
            if (automatikErsetzen_)
                pane_->kuerzeAuf(automatikMarke_);
            else
                automatikMarke_ = pane_->ende();
        }
        geschrieben_ = true;
        for (const std::string& b : bloecke)
            protokoll_.anhaengen(b);
    }
    if (ergebnis_ && warteschlange_->leer()) schliesseAb();
}

void Laufsteuerung::schliesseAb() {
    timer_->stop();
    protokoll_.flush();
    Laufergebnis r = std::move(*ergebnis_);
    ergebnis_.reset();
    aktiv_ = false;
    lblLauf->hide();
    fortschrittsbalken->hide();
    btnAbbrechen->hide();
    for (QAction* a : aktionen_)
        a->setEnabled(true);
    if (live_ && geschrieben_) automatikEnde_ = pane_->ende();
    if (uebernimm) uebernimm(std::move(r));
    if (automatikAusstehend_) {
        automatikAusstehend_ = false;
        automatikTimer_->start();
    }
}

void Laufsteuerung::brichAb() {
    if (!aktiv_ || !fortschritt_) return;
    fortschritt_->brichAb();
    btnAbbrechen->setEnabled(false);
    lblLauf->setText("Wird abgebrochen ...");
}

bool Laufsteuerung::automatik() const {
    return automatik_ && automatik_->isChecked();
}

void Laufsteuerung::automatikGeschaltet(bool an) {
    if (an)
        automatikTimer_->start();
    else
        automatikTimer_->stop();
}

void Laufsteuerung::textGeaendert() {
    if (!automatik()) return;
    if (aktiv_ && live_) brichAb();
    automatikTimer_->start();
}

} // namespace fravo::gui
