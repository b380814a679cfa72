// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

// The page as a user types at it: each row the keys pressed and what the
// screen must then show. The program's part of a screen is what the native
// program writes for the same bytes; the rows write only the page's own
// part: the lines echoed as typed, and the status line.
//
// sort10 writes its prompt line before it reads and all else after its last
// read, so a terminal shows the prompt, the lines as typed, then the rest;
// and until the rest, each line typed leaves it waiting for the next.

import { Backspace, CtrlAltD, CtrlD, CtrlMetaD, CtrlShiftD, Enter, Tab } from './engines.mjs';

const button = (selector) => ({ press: selector });

const ten = '3 1 2 9 8 7 6 5 4 0';

// Each session: keys, the lines they give the program (echoed as typed,
// so also its standard input) and the status line at the end.
export const typed = [
    { name: 'ten numbers on one line', keys: [ten, Enter], lines: [`${ten}\n`], status: 'exit status 0' },
    {
        name: 'numbers over several lines, waiting between them',
        keys: ['3 1 2', Enter, '9 8 7 6', Enter, '5 4 0', Enter],
        lines: ['3 1 2\n', '9 8 7 6\n', '5 4 0\n'],
        status: 'exit status 0',
    },
    {
        name: 'a slip mended with Backspace',
        keys: ['3 1 2 9 8 7 6 5 4 x', Backspace, '0', Enter],
        lines: [`${ten}\n`],
        status: 'exit status 0',
    },
    { name: 'Ctrl-D after four numbers', keys: ['1 2 3 4', Enter, CtrlD], lines: ['1 2 3 4\n'], status: 'exit status 1' },
    {
        name: 'the End input button after four numbers',
        keys: ['1 2 3 4', Enter, button('#end')],
        lines: ['1 2 3 4\n'],
        status: 'exit status 1',
    },
    { name: 'Ctrl-D at once', keys: [CtrlD], lines: [], status: 'exit status 1' },
    { name: 'a partial line, then Ctrl-D', keys: ['1 2 3', CtrlD], lines: ['1 2 3'], status: 'exit status 1' },
    { name: 'Ctrl-Shift-D ends input too', keys: ['1 2 3', CtrlShiftD], lines: ['1 2 3'], status: 'exit status 1' },
    {
        name: 'Ctrl-D with Alt or Meta does not end input',
        keys: ['1 2', CtrlAltD, CtrlMetaD, Enter, CtrlD],
        lines: ['1 2\n'],
        status: 'exit status 1',
    },
    { name: 'the letter d alone types a d', keys: ['1 2 d', Enter], lines: ['1 2 d\n'], status: 'exit status 1' },
    {
        name: 'a word typed as <i>&x shows as text',
        keys: ['1 <i>&x', Enter],
        lines: ['1 <i>&x\n'],
        status: 'exit status 1',
        also: 'no markup',
    },
    {
        name: 'out of range',
        keys: ['1 2 3 4 5 6 7 8 9 2147483648', Enter],
        lines: ['1 2 3 4 5 6 7 8 9 2147483648\n'],
        status: 'exit status 1',
    },
    {
        name: 'more than ten numbers',
        keys: ['5 4 3 2 1 10 9 8 7 6 11 12', Enter],
        lines: ['5 4 3 2 1 10 9 8 7 6 11 12\n'],
        status: 'exit status 0',
    },
    { name: 'a non-ASCII character', keys: ['1 2 é', Enter], lines: ['1 2 é\n'], status: 'exit status 1' },
    {
        name: 'values of two or more characters run together',
        keys: ['100 -7 20 3 -45 6 10 99 1 0', Enter],
        lines: ['100 -7 20 3 -45 6 10 99 1 0\n'],
        status: 'exit status 0',
    },
    {
        name: 'start again',
        keys: ['1 2 3', CtrlD],
        lines: ['1 2 3'],
        status: 'exit status 1',
        again: { keys: ['5 4', Enter, '3 2 1 0 9 8 7 6', Enter], lines: ['5 4\n', '3 2 1 0 9 8 7 6\n'], status: 'exit status 0' },
    },
    {
        name: 'start again after a sort clears its passes',
        keys: [ten, Enter],
        lines: [`${ten}\n`],
        status: 'exit status 0',
        again: { keys: ['1 2', CtrlD], lines: ['1 2'], status: 'exit status 1' },
    },
    {
        name: 'the field is labelled and the screen announced',
        keys: ['1 2', Enter, '3', Enter, CtrlD],
        lines: ['1 2\n', '3\n'],
        status: 'exit status 1',
        also: 'labelled',
    },
    ...[false, true].map((dark) => ({
        name: `${dark ? 'dark' : 'light'} theme`,
        open: { dark },
        keys: ['1 2 x', Enter],
        lines: ['1 2 x\n'],
        status: 'exit status 1',
        also: dark ? 'dark' : 'light',
    })),
    // Every engine here can be made this narrow, one way or another (see
    // engines.mjs).
    {
        name: '360 px wide, a long number',
        open: { width: 360 },
        keys: [`1 ${'9'.repeat(80)}`, Enter],
        lines: [`1 ${'9'.repeat(80)}\n`],
        status: 'exit status 1',
        also: 'narrow',
    },
];

