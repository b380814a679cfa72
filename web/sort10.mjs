#!/usr/bin/env node
// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

// Runs sort10.wasm, found beside this file, on this process's standard
// streams: `node sort10.mjs`, or the npm package's `sort10` command. Needs
// Node.js 20 or later and nothing else. Exits with the program's status,
// or 127 when the module cannot be read, compiled or instantiated, as a
// shell does for a program it cannot run.

import { readFile } from 'node:fs/promises';
import { fileURLToPath } from 'node:url';

// Node warns once that WASI is experimental, while its module loads: a
// warning that says nothing to our users. Nothing else of ours runs then,
// so every warning while it loads is that one; every later one shows.
const warn = process.emitWarning;
process.emitWarning = () => {};
// Imported here, not above, so that the warning is held back first.
const { WASI } = await import('node:wasi');
process.emitWarning = warn;

const where = new URL('sort10.wasm', import.meta.url);
// The program reads no arguments.
const wasi = new WASI({ version: 'preview1', returnOnExit: true });
let instance;
try {
    const module = await WebAssembly.compile(await readFile(where));
    instance = await WebAssembly.instantiate(module, wasi.getImportObject());
} catch (e) {
    process.stderr.write(`sort10.mjs: cannot load ${fileURLToPath(where)}: ${e.message}\n`);
    process.exit(127);
}
// The module writes straight to fds 1 and 2, so nothing waits in Node's
// own buffers when we leave.
process.exit(wasi.start(instance));
