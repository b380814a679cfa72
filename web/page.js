// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

// The page runs sort10.wasm, held below, as a terminal would: each line
// typed is echoed, and the program is run again from scratch on all the
// lines so far. A run that wants more than was typed is stopped and waits
// for the next line; only the end of input (Ctrl-D or the button) lets the
// program see one. Once a run has sorted, the module's own reader and
// sort, a pass at a time, run again to show how.
//
// For tests alone: window.sort10.run(bytes) resolves to {stdout, stderr,
// status} of one run on them, input ended; window.sort10.feed(bytes)
// starts again with them as input, ended, not echoed. body's data-state
// is "loading", "running", "waiting", "exited" (passes drawn) or
// "failed", data-lines the lines the run shown was given. #screen holds
// spans "out", "err" and "echo"; then #status, #field, #end, #again and
// #passes.

'use strict';

// A loop, as a function called per byte would hold the prompt back.
const text = atob('@WASM@');
const wasm = new Uint8Array(text.length);
for (let i = 0; i < text.length; i++) {
    wasm[i] = text.charCodeAt(i);
}
const ready = WebAssembly.compile(wasm);

// The one WASI error we give.
const ebadf = 8;

class Exit {
    constructor(code) {
        this.code = code;
    }
}
const starved = new Error('input not ended');

// The module, instantiated afresh with input as standard input, ended after
// it or not, and the writes to fds 1 and 2 it makes, in order, as [fd, bytes].
// The shim answers the calls the program and its C library make: reads of
// fd 0, writes to fds 1 and 2, the close of fd 1 and the exit. It refuses
// the rest: the C library's fd_fdstat_get of fd 1, whose answer only sets
// how fd 1 is buffered, and its fd_seek of fd 0 as it exits, whose answer
// it ignores.
async function load(input, ended) {
    const writes = [];
    let memory = null;
    let at = 0;
    // A grown memory leaves older views detached, so a view is made per call.
    const view = () => new DataView(memory.buffer);
    const iovs = (ptr, count) => {
        const v = view();
        return Array.from(
            { length: count },
            (_, i) => new Uint8Array(memory.buffer, v.getUint32(ptr + 8 * i, true), v.getUint32(ptr + 8 * i + 4, true)),
        );
    };
    const calls = {
        fd_read(fd, ptr, count, nread) {
            if (fd !== 0) {
                return ebadf;
            }
            let n = 0;
            for (const b of iovs(ptr, count)) {
                const take = Math.min(b.length, input.length - at);
                b.set(input.subarray(at, at + take));
                at += take;
                n += take;
            }
            if (n === 0 && !ended) {
                throw starved;
            }
            view().setUint32(nread, n, true);
            return 0;
        },
        fd_write(fd, ptr, count, nwritten) {
            if (fd !== 1 && fd !== 2) {
                return ebadf;
            }
            let n = 0;
            for (const b of iovs(ptr, count)) {
                writes.push([fd, b.slice()]);
                n += b.length;
            }
            view().setUint32(nwritten, n, true);
            return 0;
        },
        fd_close: (fd) => (fd === 1 ? 0 : ebadf),
        proc_exit(code) {
            throw new Exit(code);
        },
    };
    const shim = new Proxy(calls, { get: (known, name) => known[name] ?? (() => ebadf) });
    const instance = await WebAssembly.instantiate(await ready, { wasi_snapshot_preview1: shim });
    memory = instance.exports.memory;
    return { instance, writes };
}

// One run from scratch. Resolves to the writes and the status, or null for
// the status if the run wanted input that was neither given nor ended.
async function exec(input, ended) {
    const { instance, writes } = await load(input, ended);
    try {
        instance.exports._start();
        return { writes, status: 0 };
    } catch (e) {
        if (e instanceof Exit) {
            return { writes, status: e.code };
        }
        if (e === starved) {
            return { writes, status: null };
        }
        throw e;
    }
}

function join(parts) {
    const all = new Uint8Array(parts.reduce((n, b) => n + b.length, 0));
    let at = 0;
    for (const b of parts) {
        all.set(b, at);
        at += b.length;
    }
    return all;
}

// The numbers as the program reads input, then after each pass with the
// place it filled and where the smallest came from. Only input that a run
// sorted comes here, so the reader reads ten.
async function trace(input) {
    const { instance } = await load(input, true);
    const { memory, sort10_read: read, sort10_numbers: at, sort10_pass: pass } = instance.exports;
    const numbers = () => [...new Int32Array(memory.buffer, at(), 10)];
    read();
    const rows = [{ numbers: numbers() }];
    for (let p = 0; p < 9; p++) {
        const from = pass(p);
        rows.push({ numbers: numbers(), place: p, from });
    }
    return rows;
}

async function run(input) {
    const { writes, status } = await exec(input, true);
    const of = (fd) => join(writes.filter((w) => w[0] === fd).map((w) => w[1]));
    return { stdout: of(1), stderr: of(2), status };
}

const body = document.body;
const screen = document.getElementById('screen');
const form = document.getElementById('line');
const field = document.getElementById('field');
const end = document.getElementById('end');
const again = document.getElementById('again');
const status = document.getElementById('status');
const chart = document.getElementById('passes');
const chartRows = chart.querySelector('tbody');
// Made here, as ten alike in page.html would cost the page's bytes.
const places = chart.querySelector('thead th:last-child');
for (let i = 1; i <= 10; i++) {
    const th = cell('th', '', 'Place ');
    th.append(String(i));
    places.before(th);
}
const encoder = new TextEncoder();
const decoder = new TextDecoder();

