// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Rechenlauf.h"

#include <new>

#include "analysis/Ergebnis.h"
#include "input/Einlesen.h"

namespace fravo::gui {

// Waits while the queue is full. The total is tested before the block is added, so one block may
// carry bytes_ past kGrenze. After schliesse the block is dropped.
void Warteschlange::anhaengen(const std::string& block) {
    std::unique_lock<std::mutex> sperre(mutex_);
    platz_.wait(sperre, [this] { return geschlossen_ || bytes_ < kGrenze; });
    if (geschlossen_) return;
    bytes_ += block.size();
    bloecke_.push_back(block);
}

std::vector<std::string> Warteschlange::entnehme(std::size_t maxBytes) {
    std::vector<std::string> aus;
    {
        std::lock_guard<std::mutex> sperre(mutex_);
        std::size_t bytes = 0;
        // The first block goes out even when it alone exceeds maxBytes, or it would stay stuck.
        // With maxBytes 100 and blocks of 60, 30 and 20, the first two go (90) and the third stays
        // (110).
        while (!bloecke_.empty() && (aus.empty() || bytes + bloecke_.front().size() <= maxBytes)) {
            bytes += bloecke_.front().size();
            aus.push_back(std::move(bloecke_.front()));
            bloecke_.pop_front();
        }
        bytes_ -= bytes;
    }
    platz_.notify_all();
    return aus;
}

// Discards what is still queued and wakes writers waiting in anhaengen, which then return without
// adding.
void Warteschlange::schliesse() {
    {
        std::lock_guard<std::mutex> sperre(mutex_);
        geschlossen_ = true;
        bloecke_.clear();
        bytes_ = 0;
    }
    platz_.notify_all();
}

bool Warteschlange::leer() const {
    std::lock_guard<std::mutex> sperre(mutex_);
    return bloecke_.empty();
}

void LaufFortschritt::schritt(const std::string& was, int nummer, int anzahl) {
    std::lock_guard<std::mutex> sperre(mutex_);
    stand_ = {was, nummer, anzahl};
}

LaufFortschritt::Stand LaufFortschritt::stand() const {
    std::lock_guard<std::mutex> sperre(mutex_);
    return stand_;
}

// Exceptions caught here become fields of the result, so data and messages gathered before a
// failure still reach the caller.
Laufergebnis fuehreLaufAus(const Laufauftrag& auftrag, Protokoll& p, LaufFortschritt& f) {
    Laufergebnis r;
    Meldungsliste m;
    Durchlaufoptionen o;
    o.art = auftrag.art;
    o.echo = auftrag.echo;
    o.fortschritt = &f;
    Durchlauf lauf(&p, m, o);
    try {
        // Without a data set the text is read even when no check was asked for.
        if (auftrag.pruefen || !auftrag.daten)
            lauf.fuehreAus(auftrag.text);
        else
            lauf.fuehreAus(auftrag.daten);
        // An incomplete result is withheld, but its mechanism is still handed on below, as a copy.
        if (lauf.ergebnis() && lauf.ergebnis()->vollstaendig) r.ergebnis = lauf.ergebnis();
        if (lauf.ergebnis() && lauf.ergebnis()->mechanismus.vorhanden())
            r.mechanismus = std::make_shared<const Mechanismus>(lauf.ergebnis()->mechanismus);
    } catch (const Umgebungsfehler&) {
        r.umgebungsfehler = true;
    } catch (const Eingabeabbruch&) {
        r.eingabefehler = true;
    } catch (const Berechnungsabbruch&) {
        r.abgebrochen = true;
    } catch (const std::bad_alloc&) {
        // Must precede std::exception, its base class, which would otherwise catch it.
        r.speichermangel = true;
    } catch (const std::exception& e) {
        r.internerFehler = e.what();
    }
    // the data set of a check that passed, also when a later step failed
    if (lauf.daten() != auftrag.daten) r.daten = lauf.daten();
    r.meldungen = std::move(m.liste);
    return r;
}

} // namespace fravo::gui