// What the page shows, read in one go. It also tells whether every node the
// screen held at the last look is still there, in its place: a page that
// redraws the screen makes a screen reader say it all again.
function look(fresh) {
    const screen = document.getElementById('screen');
    const nodes = [...screen.childNodes];
    const kept = fresh || window.sort10kept.every((n, i) => nodes[i] === n);
    window.sort10kept = nodes;
    const of = (kind) => [...screen.getElementsByClassName(kind)].map((e) => e.textContent).join('');
    const focus = document.activeElement;
    return {
        state: document.body.dataset.state,
        screen: screen.innerText,
        out: of('out'),
        err: of('err'),
        echo: of('echo'),
        status: document.getElementById('status').textContent,
        ends: !document.getElementById('end').disabled,
        field: document.getElementById('field').value,
        focus: focus && focus !== document.body ? `${focus.tagName.toLowerCase()}#${focus.id}` : 'nothing',
        kept,
        elements: [...screen.querySelectorAll('*')].map((e) => e.tagName.toLowerCase()).filter((t) => t !== 'span'),
        passes: !document.getElementById('passes').hidden,
    };
}

// Whether the page kept the last Ctrl-D from the browser, whose key it is
// too, as for a bookmark: window.sort10prevented.
function watch() {
    window.addEventListener('keydown', (e) => {
        if (e.ctrlKey && e.key.toLowerCase() === 'd') {
            window.sort10prevented = e.defaultPrevented;
        }
    });
}

function drawn() {
    return !document.getElementById('passes').hidden;
}

function settled(lines) {
    const { state, lines: given } = document.body.dataset;
    return state === 'failed' || (['waiting', 'exited'].includes(state) && given === String(lines));
}

function over() {
    return ['exited', 'failed'].includes(document.body.dataset.state);
}

class Mismatch extends Error {}

function same(what, want, got) {
    if (want !== got) {
        throw new Mismatch(`${what}: expected ${JSON.stringify(want)}, the page showed ${JSON.stringify(got)}`);
    }
}

function holds(what, ok, shown) {
    if (!ok) {
        throw new Mismatch(`${what}; the page showed ${JSON.stringify(shown)}`);
    }
}

// Presses Tab until the element that selector names has the focus, then
// Enter, as someone without a mouse would.
export async function press(b, selector) {
    for (let i = 0; i < 12; i++) {
        if (await b.eval((s) => document.activeElement?.matches(s) ?? false, selector)) {
            await b.keys([Enter]);
            return;
        }
        await b.keys([Tab]);
    }
    throw new Mismatch(`Tab never reached ${selector}`);
}

async function loaded(b) {
    await b.wait(settled, 0);
    return b.eval(look, true);
}

