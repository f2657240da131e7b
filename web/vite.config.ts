// SPDX-License-Identifier: GPL-3.0-or-later
import { defineConfig } from 'vite';

// A static folder that works from any path of a web server (and from a local
// copy): relative addresses only. The examples come from ../runtime/inputs.
export default defineConfig({
  base: './',
  server: { fs: { allow: ['..'] } },
  worker: { format: 'es' },
  build: { outDir: 'dist', emptyOutDir: true, target: 'es2022', chunkSizeWarningLimit: 2000 },
});
