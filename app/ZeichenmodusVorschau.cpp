// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ZeichenmodusVorschau.h"

#include <QMetaObject>

#include "analysis/Berechnung.h"
#include "analysis/Ergebnis.h"
#include "input/Einlesen.h"
#include "input/Meldungen.h"

namespace fravo::gui {

namespace {

// The end of the window stops the calculation at its next step. A newer text
// does not: while the pointer moves on, each calculation is finished and the
// newest text is taken next, so the drawing follows at the pace of one
// calculation (stopping each for a newer one would show nothing until the
// pointer rests).
class Ueberholt : public Fortschritt {
  public:
    explicit Ueberholt(const std::atomic<bool>& neu) : neu_(neu) {}
    void schritt(const std::string&, int, int) override {}
    bool abbrechen() const override { return neu_.load(); }

  private:
    const std::atomic<bool>& neu_;
};

} // namespace

Vorschaurechnung::Vorschaurechnung(QObject* eltern) : QObject(eltern) {
    thread_ = std::thread([this] { arbeite(); });
}

Vorschaurechnung::~Vorschaurechnung() {
    {
        std::lock_guard<std::mutex> l(mutex_);
        ende_ = true;
        ueberholt_ = true;
    }
    wecker_.notify_all();
    thread_.join();
}

std::uint64_t Vorschaurechnung::starte(std::string text, bool rechnen) {
    std::uint64_t nr;
    {
        std::lock_guard<std::mutex> l(mutex_);
        nr = ++nummer_;
        text_ = std::move(text);
        rechnen_ = rechnen;
        wartet_ = true;
    }
    wecker_.notify_all();
    return nr;
}

std::optional<Vorschaurechnung::Antwort> Vorschaurechnung::nimm() {
    std::lock_guard<std::mutex> l(mutex_);
    // The newest answer there is, also when a newer text already waits: while
    // the pointer moves on, the drawing shows the last position calculated
    // (the worker always takes the newest text, so answers only grow newer).
    std::optional<Antwort> a = std::move(antwort_);
    antwort_.reset();
    return a;
}

bool Vorschaurechnung::beschaeftigt() const {
    std::lock_guard<std::mutex> l(mutex_);
    return wartet_ || arbeitet_ || antwort_.has_value();
}

void Vorschaurechnung::arbeite() {
    for (;;) {
        std::string text;
        bool rechnen = false;
        std::uint64_t nr = 0;
        {
            std::unique_lock<std::mutex> l(mutex_);
            wecker_.wait(l, [this] { return ende_ || wartet_; });
            if (ende_) return;
            text = std::move(text_);
            rechnen = rechnen_;
            nr = nummer_;
            wartet_ = false;
            arbeitet_ = true;
        }
        Antwort a;
        a.nr = nr;
        Meldungsliste m;
        try {
            std::shared_ptr<const Datensatz> d = pruefeEingabedaten(text, m);
            a.daten = d;
            if (rechnen && d) {
                Meldungsliste mr;
                pruefeAnzahlen(d->syst, mr);
                Ueberholt f(ueberholt_);
                auto e = std::make_shared<Ergebnis>(berechne(*d, mr, lokaleZeit, &f));
                if (e->vollstaendig)
                    a.ergebnis = std::move(e);
                else if (!mr.liste.empty())
                    a.meldung = mr.liste.front().tx1;
            }
        } catch (const Eingabeabbruch& e) {
            a.meldung = e.text;
        } catch (const Berechnungsabbruch&) {
        } catch (const std::exception& e) {
            a.meldung = e.what();
        }
        {
            std::lock_guard<std::mutex> l(mutex_);
            arbeitet_ = false;
            antwort_ = std::move(a);
        }
        QMetaObject::invokeMethod(
            this, [this] { emit fertig(); }, Qt::QueuedConnection);
    }
}

} // namespace fravo::gui
