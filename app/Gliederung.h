// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The outline of the protocol: its headings with the byte where each starts, so
// that a protocol of hundreds of pages can be walked by its parts.
//
// Read from the blocks as they are appended, line by line:
//   level 0  each run (the banner "NUR FÜR STUDIENZWECKE" that opens a check)
//   level 1  a heading: a line underlined by a line of dashes of its length
//            (system data, matrices, the lists per EK of second order, buckling)
//   level 2  a bar ("  Stab 4")
//   level 3  a load situation in the bar's lists ("Ausgabe der lokalen Größen für LF1:")

#include <QtGlobal>
#include <string>
#include <string_view>
#include <vector>

namespace fravo::gui {

struct Gliederungseintrag {
    int ebene;
    std::string text;
    qint64 byte; // start of the line in the protocol
};

class Gliederung {
  public:
    // The block stands at byte anfang of the protocol (after the line break that
    // separates it from the block before).
    void block(qint64 anfang, std::string_view text);
    // The protocol was cut back to n bytes: the entries behind go.
    void kuerzeAuf(qint64 n);
    // The text before byte n went (the oldest runs): the entries there go; the
    // runs keep their numbers.
    void entferneBis(qint64 n);
    void leeren();

    const std::vector<Gliederungseintrag>& eintraege() const { return eintraege_; }

  private:
    void zeile(qint64 anfang, std::string_view z);
    std::vector<Gliederungseintrag> eintraege_;
    std::string vorige_; // the line before, a heading if dashes follow
    qint64 vorigeAnfang_ = -1;
    int laeufe_ = 0;
    int entfernteLaeufe_ = 0;
};

} // namespace fravo::gui
