// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Uebungsansicht.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

#include "analysis/Ergebnis.h"
#include "analysis/Uebung.h"
#include "input/Datensatz.h"

namespace fravo::gui {

namespace {

// Asks the questions of a data set in a table, marks the typed answers against a calculation and
// reveals single values. Row i of the table belongs to fragen_[i], and the typed answers live only
// in the table cells; they are carried to a new question list or the answer file as text lines
// keyed by the question's normal form. A button click is carried out at once when a complete
// result is held. Otherwise it is noted in ausstehend_ and berechnungNoetig is emitted;
// setzeErgebnis later does the work, or berechnungOhneErgebnis drops it.
enum Spalte { kFrage = 0, kAntwort = 1, kBewertung = 2 };

QString q(const std::string& t) {
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

} // namespace

Uebungsansicht::Uebungsansicht(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    kopf_ = new QLabel(this);
    kopf_->setWordWrap(true);
    layout->addWidget(kopf_);
    tabelle_ = new QTableWidget(0, 3, this);
    tabelle_->setHorizontalHeaderLabels({"Frage", "Ihre Antwort", "Bewertung"});
    // The answer column keeps its width and stays in view at every width of the
    // pane: question and mark share the rest and are elided (full text in the
    // tooltip and in the line below the table). One text line per row, whatever
    // the mark says, so a row never moves under the student's typing.
    QHeaderView* kopfzeile = tabelle_->horizontalHeader();
    kopfzeile->setMinimumSectionSize(30);
    kopfzeile->setSectionResizeMode(kFrage, QHeaderView::Stretch);
    kopfzeile->setSectionResizeMode(kAntwort, QHeaderView::Fixed);
    kopfzeile->setSectionResizeMode(kBewertung, QHeaderView::Stretch);
    // Measured from a sample answer in the table's own font, so the column follows the font size;
    // 24 pixels are added for the cell's margins.
    kopfzeile->resizeSection(kAntwort, tabelle_->fontMetrics().horizontalAdvance("−1234,567 kNm") + 24);
    tabelle_->setWordWrap(false);
    tabelle_->setTextElideMode(Qt::ElideRight);
    tabelle_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tabelle_->verticalHeader()->setVisible(false);
    tabelle_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have a fixed height, so it must hold a line of the current font: at a font height of 30
    // and a default of 24 it becomes 40.
    tabelle_->verticalHeader()->setDefaultSectionSize(
        std::max(tabelle_->verticalHeader()->defaultSectionSize(), tabelle_->fontMetrics().height() + 10));
    tabelle_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabelle_->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(tabelle_, 1);
    detail_ = new QLabel(this);
    detail_->setWordWrap(true);
    detail_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(detail_);
    connect(tabelle_, &QTableWidget::currentCellChanged, this, &Uebungsansicht::zeigeDetail);
    toleranz_ = new QLabel("Antwort: eine Zahl oder eine Rechnung (+ − * / und Klammern, Komma oder Punkt), "
                           "mit oder ohne Einheit. Toleranz: 1 % des Werts (oder die bei der Frage "
                           "genannte) oder 0,5 % des größten Werts der Größe in der Lastsituation – der "
                           "größere Spielraum gilt.",
                           this);
    toleranz_->setWordWrap(true);
    layout->addWidget(toleranz_);
    auto* knoepfe = new QHBoxLayout;
    pruefen_ = new QPushButton("Prüfen", this);
    pruefen_->setToolTip("Bewertet alle Antworten: ✓ richtig, ✗ falsch mit dem erkannten Fehler "
                         "(rechnet vorher, wenn nötig)");
    loesung_ = new QPushButton("Lösung zeigen", this);
    loesung_->setToolTip(
        "Zeigt den berechneten Wert der markierten Frage und ihre Stelle in der Darstellung");
    knoepfe->addWidget(pruefen_);
    knoepfe->addWidget(loesung_);
    knoepfe->addStretch(1);
    layout->addLayout(knoepfe);
    connect(pruefen_, &QPushButton::clicked, this, &Uebungsansicht::pruefe);
    connect(loesung_, &QPushButton::clicked, this, &Uebungsansicht::zeigeLoesung);
    // Runs with no questions and geprueft_ still false, which gives the header its first hint and
    // disables both buttons.
    zeigeTabelle();
}

void Uebungsansicht::setzeFragen(const std::vector<Uebungsfrage>& fragen) {
    // Read before fragen_ is replaced, because antwortenText pairs row i with fragen_[i];
    // afterwards the old answers would be filed under the new questions. They are put back by
    // normal form once the table has its new rows.
    const QString alt = antwortenText();
    fragen_ = fragen;
    geprueft_ = true;
    zeigeTabelle();
    uebernehmeAntworten(alt);
}

void Uebungsansicht::setzeAntwortdatei(const QString& pfad) {
    // Kept even when the file does not exist yet, so the first marking can create it. The
    // questions must be set before this call, since the answers read are matched against fragen_.
    antwortdatei_ = pfad;
    QFile f(pfad);
    if (!pfad.isEmpty() && f.open(QIODevice::ReadOnly)) uebernehmeAntworten(QString::fromUtf8(f.readAll()));
}

// markiere and loese dereference daten_ and ergebnis_ without a check of their own, so each path
// to them has to pass this test first.
bool Uebungsansicht::mitErgebnis() const {
    return daten_ && ergebnis_ && ergebnis_->vollstaendig;
}

void Uebungsansicht::setzeErgebnis(std::shared_ptr<const Datensatz> d, std::shared_ptr<const Ergebnis> e) {
    daten_ = std::move(d);
    ergebnis_ = std::move(e);
    // A null or incomplete result leaves the waiting click in place. It stays noted until a
    // complete result arrives or berechnungOhneErgebnis is called.
    if (!mitErgebnis() || ausstehend_ == Ausstehend::nichts) return;
    // the click that asked for this calculation
    const Ausstehend a = ausstehend_;
    // Cleared before the work is done, so one click is answered by one result and a later
    // calculation does not mark again by itself.
    ausstehend_ = Ausstehend::nichts;
    if (a == Ausstehend::pruefen)
        markiere();
    else
        loese(ausstehendeFrage_);
}

void Uebungsansicht::berechnungOhneErgebnis() {
    // A calculation the pane did not ask for leaves the header as it is.
    if (ausstehend_ == Ausstehend::nichts) return;
    ausstehend_ = Ausstehend::nichts;
    kopf_->setText("Die Berechnung hat kein Ergebnis geliefert (siehe die Meldung) – es wurde nichts "
                   "bewertet. Nach der Korrektur noch einmal „Prüfen“.");
}

bool Uebungsansicht::loesungFreigegeben() const {
    // A single question with a hidden solution locks the solutions of the whole list. An empty
    // list counts as released, which is why zeigeTabelle also tests for questions before it
    // enables the button.
    return std::none_of(fragen_.begin(), fragen_.end(),
                        [](const Uebungsfrage& f) { return f.loesungVerborgen; });
}

void Uebungsansicht::zeigeTabelle() {
    tabelle_->setRowCount(static_cast<int>(fragen_.size()));
    for (int i = 0; i < static_cast<int>(fragen_.size()); ++i) {
        const Uebungsfrage& f = fragen_[static_cast<std::size_t>(i)];
        // unit, axes and force meant, the teacher's tolerance: "[kN, Vz-I, …]"
        QStringList angaben;
        // einheit yields a C string; its first character is the terminating zero when the question
        // has no unit.
        if (*f.einheit()) angaben << f.einheit();
        if (!f.bezug.empty()) angaben << q(f.bezug);
        if (f.toleranzProzent > 0.0)
            angaben
                << QString("Toleranz %1 %").arg(QLocale(QLocale::German).toString(f.toleranzProzent, 'g', 6));
        auto* frage = new QTableWidgetItem(
            q(f.normalform()) + (angaben.isEmpty() ? QString() : "  [" + angaben.join(", ") + "]"));
        frage->setFlags(frage->flags() & ~Qt::ItemIsEditable);
        frage->setToolTip(frage->text());
        tabelle_->setItem(i, kFrage, frage);
        if (!tabelle_->item(i, kAntwort)) tabelle_->setItem(i, kAntwort, new QTableWidgetItem);
        auto* bew = new QTableWidgetItem;
        bew->setFlags(bew->flags() & ~Qt::ItemIsEditable);
        // setItem deletes the item it replaces, so rebuilding the table discards the marks: they
        // belonged to the earlier check.
        tabelle_->setItem(i, kBewertung, bew);
    }
    const bool freigegeben = loesungFreigegeben();
    kopf_->setText(
        !geprueft_ ? QString("Die Fragen eines Datensatzes erscheinen hier, sobald er geprüft ist "
                             "(Plausibilitätsprüfung, Berechnung oder Berechnung / Übung).")
        : fragen_.empty()
            ? QString("Dieser Datensatz enthält keine Übungsfragen. Fragen stehen vor SYST: als Zeilen "
                      "„FRAGE: LF1 My Stab 2 x=3.0“ (siehe Hilfe, Übungen).")
            : QString("%1: Werte eintragen (mit oder ohne Einheit), dann „Prüfen“.%2")
                  .arg(fragen_.size() == 1 ? QString("Eine Frage") : QString("%1 Fragen").arg(fragen_.size()))
                  .arg(freigegeben ? QString()
                                   : QString(" Lösungen werden bei dieser Übung nicht gezeigt.")));
    // Called directly because new items in the same current row need not emit currentCellChanged.
    zeigeDetail();
    pruefen_->setEnabled(!fragen_.empty());
    // a homework shows no solutions: the button is gone, not only greyed out
    loesung_->setVisible(freigegeben);
    loesung_->setEnabled(!fragen_.empty() && freigegeben);
}

void Uebungsansicht::zeigeDetail() {
    const int i = tabelle_->currentRow();
    // The current row is -1 while nothing is chosen.
    if (i < 0 || i >= tabelle_->rowCount() || !tabelle_->item(i, kFrage)) {
        detail_->setText(
            fragen_.empty()
                ? QString()
                : QString("Eine Zeile anklicken: hier stehen dann die ganze Frage und ihre Bewertung."));
        return;
    }
    const QTableWidgetItem* bew = tabelle_->item(i, kBewertung);
    // The label is set to rich text, so question and mark are escaped; a "<" in them would
    // otherwise be read as a tag.
    QString t = "Markierte Frage: " + tabelle_->item(i, kFrage)->text().toHtmlEscaped();
    if (bew && !bew->text().isEmpty())
        t += QString("<br><span style=\"color:%1\">%2</span>")
                 .arg(bew->foreground().color().name(), bew->text().toHtmlEscaped());
    detail_->setTextFormat(Qt::RichText);
    detail_->setText(t);
}

void Uebungsansicht::setzeAntwort(int zeile, const QString& antwort) {
    // Rows inside the range have an answer item, because zeigeTabelle creates one for each row it
    // adds.
    if (zeile < 0 || zeile >= tabelle_->rowCount()) return;
    tabelle_->item(zeile, kAntwort)->setText(antwort);
}

QString Uebungsansicht::bewertung(int zeile) const {
    if (zeile < 0 || zeile >= tabelle_->rowCount() || !tabelle_->item(zeile, kBewertung)) return {};
    return tabelle_->item(zeile, kBewertung)->text();
}

QString Uebungsansicht::frageText(int zeile) const {
    if (zeile < 0 || zeile >= tabelle_->rowCount() || !tabelle_->item(zeile, kFrage)) return {};
    return tabelle_->item(zeile, kFrage)->text();
}

QString Uebungsansicht::antwortenText() const {
    QString t;
    for (int i = 0; i < static_cast<int>(fragen_.size()) && i < tabelle_->rowCount(); ++i) {
        const QTableWidgetItem* a = tabelle_->item(i, kAntwort);
        // Questions left blank give no line, so an answer file holds just what was typed.
        if (!a || a->text().trimmed().isEmpty()) continue;
        t += "ANTWORT: " + q(fragen_[static_cast<std::size_t>(i)].normalform()) + " = " +
             a->text().trimmed() + "\n";
    }
    return t;
}

// Matches by normal form and not by position, so the order of the lines is free. Equal questions
// each receive the answer, the last of several lines for one question wins, and lines for
// questions not in the list are ignored.
void Uebungsansicht::uebernehmeAntworten(const QString& text) {
    const Antwortdatei a = leseAntwortdatei(text.toStdString());
    for (const Uebungsantwort& an : a.antworten)
        for (int i = 0; i < static_cast<int>(fragen_.size()); ++i)
            if (fragen_[static_cast<std::size_t>(i)].normalform() == an.frage.normalform())
                setzeAntwort(i, q(an.eingabe));
}

void Uebungsansicht::pruefe() {
    if (fragen_.empty()) return;
    if (!mitErgebnis()) {
        // marked when the result arrives (setzeErgebnis)
        ausstehend_ = Ausstehend::pruefen;
        kopf_->setText("Die Übung wird berechnet – die Bewertung folgt.");
        emit berechnungNoetig();
        return;
    }
    markiere();
}

// Needs a complete result, see mitErgebnis. Each row ends as blank, "?" (answer unreadable or no
// calculated value), right or wrong, and only the right ones are counted.
void Uebungsansicht::markiere() {
    int richtig = 0;
    for (int i = 0; i < static_cast<int>(fragen_.size()); ++i) {
        const Uebungsfrage& f = fragen_[static_cast<std::size_t>(i)];
        QTableWidgetItem* bew = tabelle_->item(i, kBewertung);
        const QString eingabe = tabelle_->item(i, kAntwort)->text().trimmed();
        QColor farbe = Qt::black;
        if (eingabe.isEmpty()) {
            bew->setText("");
            // A blank answer is not marked wrong but still counts in the total: with three
            // questions, one right and two blank, the header says 1 of 3.
            continue;
        }
        std::string fehler;
        const auto wert = leseAntwortwert(eingabe.toStdString(), f, fehler);
        const auto l = loesung(f, *daten_, *ergebnis_);
        // Tested before the missing solution, so an unreadable answer is reported with its own
        // message even when the question has no calculated value.
        if (!wert) {
            bew->setText("? " + q(fehler));
            farbe = QColor(160, 100, 0);
        } else if (!l) {
            bew->setText("? Für diese Frage gibt es kein berechnetes Ergebnis.");
            farbe = QColor(160, 100, 0);
        } else {
            const Bewertung b = bewerte(*wert, *l);
            // Adds 1 for a right answer and 0 for a wrong one.
            richtig += b.richtig;
            bew->setText(b.richtig ? QString("✓ richtig")
                                   : "✗ falsch" + (b.fehlerart.empty() ? QString() : ": " + q(b.fehlerart)));
            farbe = b.richtig ? QColor(0, 120, 0) : QColor(180, 0, 0);
        }
        bew->setForeground(farbe);
        bew->setToolTip(bew->text());
    }
    zeigeDetail();
    QString kopf = QString("%1 von %2 Fragen richtig beantwortet.").arg(richtig).arg(fragen_.size());
    if (!antwortdatei_.isEmpty()) {
        // the answers beside the data set, for the next session and for grading
        QSaveFile f(antwortdatei_);
        const QByteArray daten = antwortenText().toUtf8();
        // QSaveFile writes to a temporary file and replaces the target only in commit. A failed
        // open, a short write or a failed commit therefore leaves the earlier answers untouched.
        const bool ok = f.open(QIODevice::WriteOnly) && f.write(daten) == daten.size() && f.commit();
        kopf += ok ? "\nAntworten gespeichert in " + QFileInfo(antwortdatei_).fileName() + "."
                   : "\nDie Antworten konnten nicht neben dem Datensatz gespeichert werden (" +
                         f.errorString() + ").";
    }
    kopf_->setText(kopf);
}

void Uebungsansicht::zeigeLoesung() {
    // Tested here as well as by hiding the button, because this is a public slot that can be
    // called without it.
    if (!loesungFreigegeben()) {
        kopf_->setText("Bei dieser Übung werden keine Lösungen gezeigt.");
        return;
    }
    const int i = tabelle_->currentRow();
    if (i < 0 || i >= static_cast<int>(fragen_.size())) {
        kopf_->setText("Markieren Sie zuerst die Frage, deren Lösung Sie sehen wollen.");
        return;
    }
    // The normal form is remembered instead of the row, since the questions may be set anew before
    // the result arrives.
    const std::string frage = fragen_[static_cast<std::size_t>(i)].normalform();
    if (!mitErgebnis()) {
        // Replaces a waiting request to mark: only the latest click is remembered. As in pruefe,
        // it has to be noted before the signal.
        ausstehend_ = Ausstehend::loesung;
        ausstehendeFrage_ = frage;
        kopf_->setText("Die Übung wird berechnet – die Lösung folgt.");
        emit berechnungNoetig();
        return;
    }
    loese(frage);
}

void Uebungsansicht::loese(const std::string& normalform) {
    // the question may have moved with a new check of the data set
    int i = 0;
    while (i < static_cast<int>(fragen_.size()) &&
           fragen_[static_cast<std::size_t>(i)].normalform() != normalform)
        ++i;
    // Gives up silently when the question is no longer asked, and tests the release again because
    // the list may have changed since the click. Of several equal questions the first is taken.
    if (i == static_cast<int>(fragen_.size()) || !loesungFreigegeben()) return;
    const Uebungsfrage& f = fragen_[static_cast<std::size_t>(i)];
    const auto l = loesung(f, *daten_, *ergebnis_);
    // rounding noise of a zero is shown as the zero it is
    const auto gerundet = [&](double v) { return std::abs(v) <= l->rauschgrenze ? 0.0 : v; };
    QString text = QString("Für %1 gibt es kein berechnetes Ergebnis.").arg(q(f.normalform()));
    if (l) {
        const QString einheit = q(f.einheit());
        QString werte = QString("%1 %2").arg(QString::number(gerundet(l->wert), 'g', 6), einheit);
        // at a point load the value jumps: both sides count as right, so both are shown
        if (l->nachLastpunkt && std::abs(*l->nachLastpunkt - l->wert) > l->rauschgrenze)
            werte = QString("%1 %3 vor dem Lastpunkt, %2 %3 dahinter")
                        .arg(QString::number(gerundet(l->wert), 'g', 6),
                             QString::number(gerundet(*l->nachLastpunkt), 'g', 6), einheit);
        // Both texts go into one arg call, so a percent sign inside the question is not taken for
        // a placeholder.
        text = QString("Lösung: %1 = %2").arg(q(f.normalform()), werte);
    }
    // Overwrites an earlier mark in this row; trimming removes the blank that a question without a
    // unit leaves at the end.
    tabelle_->item(i, kBewertung)->setText(text.trimmed());
    tabelle_->item(i, kBewertung)->setForeground(QColor(0, 0, 160));
    tabelle_->item(i, kBewertung)->setToolTip(text);
    zeigeDetail();
    // Exactly one of bar and node can be non-zero, which tells the receiver what x refers to; for
    // a node x has no meaning. Without a calculated value there is no place to show.
    if (l)
        emit stelleZeigen(f.objekt == Uebungsfrage::Objekt::Stab ? f.nummer : 0, f.x,
                          f.objekt == Uebungsfrage::Objekt::Knoten ? f.nummer : 0, text);
}

} // namespace fravo::gui