// The prompt line of a run of the program, as native gave it, and what a
// terminal shows of the whole run, with echo the lines typed: the prompt,
// the lines, then the rest.
const promptOf = (native) => native.stdout.slice(0, native.stdout.indexOf('\n') + 1);
function screenOf(native, echo) {
    const prompt = promptOf(native);
    return prompt + echo + native.stdout.slice(prompt.length) + native.stderr;
}

// One session, from a page waiting for its first line to the status line.
async function session(b, s, native) {
    const prompt = promptOf(native);
    const first = await b.eval(look, false);
    same('the focus at the start', 'input#field', first.focus);
    same('the screen before any line', prompt, first.screen);
    same('End input can be pressed at the start', true, first.ends);
    same('the field at the start', '', first.field);
    await b.eval(watch);
    let lines = 0;
    for (const [i, key] of s.keys.entries()) {
        if (key === Enter) {
            await b.keys([key]);
            lines++;
            await b.wait(settled, lines);
            const now = await b.eval(look, false);
            // Before the last key the program still wants more, and shows
            // nothing but what it showed before.
            if (i + 1 < s.keys.length) {
                const echo = s.lines.slice(0, lines).join('');
                same(`the state after ${lines} line(s)`, 'waiting', now.state);
                same(`the screen after ${lines} line(s), still waiting`, prompt + echo, now.screen);
                same(`the status line while waiting`, '', now.status);
                same('the passes shown while waiting', false, now.passes);
                same('End input can be pressed while waiting', true, now.ends);
                holds('the screen was redrawn, not added to', now.kept, now.screen);
            }
        } else if (key === CtrlD || key === CtrlShiftD || key.press) {
            if (key.press) {
                await press(b, key.press);
            } else {
                await b.keys([key]);
                same('Ctrl-D kept from the browser', true, await b.eval(() => window.sort10prevented));
            }
            await b.wait(over);
        } else {
            await b.keys([key]);
        }
    }
    await b.wait(over);
    // A run that sorted shows its passes, once they are drawn; no other.
    if (s.status === 'exit status 0') {
        await b.wait(drawn);
    }
    const end = await b.eval(look, false);
    const echo = s.lines.join('');
    same('the passes shown', s.status === 'exit status 0', end.passes);
    same('the state at the end', 'exited', end.state);
    same('the screen at the end', screenOf(native, echo), end.screen);
    same("the program's standard output", native.stdout, end.out);
    same("the program's standard error, in a style of its own", native.stderr, end.err);
    same('the lines echoed', echo, end.echo);
    same('the status line', s.status, end.status);
    same('End input can be pressed once the program exited', false, end.ends);
    same('the native status, against the row', s.status, `exit status ${native.status}`);
    holds('the screen was redrawn, not added to', end.kept, end.screen);
    holds('the focus was lost', end.focus !== 'nothing', end.focus);
    return end;
}

// Extra checks, named by a row's "also".
const extra = {
    'no markup': async (b, end) => {
        same('elements made from what was typed', '', end.elements.join(' '));
    },
    labelled: async (b) => {
        const got = await b.eval(() => {
            const field = document.getElementById('field');
            // The label that names the field as its control, not field.labels:
            // WebKitGTK 2.50's live list of labels aborts the page's process
            // in a later garbage collection, once the page is left.
            const label = [...document.querySelectorAll('label')].find((l) => l.control === field);
            const screen = document.getElementById('screen');
            return {
                label: label ? label.textContent.trim() : '',
                shown: label ? label.getClientRects().length > 0 : false,
                live: screen.getAttribute('aria-live') ?? (screen.getAttribute('role') === 'log' ? 'polite' : ''),
            };
        });
        holds('the field has no visible label', got.label !== '' && got.shown, got);
        holds('the screen is not announced as it changes', ['polite', 'assertive'].includes(got.live), got);
    },
    narrow: async (b) => {
        const got = await b.eval(() => {
            for (const d of document.querySelectorAll('details')) {
                d.open = true;
            }
            const page = document.documentElement;
            const screen = document.getElementById('screen');
            return {
                width: page.clientWidth,
                page: page.scrollWidth,
                screen: [screen.scrollWidth, screen.clientWidth],
            };
        });
        holds('the window is not about 360 px wide', got.width <= 360 && got.width >= 340, got);
        holds('the page scrolls sideways', got.page <= got.width && got.screen[0] <= got.screen[1], got);
    },
    light: (b) => theme(b, false),
    dark: (b) => theme(b, true),
};

