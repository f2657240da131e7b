// SPDX-License-Identifier: GPL-3.0-or-later
// The Web Worker that runs the core (kern/fravo_core.mjs, WebAssembly): one
// session, every call of the page in turn.

/// <reference lib="webworker" />

import { gliederung, zeilenanfaenge } from './protokoll';
import { SCHRIFT } from './schrift';

interface Sitzung {
  [name: string]: (...args: unknown[]) => string;
}
interface Modul {
  Sitzung: new () => Sitzung;
  Texte: new () => { push_back(t: string): void; delete(): void };
}

const g = globalThis as unknown as {
  fravoAbbruch?: Int32Array;
  fravoSchritt?: (was: string, nummer: number, anzahl: number) => void;
};

let modul: Modul;
let sitzung: Sitzung;
const bereit = (async () => {
  const adresse = new URL('../kern/fravo_core.mjs', self.location.href).href;
  const lade = (await import(/* @vite-ignore */ adresse)).default as () => Promise<Modul>;
  modul = await lade();
  sitzung = new modul.Sitzung();
})();

// Label widths in the font the page draws them with (bild.ts), so that the
// layout of the core fits the text on screen.
const leinwand = typeof OffscreenCanvas !== 'undefined' ? new OffscreenCanvas(1, 1).getContext('2d') : null;
if (leinwand)
  (globalThis as unknown as { fravoTextbreite: unknown }).fravoTextbreite = (text: string, punkte: number, kursiv: boolean) => {
    leinwand.font = `${kursiv ? 'italic ' : ''}${(punkte * 80) / 72}px ${SCHRIFT}`;
    return leinwand.measureText(text).width;
  };

// progress at most every 50 ms, so that a long run does not flood the page
let zuletzt = 0;
g.fravoSchritt = (was, nummer, anzahl) => {
  const jetzt = performance.now();
  if (jetzt - zuletzt < 50) return;
  zuletzt = jetzt;
  self.postMessage({ id: 0, schritt: { was, nummer, anzahl } });
};

self.onmessage = async (e: MessageEvent) => {
  const { id, art, args, flagge } = e.data as { id: number; art: string; args: unknown[]; flagge?: SharedArrayBuffer };
  try {
    await bereit;
    if (flagge && !g.fravoAbbruch) g.fravoAbbruch = new Int32Array(flagge);
    if (art === 'bereit') {
      self.postMessage({ id, ergebnis: '' });
      return;
    }
    // a run starts without a cancel request: one made before it (or for the
    // run before) is spent; the page sets the flag again for this one
    if ((art === 'pruefe' || art === 'berechne') && g.fravoAbbruch) Atomics.store(g.fravoAbbruch, 0, 0);
    let ergebnis: string;
    if (art === 'bewerteAntworten') {
      const texte = new modul.Texte();
      for (const t of args[0] as string[]) texte.push_back(t);
      ergebnis = sitzung.bewerteAntworten(texte);
      texte.delete();
    } else {
      ergebnis = sitzung[art](...args);
    }
    if (art === 'pruefe' || art === 'berechne') {
      // the protocol (tens of megabytes for a large data set) goes to the page
      // as bytes with the starts of its lines and its outline, all made here:
      // the page only shows it
      const lauf = JSON.parse(ergebnis);
      const bytes = (sitzung.protokoll() as unknown as Uint8Array).slice();
      sitzung.gibProtokollFrei();
      const anfaenge = zeilenanfaenge(bytes);
      lauf.gliederung = gliederung(new TextDecoder().decode(bytes));
      lauf.anfaenge = anfaenge;
      lauf.bytes = bytes;
      self.postMessage({ id, objekt: lauf }, [anfaenge.buffer, bytes.buffer]);
      return;
    }
    self.postMessage({ id, ergebnis });
  } catch (err) {
    self.postMessage({ id, fehler: String(err) });
  }
};
