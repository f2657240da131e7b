// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Meldungsleiste.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace fravo::gui {

// Builds a panel that shows one message at a time with its symbol, a button that jumps to the
// reported line and a button that closes it. Both forms of zeige end in the one that takes kind,
// text and line; it stores the line, fills the widgets and makes the panel visible. The jump
// button later reads that stored line and passes it on as zeileGewaehlt. verberge hides the panel
// and forgets the line.
Meldungsleiste::Meldungsleiste(QWidget* parent) : QFrame(parent) {
    setObjectName("meldungsleiste");
    setFrameShape(QFrame::StyledPanel);
    symbol_ = new QLabel(this);
    text_ = new QLabel(this);
    text_->setObjectName("meldungstext");
    text_->setWordWrap(true);
    // Plain text keeps a "<" or "&" in a message as it is; left to guess, the label could take it
    // for markup.
    text_->setTextFormat(Qt::PlainText);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    sprung_ = new QPushButton(this);
    sprung_->setObjectName("btnZurZeile");
    sprung_->setToolTip("Die gemeldete Zeile im Eingabefenster zeigen");
    auto* zu = new QToolButton(this);
    zu->setObjectName("btnMeldungSchliessen");
    zu->setText("×");
    zu->setAutoRaise(true);
    zu->setToolTip("Meldung schließen");

    auto* knoepfe = new QVBoxLayout;
    knoepfe->addWidget(zu, 0, Qt::AlignRight);
    knoepfe->addWidget(sprung_);
    knoepfe->addStretch(1);
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(6, 4, 4, 4);
    zeile->addWidget(symbol_, 0, Qt::AlignTop);
    zeile->addWidget(text_, 1);
    zeile->addLayout(knoepfe);

    connect(zu, &QToolButton::clicked, this, &Meldungsleiste::verberge);
    connect(sprung_, &QPushButton::clicked, this, [this] {
        // The line is read at the click, so this one connection serves each later message; 0 means
        // there is no line to jump to.
        if (zeile_ > 0) emit zeileGewaehlt(zeile_);
    });
    hide();
}

void Meldungsleiste::zeige(const Meldung& x) {
    const QString t1 = QString::fromStdString(x.tx1).trimmed();
    const QString t2 = QString::fromStdString(x.tx2).trimmed();
    // An empty second text adds no line break, so the panel does not grow by a blank line.
    zeige(x.art, t2.isEmpty() ? t1 : t1 + "\n" + t2, int(x.zeile));
}

void Meldungsleiste::zeige(Art art, const QString& text, int zeile) {
    art_ = art;
    zeile_ = zeile;
    const QStyle::StandardPixmap sp = art == Art::Fehler    ? QStyle::SP_MessageBoxCritical
                                      : art == Art::Warnung ? QStyle::SP_MessageBoxWarning
                                                            : QStyle::SP_MessageBoxInformation;
    symbol_->setPixmap(style()->standardIcon(sp).pixmap(24, 24));
    const char* kopf = art == Art::Fehler ? "Eingabefehler" : art == Art::Warnung ? "Warnung" : "Hinweis";
    text_->setText(QString(kopf) + ": " + text.trimmed());
    // The selector matches the object name set in the constructor; if the two differ, the
    // background is lost.
    setStyleSheet(
        art == Art::Fehler    ? "#meldungsleiste { background-color: rgb(255, 228, 228); color: black }"
        : art == Art::Warnung ? "#meldungsleiste { background-color: rgb(255, 246, 205); color: black }"
                              : "#meldungsleiste { background-color: rgb(232, 240, 255); color: black }");
    sprung_->setText("Zeile " + QString::number(zeile));
    // A message without a line hides the button, so its text "Zeile 0" is not seen.
    sprung_->setVisible(zeile > 0);
    show();
}

void Meldungsleiste::verberge() {
    zeile_ = 0;
    hide();
}

QString Meldungsleiste::text() const {
    // Includes the heading put in front by zeige, for example "Warnung: ...".
    return text_->text();
}

} // namespace fravo::gui
