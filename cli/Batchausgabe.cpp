// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Batchausgabe.h"

#include "input/Datensatzdatei.h"
#include "input/Textkodierung.h"

namespace fravo::batch {

// Turns failures into a message on stderr and a result the caller passes on: an exit status, or an
// empty optional for an unreadable file.
int auswahlfehler(const std::string& tx1, const std::string& tx2) {
    StderrMeldungen::schreibe("Fehlermeldung:", tx1, tx2);
    return 1;
}

std::optional<std::string> leseDatei(const std::string& datei) {
    const Dateiinhalt inhalt = leseDatensatzdatei(datei);
    if (!inhalt.ok()) {
        std::cerr << "fravo-batch: Die Datei " << datei << " kann nicht gelesen werden. " << inhalt.fehler
                  << "\n";
        return std::nullopt;
    }
    GelesenerText g = dekodiereDatensatz(inhalt.bytes);
    if (!g.hinweis.empty())
        StderrMeldungen::schreibe("Hinweis:", "Die Datei " + datei + " wurde umgewandelt.", g.hinweis);
    return std::move(g.text);
}

int mitGeprueftemStdout(int status) {
    // Buffered text may fail only when it is flushed, so the stream is tested afterwards; call
    // this after the last output.
    std::cout.flush();
    if (std::cout) return status;
    std::cerr << "fravo-batch: Die Ausgabe nach stdout konnte nicht vollständig geschrieben werden "
                 "(Datenträger voll oder Ausgabe geschlossen).\n";
    return 2;
}

// The name is unused because leseDatei has already reported it.
int unlesbar(const std::string&) {
    return 2;
}

} // namespace fravo::batch
