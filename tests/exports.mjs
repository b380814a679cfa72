// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

// The WASI program's exports as the page calls them, on input the reader
// refuses and on passes named by numbers out of range:
//   node exports.mjs SORT10.wasm
// The reader, on a fresh instance for each input, must say 0 for input it
// refuses and 1 for ten numbers; passes that are not there must then say
// -1 and touch nothing, and the nine must say where each smallest was and
// sort. Exits 0 when all held, else 1 saying which did not.

import { readFileSync } from 'node:fs';

const module = await WebAssembly.compile(readFileSync(process.argv[2]));

// An instance with text as its standard input: the reader needs no more.
async function load(text) {
    const input = new TextEncoder().encode(text);
    let at = 0;
    let memory = null;
    const shim = new Proxy(
        {
            fd_read(fd, iovs, count, nread) {
                const v = new DataView(memory.buffer);
                const n = fd === 0 && count > 0 ? Math.min(v.getUint32(iovs + 4, true), input.length - at) : 0;
                new Uint8Array(memory.buffer, v.getUint32(iovs, true), n).set(input.subarray(at, at + n));
                at += n;
                v.setUint32(nread, n, true);
                return 0;
            },
            proc_exit(code) {
                throw new Error(`the module exited with ${code}`);
            },
        },
        { get: (known, name) => known[name] ?? (() => 8) },
    );
    const instance = await WebAssembly.instantiate(module, { wasi_snapshot_preview1: shim });
    ({ memory } = instance.exports);
    return instance.exports;
}

const failures = [];
const check = (what, ok) => ok || failures.push(what);

// Input the reader refuses, as the program does: each must give 0.
const refused = [
    ['input that ends after three numbers', '1 2 3\n'],
    ['a word', '1 2 x 4 5 6 7 8 9 10\n'],
    ['a number out of range', '1 2 2147483648 4 5 6 7 8 9 10\n'],
];
for (const [what, text] of refused) {
    const got = (await load(text)).sort10_read();
    check(`sort10_read said ${got} on ${what}, not 0`, got === 0);
}

const { memory, sort10_read: read, sort10_numbers: numbers, sort10_pass: pass } = await load(
    '3 -1 2147483647 0 -2147483648 5 5 9 1 2\n',
);
// The numbers and as many words either side of them.
const around = () => [...new Int32Array(memory.buffer, numbers() - 40, 30)];
const said = (p) => {
    try {
        return pass(p);
    } catch (e) {
        return e.message;
    }
};

check('sort10_read did not read ten numbers', read() === 1);
const before = around();
for (const p of [-1, 9, 10, 2147483647, -2147483648]) {
    const got = said(p);
    check(`pass ${p} said ${got}, not -1`, got === -1);
}
check('a pass out of range changed memory', JSON.stringify(around()) === JSON.stringify(before));
// Worked by hand: where each pass's smallest was, the first of equals.
const from = [4, 1, 3, 8, 9, 9, 6, 9, 9];
const said9 = from.map((_, p) => said(p));
check(`the nine passes said ${said9}, not ${from}`, JSON.stringify(said9) === JSON.stringify(from));
const sorted = [-2147483648, -1, 0, 1, 2, 3, 5, 5, 9, 2147483647];
check('the nine passes did not sort', JSON.stringify(around().slice(10, 20)) === JSON.stringify(sorted));

for (const f of failures) {
    process.stdout.write(`FAIL  ${f}\n`);
}
process.exit(failures.length === 0 ? 0 : 1);
