// SPDX-License-Identifier: GPL-3.0-or-later
// The protocol pane: only the lines in sight are in the page (a protocol of a
// large data set has hundreds of thousands), with search and the outline of
// its headings as the window makes it. The text stays one string; the page
// knows where its lines start.

export interface Eintrag {
  ebene: number;
  text: string;
  zeile: number;
}

const ZEILENHOEHE = 16;

function zeichen(s: string): number {
  return [...s].length;
}

// The starts of the lines of a text (a final line break ends the last line).
export function zeilenanfaenge(text: string): Uint32Array {
  let n = 0;
  for (let i = text.indexOf('\n'); i >= 0; i = text.indexOf('\n', i + 1)) n++;
  const letzte = text.length > 0 && !text.endsWith('\n');
  const a = new Uint32Array(n + (letzte ? 1 : 0) + 1);
  let k = 0;
  a[k++] = 0;
  for (let i = text.indexOf('\n'); i >= 0; i = text.indexOf('\n', i + 1)) a[k++] = i + 1;
  if (letzte) a[k++] = text.length + 1;
  return a.subarray(0, k);
}

// The outline: runs, headings underlined by dashes, bars, load situations of
// the bar lists and the time stamp (as the window's outline).
export function gliederung(text: string, anfaenge: Uint32Array): Eintrag[] {
  const r: Eintrag[] = [];
  let laeufe = 0;
  const zeile = (i: number) => text.slice(anfaenge[i], anfaenge[i + 1] - 1);
  let vorige = '';
  for (let i = 0; i + 1 < anfaenge.length; i++) {
    const z = zeile(i);
    const t = z.trim();
    if (t.length >= 3 && t[0] === '-' && /^-+$/.test(t) && i > 0 && vorige.length <= 400) {
      const kopf = vorige.trim();
      const n = zeichen(kopf);
      if (kopf && t.length * 10 >= n * 8 && t.length <= n + 2) {
        let text = kopf;
        const p = text.indexOf('  (');
        if (p >= 0) text = text.slice(0, p).trim();
        if (text.endsWith(':')) text = text.slice(0, -1);
        r.push({ ebene: 1, text: text.trim(), zeile: i - 1 });
      }
    } else if (t.includes('NUR FÜR STUDIENZWECKE')) {
      r.push({ ebene: 0, text: 'Lauf ' + ++laeufe, zeile: i });
    } else if (z.startsWith('  Stab ') && /^\d{1,4}$/.test(t.slice(5))) {
      r.push({ ebene: 2, text: t, zeile: i });
    } else if (t.startsWith('Ausgabe der lokalen Größen für ') && t.endsWith(':')) {
      r.push({ ebene: 3, text: t.slice('Ausgabe der lokalen Größen für '.length, -1), zeile: i });
    } else if (t.startsWith('Die Berechnung erfolgte am ')) {
      r.push({ ebene: 1, text: 'Berechnet am ' + t.slice(27), zeile: i });
    }
    vorige = z;
  }
  return r;
}

export class Protokollansicht {
  private anfaenge: Uint32Array = new Uint32Array([0]);
  private text = '';
  private klein: string | null = null;
  private treffer = -1;
  private markiert = -1;
  private innen: HTMLDivElement;
  private sicht: HTMLDivElement;

  constructor(private rahmen: HTMLDivElement) {
    this.innen = document.createElement('div');
    this.innen.className = 'protokoll-innen';
    this.sicht = document.createElement('div');
    this.sicht.className = 'protokoll-sicht';
    this.innen.appendChild(this.sicht);
    rahmen.appendChild(this.innen);
    rahmen.addEventListener('scroll', () => this.zeige());
    new ResizeObserver(() => this.zeige()).observe(rahmen);
  }

  // The text with the starts of its lines (zeilenanfaenge).
  setze(text: string, anfaenge: Uint32Array): void {
    this.text = text;
    this.anfaenge = anfaenge;
    this.klein = null;
    this.innen.style.height = this.anzahlZeilen() * ZEILENHOEHE + 'px';
    this.treffer = -1;
    this.markiert = -1;
    this.rahmen.scrollTop = 0;
    this.zeige();
  }

  inhalt(): string {
    return this.text;
  }
  anzahlZeilen(): number {
    return this.anfaenge.length - 1;
  }
  zeile(i: number): string {
    return this.text.slice(this.anfaenge[i], this.anfaenge[i + 1] - 1);
  }

  geheZu(zeile: number): void {
    this.markiert = zeile;
    this.rahmen.scrollTop = Math.max(0, zeile * ZEILENHOEHE - this.rahmen.clientHeight / 3);
    this.zeige();
  }

  // The next line with the text after the last hit (backwards with rueckwaerts);
  // false when there is none.
  suche(was: string, rueckwaerts = false): boolean {
    const n = this.anzahlZeilen();
    if (!was || n === 0) return false;
    this.klein ??= this.text.toLowerCase();
    const w = was.toLowerCase();
    const ab = this.treffer < 0 ? (rueckwaerts ? this.text.length : 0)
      : rueckwaerts ? this.anfaenge[this.treffer] - 1 : this.anfaenge[this.treffer + 1];
    let p = rueckwaerts ? this.klein.lastIndexOf(w, Math.max(0, ab - 1)) : this.klein.indexOf(w, ab);
    if (p < 0 || (rueckwaerts && ab === 0)) p = rueckwaerts ? this.klein.lastIndexOf(w) : this.klein.indexOf(w);
    if (p < 0) return false;
    // the line of the hit
    let lo = 0, hi = n - 1;
    while (lo < hi) {
      const m = (lo + hi + 1) >> 1;
      if (this.anfaenge[m] <= p) lo = m;
      else hi = m - 1;
    }
    this.treffer = lo;
    this.geheZu(lo);
    return true;
  }

  private zeige(): void {
    const oben = Math.floor(this.rahmen.scrollTop / ZEILENHOEHE);
    const anzahl = Math.ceil(this.rahmen.clientHeight / ZEILENHOEHE) + 2;
    const bis = Math.min(this.anzahlZeilen(), oben + anzahl);
    this.sicht.style.top = oben * ZEILENHOEHE + 'px';
    const kinder: HTMLDivElement[] = [];
    for (let i = oben; i < bis; i++) {
      const d = document.createElement('div');
      d.className = i === this.markiert ? 'pz markiert' : 'pz';
      d.textContent = this.zeile(i) || '\u00a0';
      kinder.push(d);
    }
    this.sicht.replaceChildren(...kinder);
  }
}
