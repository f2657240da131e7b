// SPDX-License-Identifier: GPL-3.0-or-later
// A small static server for the built page (web.sh --serve and the browser
// tests): only on this machine (127.0.0.1), with the headers that make the
// page cross-origin isolated, so that the core's cancel flag can be shared
// memory. Usage: node tests/server.mjs FOLDER [PORT]  (PORT 0: any free one)
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const ARTEN = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png', '.svg': 'image/svg+xml', '.json': 'application/json',
};

// isoliert: with the headers of cross-origin isolation (a plain web server
// sends none; the page then cancels by ending its worker).
export function starteServer(ordner, port = 0, isoliert = true) {
  const wurzel = path.resolve(ordner);
  const server = http.createServer((req, res) => {
    let pfad;
    try {
      pfad = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (pfad.endsWith('/')) pfad += 'index.html';
    const datei = path.resolve(wurzel, '.' + pfad);
    // nothing outside the folder
    if (datei !== wurzel && !datei.startsWith(wurzel + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(datei, (fehler, daten) => {
      if (fehler) {
        res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('Nicht gefunden');
        return;
      }
      res.writeHead(200, {
        'Content-Type': ARTEN[path.extname(datei)] ?? 'application/octet-stream',
        ...(isoliert ? { 'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp' } : {}),
        'Cache-Control': 'no-cache',
      });
      res.end(daten);
    });
  });
  return new Promise((gut) => server.listen(port, '127.0.0.1', () => gut(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const ordner = process.argv[2] ?? 'dist';
  const port = Number(process.argv[3] ?? 8038);
  const server = await starteServer(ordner, port);
  console.log(`FRAVO im Browser: http://127.0.0.1:${server.address().port}/  (Beenden mit Strg+C)`);
}
