// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

// The page in a real browser, headless, as a user types at it:
//   node run.mjs --engine chromium|firefox|webkit --browser BROWSER
//       [--minibrowser MINIBROWSER] --page PAGE.html --native PROGRAM
//       --rows ROWS.json [--notices FILE] [--license FILE]
// BROWSER is the engine's program: chromium, firefox-esr, or for WebKit
// WebKitWebDriver, with MINIBROWSER the browser it drives.
// PROGRAM is sort10 built for this machine: it gives the program's part of
// every screen. ROWS.json is the pipe table, a JSON array of
// {"name", "stdin", "stdout", "stderr", "status"}, bytes in lowercase hex;
// each row is run through the page's shim. NOTICES and LICENSE, if given,
// are the texts the page must show. Prints a verdict a row and exits 0 only
// when all passed. WebKit needs a display: this starts its driver under
// xvfb-run.

import { spawnSync } from 'node:child_process';
import { accessSync, constants, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';
import { engines } from './engines.mjs';
import { createRequire } from 'node:module';
import { broken, heads, layout, passTable, queued } from './passes.mjs';
import { pipes, policy, races, readables, typed, typedRow } from './rows.mjs';

function usage(why) {
    process.stderr.write(`run.mjs: ${why}\n`);
    process.stderr.write(
        'usage: node run.mjs --engine chromium|firefox|webkit --browser BROWSER [--minibrowser MINIBROWSER] --page PAGE.html --native PROGRAM --rows ROWS.json [--notices FILE] [--license FILE]\n',
    );
    process.exit(2);
}

let opts;
try {
    opts = parseArgs({
        options: {
            engine: { type: 'string' },
            browser: { type: 'string' },
            minibrowser: { type: 'string' },
            page: { type: 'string' },
            native: { type: 'string' },
            rows: { type: 'string' },
            notices: { type: 'string' },
            license: { type: 'string' },
        },
    }).values;
} catch (e) {
    usage(e.message);
}
for (const name of ['engine', 'browser', 'page', 'native', 'rows']) {
    if (opts[name] === undefined) {
        usage(`--${name} is missing`);
    }
}
if (!Object.hasOwn(engines, opts.engine)) {
    usage(`no engine ${opts.engine}`);
}
if (opts.engine === 'webkit' && opts.minibrowser === undefined) {
    usage('--minibrowser is missing');
}

function read(file, encoding) {
    try {
        return readFileSync(file, encoding);
    } catch (e) {
        return usage(`cannot read ${file}: ${e.message}`);
    }
}

const hex = /^(?:[0-9a-f]{2})*$/;
let rows;
try {
    rows = JSON.parse(read(opts.rows, 'utf8'));
} catch (e) {
    usage(`${opts.rows} is not JSON: ${e.message}`);
}
if (
    !Array.isArray(rows) ||
    !rows.every(
        (r) =>
            typeof r.name === 'string' &&
            ['stdin', 'stdout', 'stderr'].every((k) => typeof r[k] === 'string' && hex.test(r[k])) &&
            Number.isInteger(r.status),
    )
) {
    usage(`${opts.rows} is not an array of {name, stdin, stdout, stderr, status} with lowercase hex bytes`);
}
const text = (file) => (file === undefined ? null : read(file, 'utf8'));
const want = { license: text(opts.license), notices: text(opts.notices) };
try {
    accessSync(opts.native, constants.X_OK);
} catch (e) {
    usage(`cannot run ${opts.native}: ${e.message}`);
}

// The native program on the bytes the typed lines make.
const program = resolve(opts.native);
function native(lines) {
    const r = spawnSync(program, [], { input: Buffer.from(lines.join(''), 'utf8') });
    if (r.error) {
        throw new Error(`cannot run ${program}: ${r.error.message}`);
    }
    return { stdout: r.stdout.toString('utf8'), stderr: r.stderr.toString('utf8'), status: r.status };
}

// The page is copied into a folder of its own, beside a script it must
// refuse to load (see policy in rows.mjs): once as it is, once with tags
// for probe scripts, and once with those tags but without its policy.
const dir = mkdtempSync(join(tmpdir(), 'sort10-page-'));
const raw = read(opts.page);
const html = raw.toString('utf8');
const mark = (name) => `document.documentElement.dataset.probed = (document.documentElement.dataset.probed ?? "") + " ${name}";`;
const listen =
    '<script>document.addEventListener("securitypolicyviolation", (e) => {' +
    ' document.documentElement.dataset.refused = (document.documentElement.dataset.refused ?? "") +' +
    ' `${e.effectiveDirective} ${e.blockedURI}\\n`; });</script>';
const tags = `<script src="probe.js"></script>\n<script src="data:text/javascript,${encodeURIComponent(mark('data'))}"></script>\n`;
const probing = html.replace(/<head>/i, (head) => `${head}\n${listen}`).replace(/<\/body>/i, (end) => tags + end);
const files = {
    'page.html': raw,
    'policy.html': probing,
    'bare.html': probing.replace(/<meta\s+http-equiv="Content-Security-Policy"[^>]*>/i, ''),
    'probe.js': `${mark('file')}\n`,
};
for (const [name, content] of Object.entries(files)) {
    writeFileSync(join(dir, name), content);
}
const at = (name) => pathToFileURL(join(dir, name)).href;
const url = at('page.html');

// axe-core's checks, its default rules all, on the page once a run has
// sorted and shows its passes: none may find anything.
const axe = read(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
async function audit(browser, page, dark, program) {
    const sorted = typed.find((t) => t.name === 'ten numbers on one line');
    await typedRow(browser, page, { ...sorted, open: { dark } }, program);
    await browser.script(axe);
    const found = await browser.eval(async () => {
        const r = await window.axe.run(document);
        return r.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
    });
    if (found.length > 0) {
        throw new Error(`axe-core found ${found.join('; ')}`);
    }
}

const started = performance.now();
let passed = 0;
let failed = 0;
function verdict(name, error) {
    if (error === null) {
        passed++;
        process.stdout.write(`ok    ${name}\n`);
    } else {
        failed++;
        process.stdout.write(`FAIL  ${name}\n      ${error.replace(/\n/g, '\n      ')}\n`);
    }
}
async function row(name, body) {
    try {
        await body();
        verdict(name, null);
    } catch (e) {
        verdict(name, e.message);
    }
}

let b = null;
try {
    b = await engines[opts.engine](opts.browser, opts.minibrowser);
    process.stdout.write(`${opts.engine}: started in ${((performance.now() - started) / 1000).toFixed(1)} s\n`);
    await row('the license and the notices, opened from the keyboard', () => readables(b, url, want));
    await row('the policy refuses a script beside the page', () => policy(b, at('policy.html'), at('bare.html')));
    try {
        for (const r of await pipes(b, url, rows)) {
            verdict(r.name, r.error);
        }
    } catch (e) {
        verdict('the pipe table', e.message);
    }
    try {
        for (const r of await passTable(b, url)) {
            verdict(r.name, r.error);
        }
    } catch (e) {
        verdict('the table of passes', e.message);
    }
    await row('passes: two lines sent at once, one table', () => queued(b, url));
    await row('passes: 360 px wide, the widest numbers, and the marks', () => layout(b, url));
    await row('passes: the headers of each row and column', () => heads(b, url));
    await row('passes: a drawing that fails says so', () => broken(b, url));
    if (opts.engine === 'chromium') {
        for (const dark of [false, true]) {
            await row(`axe-core, after a sort, ${dark ? 'dark' : 'light'}`, () => audit(b, url, dark, native));
        }
    }
    for (const r of races) {
        await row(r.name, () => r.steps(b, url, native));
    }
    // Last, as some rows cost WebKit a browser of their own.
    for (const r of typed) {
        await row(r.name, () => typedRow(b, url, r, native));
    }
} catch (e) {
    verdict(`${opts.engine} itself`, e.stack ?? String(e));
} finally {
    if (b !== null) {
        await b.close().catch((e) => verdict(`closing ${opts.engine}`, e.message));
    }
    rmSync(dir, { recursive: true, force: true });
}
const seconds = ((performance.now() - started) / 1000).toFixed(1);
process.stdout.write(`${opts.engine}: ${passed + failed} rows in ${seconds} s, browser start included\n`);
process.stdout.write(`${passed} passed, ${failed} failed\n`);
process.exit(failed === 0 ? 0 : 1);
