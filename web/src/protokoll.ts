// SPDX-License-Identifier: GPL-3.0-or-later
// The protocol pane: only the lines in sight are in the page (a protocol of a
// large data set has hundreds of thousands), with search and the outline of
// its headings as the window makes it. The text stays as the bytes the core
// wrote; a line is decoded when it comes into sight.

export interface Eintrag {
  ebene: number;
  text: string;
  zeile: number;
}

const ZEILENHOEHE = 16;

function zeichen(s: string): number {
  return [...s].length;
}

// The starts of the lines of UTF-8 bytes, and one past the end of the last line
// (a final line break ends the last line).
export function zeilenanfaenge(bytes: Uint8Array): Uint32Array {
  let n = 0;
  for (let i = bytes.indexOf(10); i >= 0; i = bytes.indexOf(10, i + 1)) n++;
  const letzte = bytes.length > 0 && bytes[bytes.length - 1] !== 10;
  const a = new Uint32Array(n + (letzte ? 1 : 0) + 1);
  let k = 0;
  a[k++] = 0;
  for (let i = bytes.indexOf(10); i >= 0; i = bytes.indexOf(10, i + 1)) a[k++] = i + 1;
  if (letzte) a[k++] = bytes.length + 1;
  return a;
}

// The outline: runs, headings underlined by dashes, bars, load situations of
// the bar lists and the time stamp (as the window's outline).
export function gliederung(text: string): Eintrag[] {
  const r: Eintrag[] = [];
  let laeufe = 0;
  let vorige = '';
  let anfang = 0;
  for (let i = 0; anfang < text.length; i++) {
    let ende = text.indexOf('\n', anfang);
    if (ende < 0) ende = text.length;
    const z = text.slice(anfang, ende);
    anfang = ende + 1;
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

const dekodierer = new TextDecoder();

export class Protokollansicht {
  private bytes: Uint8Array = new Uint8Array(0);
  private anfaenge: Uint32Array = new Uint32Array([0]);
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

  // The protocol as UTF-8 bytes with the starts of its lines (zeilenanfaenge).
  setze(bytes: Uint8Array, anfaenge: Uint32Array): void {
    this.bytes = bytes;
    this.anfaenge = anfaenge;
    this.innen.style.height = this.anzahlZeilen() * ZEILENHOEHE + 'px';
    this.treffer = -1;
    this.markiert = -1;
    this.rahmen.scrollTop = 0;
    this.zeige();
  }

  roh(): Uint8Array {
    return this.bytes;
  }
  inhalt(): string {
    return dekodierer.decode(this.bytes);
  }
  anzahlZeilen(): number {
    return this.anfaenge.length - 1;
  }
  zeile(i: number): string {
    return dekodierer.decode(this.bytes.subarray(this.anfaenge[i], Math.min(this.bytes.length, this.anfaenge[i + 1] - 1)));
  }

  geheZu(zeile: number): void {
    this.markiert = zeile;
    this.rahmen.scrollTop = Math.max(0, zeile * ZEILENHOEHE - this.rahmen.clientHeight / 3);
    this.zeige();
  }

  // The next line with the text after the last hit (backwards with
  // rueckwaerts), from the end again at the start; false when there is none.
  // Latin letters match in either case.
  suche(was: string, rueckwaerts = false): boolean {
    const n = this.anzahlZeilen();
    if (!was || n === 0) return false;
    const q = new TextEncoder().encode(was.toLowerCase());
    const b = this.bytes, m = q.length;
    const passt = (p: number) => {
      for (let k = 0; k < m; k++) {
        let c = b[p + k];
        if (c >= 65 && c <= 90) c += 32;
        if (c !== q[k]) return false;
      }
      return true;
    };
    const start = this.treffer < 0 ? -1 : this.treffer;
    for (let s = 1; s <= n; s++) {
      const i = (((start + (rueckwaerts ? -s : s)) % n) + n) % n;
      const ende = Math.min(b.length, this.anfaenge[i + 1] - 1);
      for (let p = this.anfaenge[i]; p + m <= ende; p++)
        if (passt(p)) {
          this.treffer = i;
          this.geheZu(i);
          return true;
        }
    }
    return false;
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
