// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

// The WASI program's runner where its module cannot be loaded, and with a
// warning of Node's after the module loads:
//   node runner.mjs RUNNER.mjs
// RUNNER.mjs is sort10.mjs with sort10.wasm beside it. Each case without
// the module runs a copy of the runner in a folder of its own, beside what
// the case puts there as sort10.wasm: it must exit 127 and say why in one
// line, as a shell does for a program it cannot run. Exits 0 when all
// held, else 1 saying which did not.

import { spawnSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const runner = process.argv[2];
const failures = [];
const check = (what, ok, got) => ok || failures.push(`${what}; got ${JSON.stringify(got)}`);
const run = (args) => {
    const r = spawnSync(process.execPath, args, { input: '', encoding: 'utf8' });
    return { status: r.status, stdout: r.stdout, stderr: r.stderr };
};

// A module that imports a function no WASI gives: the header, a type of
// no arguments and no results, and an import of it as env.missing.
const needy = Uint8Array.of(
    ...[0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00],
    ...[0x01, 0x04, 0x01, 0x60, 0x00, 0x00],
    ...[0x02, 0x0f, 0x01, 0x03, ...Buffer.from('env'), 0x07, ...Buffer.from('missing'), 0x00, 0x00],
);
// What lies beside the runner as sort10.wasm, null for nothing.
const missing = [
    ['no module', null],
    ['a file that is no module', 'input 10 numbers:\n'],
    ['a module that needs more than WASI gives', needy],
];
const dir = mkdtempSync(join(tmpdir(), 'sort10-runner-'));
try {
    for (const [i, [what, module]] of missing.entries()) {
        const here = join(dir, String(i));
        const copy = join(here, 'sort10.mjs');
        mkdirSync(here);
        copyFileSync(runner, copy);
        if (module !== null) {
            writeFileSync(join(here, 'sort10.wasm'), module);
        }
        const got = run([copy]);
        const line = `sort10.mjs: cannot load ${join(here, 'sort10.wasm')}: `;
        check(
            `${what}: not status 127 and one line saying so`,
            got.status === 127 && got.stdout === '' && got.stderr.startsWith(line) && got.stderr.indexOf('\n') === got.stderr.length - 1,
            got,
        );
    }

    // A warning as the module is started, after it loaded.
    const warns = join(dir, 'warns.mjs');
    writeFileSync(
        warns,
        "const real = WebAssembly.instantiate;\nWebAssembly.instantiate = (...a) => (process.emitWarning('a later warning'), real(...a));\n",
    );
    const got = run(['--import', warns, runner]);
    check(
        'a warning as the module started: not shown, or the program did not run',
        got.status === 1 && /^\(node:\d+\) Warning: a later warning\n/.test(got.stderr) && got.stderr.endsWith('sort10: input ended after 0 of 10 numbers\n'),
        got,
    );
} finally {
    rmSync(dir, { recursive: true, force: true });
}

for (const f of failures) {
    process.stdout.write(`FAIL  ${f}\n`);
}
process.exit(failures.length === 0 ? 0 : 1);