// Colours as the page computes them: the ground's brightness, and each
// kind of text's contrast with the screen behind it (WCAG's formula).
function colours() {
    const rgb = (c) => c.match(/[\d.]+/g).slice(0, 3).map(Number);
    const luminance = (c) => {
        const [r, g, b] = rgb(c).map((v) => {
            const s = v / 255;
            return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
        });
        return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const contrast = (a, b) => {
        const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p);
        return Math.round(((x + 0.05) / (y + 0.05)) * 10) / 10;
    };
    const style = (e) => getComputedStyle(e);
    const screen = document.getElementById('screen');
    const behind = style(screen).backgroundColor;
    const first = (kind) => style(screen.getElementsByClassName(kind)[0]).color;
    const field = document.getElementById('field');
    return {
        ground: Math.round(luminance(style(document.body).backgroundColor) * 100) / 100,
        out: contrast(first('out'), behind),
        err: contrast(first('err'), behind),
        echo: contrast(first('echo'), behind),
        field: contrast(style(field).color, style(field).backgroundColor),
        apart: first('err') !== first('out'),
    };
}

async function theme(b, dark) {
    const got = await b.eval(colours);
    holds(`the ground is not ${dark ? 'dark' : 'light'}`, dark ? got.ground < 0.1 : got.ground > 0.8, got);
    holds('some text is hard to read', Math.min(got.out, got.err, got.echo, got.field) >= 4.5, got);
    holds('standard error looks like standard output', got.apart, got);
}

export async function typedRow(b, url, row, native) {
    await b.open(url, row.open ?? {});
    await loaded(b);
    const end = await session(b, row, native(row.lines));
    if (row.again) {
        await press(b, '#again');
        await b.wait(() => ['waiting', 'failed'].includes(document.body.dataset.state));
        await b.eval(look, true);
        const fresh = await b.eval(look, false);
        same('the status line after starting again', '', fresh.status);
        same('the passes shown after starting again', false, fresh.passes);
        await session(b, row.again, native(row.again.lines));
    }
    if (row.also) {
        await extra[row.also](b, end);
    }
}

// Holds the module's instantiations, which start each run and each drawing
// of the passes, numbered from 1 as they come: each numbered in held waits
// until go(k) lets the k-th go, which resolves once what it started is
// over. The document's data-calls counts them, for a test to wait on.
function hold(held) {
    const real = WebAssembly.instantiate;
    const waiting = new Map();
    let calls = 0;
    WebAssembly.instantiate = (...args) => {
        calls++;
        document.documentElement.dataset.calls = String(calls);
        if (!held.includes(calls)) {
            return real(...args);
        }
        return new Promise((resolve) => {
            waiting.set(calls, () => {
                const made = real(...args);
                resolve(made);
                // What waits on it goes on in microtasks, all done before a
                // timer's turn.
                return made.then(() => new Promise((done) => setTimeout(done, 0)));
            });
        });
    };
    window.go = (k) => waiting.get(k)();
}

// Whether the n-th instantiation has begun, for b.wait.
const begun = (n) => document.documentElement.dataset.calls === String(n);