// Each session's own, set by restart, which begins every session.
let session; // a token: a run of an older session is dropped
let typed; // each an encoded line, its line end included
let ended;
let exited;
let shown; // bytes of the program's output on the screen
let queue;
let pending;
let failed;

// Only additions, so that a screen reader hears only what is new.
function append(kind, text) {
    if (text !== '') {
        const span = document.createElement('span');
        span.className = kind;
        span.textContent = text;
        screen.append(span);
    }
}

function show(writes) {
    let skip = shown;
    for (const [fd, b] of writes) {
        // The program writes ASCII alone: no character is split here. What
        // was shown before leaves nothing, which append drops.
        append(fd === 2 ? 'err' : 'out', decoder.decode(b.subarray(skip)));
        skip = Math.max(0, skip - b.length);
    }
    shown = writes.reduce((n, w) => n + w[1].length, 0);
}

function cell(kind, text, word) {
    const c = document.createElement(kind);
    c.textContent = text;
    if (word) {
        const s = document.createElement('span');
        s.className = 'sr';
        s.textContent = word;
        c.append(s);
    }
    return c;
}

// The passes, drawn once, as the run they show is over.
async function draw(input, mine) {
    const rows = await trace(input);
    if (mine !== session) {
        return;
    }
    for (const { numbers, place, from } of rows) {
        const tr = document.createElement('tr');
        const read = place === undefined;
        const moved = from !== place;
        // The last pass leaves the last place sorted too.
        const sorted = read ? 0 : place === 8 ? 10 : place + 1;
        // A th among tds heads its row, as one in thead heads its column,
        // without a scope.
        const head = cell('th', read ? 'Read' : `Pass ${place + 1}`, read ? '' : `, 1 to ${sorted} sorted`);
        tr.append(head);
        numbers.forEach((n, i) => {
            const came = i === from && moved;
            const td = cell('td', String(n), i === place ? ', placed' : came ? ', the smallest came from here' : '');
            td.classList.toggle('sorted', i < sorted);
            td.classList.toggle('edge', i === sorted - 1);
            td.classList.toggle('placed', i === place);
            td.classList.toggle('from', came);
            tr.append(td);
        });
        tr.append(cell('td', read ? '' : moved ? `from ${from + 1}` : 'in place', moved ? ', swapped' : ''));
        chartRows.append(tr);
    }
    chart.hidden = false;
}

function fail(mine, what) {
    return (e) => {
        if (mine === session) {
            failed = true;
            body.dataset.state = 'failed';
            status.textContent = `${what}: ${e.message ?? e}`;
        }
    };
}

function schedule() {
    const mine = session;
    const input = join(typed);
    const over = ended;
    const lines = typed.length;
    pending++;
    if (!failed) {
        body.dataset.state = 'running';
    }
    queue = queue
        .then(() => exec(input, over))
        .then(async ({ writes, status: code }) => {
            if (mine !== session) {
                return;
            }
            pending--;
            // Lines typed before the first exit was seen queue runs that
            // exit too; the first alone is shown.
            if (!exited) {
                show(writes);
                body.dataset.lines = String(lines);
                if (code !== null) {
                    exited = true;
                    field.readOnly = true;
                    status.textContent = `exit status ${code}`;
                    if (document.activeElement === end) {
                        again.focus();
                    }
                    end.disabled = true;
                    if (code === 0) {
                        await draw(input, mine).catch(fail(mine, 'exit status 0; the passes cannot be shown'));
                    }
                }
            }
            if (pending === 0 && !failed && mine === session) {
                body.dataset.state = exited ? 'exited' : 'waiting';
            }
        })
        .catch(fail(mine, 'sort10 cannot run here'));
}

// A line goes to the program as typed, echoed as a terminal echoes it.
function give(line) {
    append('echo', line);
    if (line !== '') {
        typed.push(encoder.encode(line));
    }
    field.value = '';
}

function finish() {
    if (ended || exited) {
        return;
    }
    // As a terminal's Ctrl-D, the partial line goes first; unlike it, once
    // is enough to end.
    give(field.value);
    ended = true;
    field.readOnly = true;
    schedule();
}

function restart() {
    session = {};
    typed = [];
    ended = false;
    exited = false;
    shown = 0;
    pending = 0;
    failed = false;
    queue = Promise.resolve();
    screen.replaceChildren();
    chartRows.replaceChildren();
    chart.hidden = true;
    status.textContent = '';
    field.readOnly = false;
    field.value = '';
    end.disabled = false;
    schedule();
    field.focus();
}

form.addEventListener('submit', (e) => {
    e.preventDefault();
    if (!ended && !exited) {
        give(`${field.value}\n`);
        schedule();
    }
});
field.addEventListener('keydown', (e) => {
    if (e.ctrlKey && !e.altKey && !e.metaKey && (e.key === 'd' || e.key === 'D')) {
        e.preventDefault();
        finish();
    }
});
end.addEventListener('click', finish);
again.addEventListener('click', restart);

function feed(input) {
    restart();
    typed = [input];
    finish();
}

window.sort10 = Object.freeze({ run, feed });
restart();