// Sessions in which something happens while a run or a drawing of the
// passes is under way, held so that it is: each a name and its steps.
export const races = [
    {
        name: 'keys after input ended, while its run is under way, do nothing',
        async steps(b, url, native) {
            await b.open(url);
            await loaded(b);
            await b.keys(['1 2 3']);
            await b.eval(hold, [1]);
            await b.eval(watch);
            await b.keys([CtrlD]);
            await b.wait(begun, 1);
            await b.eval(() => (window.sort10prevented = false));
            await b.keys(['4', CtrlD, Enter]);
            const now = await b.eval(look, true);
            same('the lines echoed', '1 2 3', now.echo);
            same('the field after input ended', '', now.field);
            same('Ctrl-D after input ended kept from the browser', true, await b.eval(() => window.sort10prevented));
            same('the runs started', '1', await b.eval(() => document.documentElement.dataset.calls));
            await b.eval(() => window.go(1));
            await b.wait(over);
            const end = await b.eval(look, false);
            same('the screen at the end', screenOf(native(['1 2 3']), '1 2 3'), end.screen);
            same('the status line', 'exit status 1', end.status);
            same('the field at the end', '', end.field);
            same('the runs started at the end', '1', await b.eval(() => document.documentElement.dataset.calls));
        },
    },
    {
        name: 'keys after the program exited do nothing',
        async steps(b, url) {
            await b.open(url);
            await loaded(b);
            await b.keys([ten, Enter]);
            await b.wait(() => document.body.dataset.state === 'exited');
            const before = await b.eval(look, true);
            // Any run they started would stay under way.
            await b.eval(hold, [1]);
            await b.eval(watch);
            await b.keys(['5', CtrlD, Enter]);
            const after = await b.eval(look, false);
            same('the state', 'exited', after.state);
            same('the screen', before.screen, after.screen);
            same('the field', '', after.field);
            same('Ctrl-D after the exit kept from the browser', true, await b.eval(() => window.sort10prevented));
            same('the runs started', undefined, await b.eval(() => document.documentElement.dataset.calls));
        },
    },
    {
        name: 'a line entered while the run of the one before is under way',
        async steps(b, url, native) {
            await b.open(url);
            await loaded(b);
            // Both runs held, so that the second line is entered first.
            await b.eval(hold, [1, 2]);
            await b.keys(['1 2', Enter, '3', Enter]);
            await b.wait(begun, 1);
            await b.eval(() => window.go(1));
            await b.wait(begun, 2);
            const mid = await b.eval(look, true);
            same('the screen while the second line is run', `${promptOf(native([]))}1 2\n3\n`, mid.screen);
            same('the state while the second line is run', 'running', mid.state);
            await b.eval(() => window.go(2));
            await b.wait(settled, 2);
            const now = await b.eval(look, false);
            same('the state after both runs', 'waiting', now.state);
            same('the screen after both runs', `${promptOf(native([]))}1 2\n3\n`, now.screen);
        },
    },
    {
        name: 'start again while a run is under way',
        async steps(b, url, native) {
            await b.open(url);
            await loaded(b);
            // The run of the first line is held past the start again; the
            // second is not entered.
            await b.eval(hold, [1]);
            await b.keys(['1 2', Enter]);
            await b.wait(begun, 1);
            await b.keys(['3 4']);
            await press(b, '#again');
            await b.wait(() => ['waiting', 'failed'].includes(document.body.dataset.state));
            // The old run ends in the new session, which it must leave alone.
            await b.eval(() => window.go(1));
            await b.eval(look, true);
            const sorts = typed.find((t) => t.name === 'ten numbers on one line');
            await session(b, sorts, native(sorts.lines));
        },
    },
    {
        name: 'start again while the passes are drawn',
        async steps(b, url, native) {
            await b.open(url);
            await loaded(b);
            // The drawings of the first session's passes and the second's.
            await b.eval(hold, [2, 5]);
            await b.keys([ten, Enter]);
            await b.wait(begun, 2);
            await press(b, '#again');
            await b.wait(() => ['waiting', 'failed'].includes(document.body.dataset.state));
            await b.keys([ten, Enter]);
            await b.wait(begun, 5);
            // The first session's drawing ends before the second's.
            await b.eval(() => window.go(2));
            const mid = await b.eval(look, true);
            same('the state while the passes are drawn', 'running', mid.state);
            same('the passes shown before they are drawn', false, mid.passes);
            await b.eval(() => window.go(5));
            await b.wait(over);
            const end = await b.eval(look, false);
            same('the state at the end', 'exited', end.state);
            same('the passes shown', true, end.passes);
            same('the screen at the end', screenOf(native([`${ten}\n`]), `${ten}\n`), end.screen);
        },
    },
];

// The license and the notices, read from the page as a user would open
// them. want holds each text, or null where none was given to compare.
export async function readables(b, url, want) {
    await b.open(url);
    await loaded(b);
    for (const [id, text] of Object.entries(want)) {
        await press(b, `#${id} > summary`);
        await b.wait((i) => document.getElementById(i).open, id);
        const got = await b.eval((i) => {
            const pre = document.querySelector(`#${i} pre`);
            return { text: pre.textContent, shown: pre.getClientRects().length > 0 };
        }, id);
        holds(`the ${id} are not shown`, got.shown && got.text.trim() !== '', got);
        if (text !== null) {
            same(`the ${id}`, text.endsWith('\n') || text === '' ? text : `${text}\n`, got.text);
        }
    }
}

// Copies of the page that load two scripts from tags of their own, after
// the page's: probe.js beside it, and one in a data: URL. Each adds its
// name to the document's data-probed. A listener put before the policy,
// which does not cover it, adds each refusal to data-refused.
function probed() {
    const d = document.documentElement.dataset;
    const words = (s) => (s ?? '').split(' ').filter((w) => w !== '');
    // WebKit sometimes reports the same refusal twice.
    const refused = new Set((d.refused ?? '').split('\n').filter((l) => l !== ''));
    return { ran: words(d.probed).sort(), refused: [...refused] };
}

// Until each probe has either run or been refused.
function probes() {
    const d = document.documentElement.dataset;
    const count = (s, by) => (s ?? '').split(by).filter((w) => w !== '').length;
    return count(d.probed, ' ') + count(d.refused, '\n') >= 2;
}

// Both scripts must load without the page's policy, or a refusal would
// prove nothing, and be refused with it. Firefox lets a file: page load
// file: scripts whatever its policy says, so there only the data: one is
// refused. Nothing else may be refused: the page's own style and script
// pass by their hashes.
export async function policy(b, url, bare) {
    await b.open(bare);
    await b.wait(probes);
    const without = await b.eval(probed);
    holds('without its policy, the page could not load the scripts', without.ran.join(' ') === 'data file', without);
    await b.open(url);
    await loaded(b);
    await b.wait(probes);
    const within = await b.eval(probed);
    const loads = b.filesPassPolicy ? 'file' : '';
    const refusals = b.filesPassPolicy ? ['data'] : ['data', 'file'];
    holds(
        'the policy let a script load, or refused something else too',
        within.ran.join(' ') === loads &&
            within.refused.length === refusals.length &&
            refusals.every((kind) => within.refused.some((l) => new RegExp(`^script-src(-elem)? ${kind}`).test(l))),
        within,
    );
}

// The rows of the pipe table, run through the page's own shim, each input
// ended after its bytes.
export async function pipes(b, url, rows) {
    await b.open(url);
    await loaded(b);
    const results = [];
    for (const row of rows) {
        const got = await b.eval(async (hex) => {
            const bytes = Uint8Array.from(hex.match(/../g) ?? [], (h) => parseInt(h, 16));
            const r = await window.sort10.run(bytes);
            const toHex = (a) => [...a].map((x) => x.toString(16).padStart(2, '0')).join('');
            return { stdout: toHex(r.stdout), stderr: toHex(r.stderr), status: r.status };
        }, row.stdin);
        const wrong = ['stdout', 'stderr', 'status'].filter((k) => got[k] !== row[k]);
        results.push({
            name: `pipe: ${row.name}`,
            error: wrong.length === 0 ? null : wrong.map((k) => `${k}: expected ${show(row[k])}, the page gave ${show(got[k])}`).join('; '),
        });
    }
    return results;
}

// Hex as text where it is printable, so that a failure reads.
function show(v) {
    if (typeof v !== 'string') {
        return String(v);
    }
    return JSON.stringify(Buffer.from(v, 'hex').toString('latin1'));
}

export { Mismatch };
