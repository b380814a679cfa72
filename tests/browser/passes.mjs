// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

// The passes the page shows once a run has sorted, a case each: its input,
// the numbers as read, then after each pass the numbers and the place its
// smallest came from (1 to 10), written out by hand. Pass k fills place k;
// its smallest came from place k when it was in place already. Then the
// table once for lines sent together, and at a phone's width.

const passes = [
    {
        name: 'numbers already sorted, every pass in place',
        input: '0 1 2 3 4 5 6 7 8 9\n',
        read: '0 1 2 3 4 5 6 7 8 9',
        after: [1, 2, 3, 4, 5, 6, 7, 8, 9].map((k) => ['0 1 2 3 4 5 6 7 8 9', k]),
    },
    {
        name: 'numbers in reverse',
        input: '9 8 7 6 5 4 3 2 1 0\n',
        read: '9 8 7 6 5 4 3 2 1 0',
        after: [
            ['0 8 7 6 5 4 3 2 1 9', 10],
            ['0 1 7 6 5 4 3 2 8 9', 9],
            ['0 1 2 6 5 4 3 7 8 9', 8],
            ['0 1 2 3 5 4 6 7 8 9', 7],
            ['0 1 2 3 4 5 6 7 8 9', 6],
            ['0 1 2 3 4 5 6 7 8 9', 6],
            ['0 1 2 3 4 5 6 7 8 9', 7],
            ['0 1 2 3 4 5 6 7 8 9', 8],
            ['0 1 2 3 4 5 6 7 8 9', 9],
        ],
    },
    {
        name: 'all equal',
        input: '5 5 5 5 5 5 5 5 5 5\n',
        read: '5 5 5 5 5 5 5 5 5 5',
        after: [1, 2, 3, 4, 5, 6, 7, 8, 9].map((k) => ['5 5 5 5 5 5 5 5 5 5', k]),
    },
    {
        name: 'duplicates: the first of equal smallest is taken',
        input: '3 1 2 1 3 2 1 0 0 2\n',
        read: '3 1 2 1 3 2 1 0 0 2',
        after: [
            ['0 1 2 1 3 2 1 3 0 2', 8],
            ['0 0 2 1 3 2 1 3 1 2', 9],
            ['0 0 1 2 3 2 1 3 1 2', 4],
            ['0 0 1 1 3 2 2 3 1 2', 7],
            ['0 0 1 1 1 2 2 3 3 2', 9],
            ['0 0 1 1 1 2 2 3 3 2', 6],
            ['0 0 1 1 1 2 2 3 3 2', 7],
            ['0 0 1 1 1 2 2 2 3 3', 10],
            ['0 0 1 1 1 2 2 2 3 3', 9],
        ],
    },
    {
        name: 'the ends of the 32-bit range',
        input: '2147483647 -2147483648 0 -1 1 2147483647 -2147483648 7 -7 42\n',
        read: '2147483647 -2147483648 0 -1 1 2147483647 -2147483648 7 -7 42',
        after: [
            ['-2147483648 2147483647 0 -1 1 2147483647 -2147483648 7 -7 42', 2],
            ['-2147483648 -2147483648 0 -1 1 2147483647 2147483647 7 -7 42', 7],
            ['-2147483648 -2147483648 -7 -1 1 2147483647 2147483647 7 0 42', 9],
            ['-2147483648 -2147483648 -7 -1 1 2147483647 2147483647 7 0 42', 4],
            ['-2147483648 -2147483648 -7 -1 0 2147483647 2147483647 7 1 42', 9],
            ['-2147483648 -2147483648 -7 -1 0 1 2147483647 7 2147483647 42', 9],
            ['-2147483648 -2147483648 -7 -1 0 1 7 2147483647 2147483647 42', 8],
            ['-2147483648 -2147483648 -7 -1 0 1 7 42 2147483647 2147483647', 10],
            ['-2147483648 -2147483648 -7 -1 0 1 7 42 2147483647 2147483647', 9],
        ],
    },
    {
        name: 'the last number ended by the end of input, not a line end',
        input: '1 0 3 2 5 4 7 6 9 8',
        read: '1 0 3 2 5 4 7 6 9 8',
        after: [
            ['0 1 3 2 5 4 7 6 9 8', 2],
            ['0 1 3 2 5 4 7 6 9 8', 2],
            ['0 1 2 3 5 4 7 6 9 8', 4],
            ['0 1 2 3 5 4 7 6 9 8', 4],
            ['0 1 2 3 4 5 7 6 9 8', 6],
            ['0 1 2 3 4 5 7 6 9 8', 6],
            ['0 1 2 3 4 5 6 7 9 8', 8],
            ['0 1 2 3 4 5 6 7 9 8', 8],
            ['0 1 2 3 4 5 6 7 8 9', 10],
        ],
    },
    {
        name: 'signs, leading zeros and CRLF, shown as their values',
        input: '+007\r\n-0003\r\n+0\r\n-0\r\n0010\r\n+2\r\n-000001\r\n9\r\n+00000000004\r\n-5\r\n',
        read: '7 -3 0 0 10 2 -1 9 4 -5',
        after: [
            ['-5 -3 0 0 10 2 -1 9 4 7', 10],
            ['-5 -3 0 0 10 2 -1 9 4 7', 2],
            ['-5 -3 -1 0 10 2 0 9 4 7', 7],
            ['-5 -3 -1 0 10 2 0 9 4 7', 4],
            ['-5 -3 -1 0 0 2 10 9 4 7', 7],
            ['-5 -3 -1 0 0 2 10 9 4 7', 6],
            ['-5 -3 -1 0 0 2 4 9 10 7', 9],
            ['-5 -3 -1 0 0 2 4 7 10 9', 10],
            ['-5 -3 -1 0 0 2 4 7 9 10', 10],
        ],
    },
];

// The table as the page shows it, a row each: its header's words, then
// each cell's number and marks as sorted (s), placed (p), came from (f)
// and the line after the sorted part (|), and the last cell's words, with
// those a screen reader is given.
function table() {
    const section = document.getElementById('passes');
    const rows = [...section.querySelectorAll('tbody tr')].map((tr) => {
        const [head, ...cells] = tr.children;
        const last = cells.pop();
        const marks = cells.map((c) => {
            const [s, p, f, e] = ['sorted', 'placed', 'from', 'edge'].map((k) => c.classList.contains(k));
            const number = c.firstChild?.textContent ?? '';
            return `${number}${s ? 's' : ''}${p ? 'p' : ''}${f ? 'f' : ''}${e ? '|' : ''}:${c.textContent.slice(number.length)}`;
        });
        return { head: head.textContent, cells: marks, last: last.textContent };
    });
    const columns = [...section.querySelectorAll('thead th')].map((th) => th.textContent);
    return { shown: !section.hidden && section.getClientRects().length > 0, columns, rows };
}

const columns = ['Pass', ...[1, 2, 3, 4, 5, 6, 7, 8, 9, 10].map((k) => `Place ${k}`), 'Its smallest'];

// What the page must show for a case.
function expected(c) {
    const rows = [{ head: 'Read', cells: c.read.split(' ').map((n) => `${n}:`), last: '' }];
    c.after.forEach(([numbers, from], i) => {
        const k = i + 1;
        // After the ninth pass the tenth place is sorted too.
        const sorted = k === 9 ? 10 : k;
        const cells = numbers.split(' ').map((n, j) => {
            const place = j + 1;
            const marks = `${place <= sorted ? 's' : ''}${place === k ? 'p' : ''}${place === from && from !== k ? 'f' : ''}${place === sorted ? '|' : ''}`;
            const words = place === k ? ', placed' : place === from && from !== k ? ', the smallest came from here' : '';
            return `${n}${marks}:${words}`;
        });
        const last = from === k ? 'in place' : `from ${from}, swapped`;
        rows.push({ head: `Pass ${k}, 1 to ${sorted} sorted`, cells, last });
    });
    return rows;
}

// A fresh page, waiting for its first line.
async function opened(b, url, options) {
    await b.open(url, options);
    await b.wait(() => document.body.dataset.state === 'waiting');
}

// The page fed input, ended, until it has done with it: it sorted and drew
// the passes, or waits, or failed.
async function fed(b, input) {
    await b.eval((i) => window.sort10.feed(new TextEncoder().encode(i)), input);
    await b.wait(() => ['exited', 'waiting', 'failed'].includes(document.body.dataset.state));
}

// Ten numbers, then one more, sent at once: the second line queues a run
// before the first is over.
const together = ['3 1 2 9 8 7 6 5 4 0', '1'];
function submit(lines) {
    const field = document.getElementById('field');
    const form = document.getElementById('line');
    for (const line of lines) {
        field.value = line;
        form.requestSubmit();
    }
}

export async function passTable(b, url) {
    await opened(b, url);
    const results = [];
    for (const c of passes) {
        await fed(b, c.input);
        const got = await b.eval(table);
        const want = expected(c);
        let error = null;
        if (!got.shown) {
            error = 'no passes shown';
        } else if (JSON.stringify(got.columns) !== JSON.stringify(columns)) {
            error = `columns: expected ${JSON.stringify(columns)}, the page showed ${JSON.stringify(got.columns)}`;
        } else if (JSON.stringify(got.rows) !== JSON.stringify(want)) {
            const i = want.findIndex((w, j) => JSON.stringify(w) !== JSON.stringify(got.rows[j]));
            error = `row ${i}: expected ${JSON.stringify(want[i])}, the page showed ${JSON.stringify(got.rows[i] ?? null)}`;
        }
        results.push({ name: `passes: ${c.name}`, error });
    }
    return results;
}

// Two lines sent before the first run is over: the second run exits too,
// but the page shows the first alone, its passes once.
export async function queued(b, url) {
    await opened(b, url);
    await b.eval(submit, together);
    const want = await b.eval(async (line) => {
        const r = await window.sort10.run(new TextEncoder().encode(`${line}\n`));
        return new TextDecoder().decode(r.stdout);
    }, together[0]);
    // Exited once every run is over and its passes, if any, drawn.
    await b.wait(() => ['exited', 'failed'].includes(document.body.dataset.state));
    const got = await b.eval(() => {
        const screen = document.getElementById('screen');
        return {
            rows: document.querySelectorAll('#passes tbody tr').length,
            out: [...screen.getElementsByClassName('out')].map((e) => e.textContent).join(''),
            lines: document.body.dataset.lines,
            state: document.body.dataset.state,
        };
    });
    if (got.rows !== 10 || got.out !== want || got.lines !== '1' || got.state !== 'exited') {
        throw new Error(`expected 10 rows, the first run's output, 1 line, exited; the page showed ${JSON.stringify(got)}`);
    }
}

// The widest numbers at a phone's width: the table scrolls in its own box,
// not the page, and once scrolled the passes' names stay in view. The
// marks show as the page's text says, whatever the engine, and the words
// for a screen reader take no room.
export async function layout(b, url) {
    await opened(b, url, { width: 360 });
    await fed(b, passes.find((c) => c.name === 'the ends of the 32-bit range').input);
    const got = await b.eval(() => {
        const page = document.documentElement;
        const box = document.querySelector('#passes .scroll');
        box.scrollLeft = box.scrollWidth;
        const left = (e) => Math.round(e.getBoundingClientRect().left - box.getBoundingClientRect().left);
        const style = (selector, property) => getComputedStyle(document.querySelector(`#passes ${selector}`))[property];
        // What the cells hold besides their text: the words for a screen reader.
        const words = [...document.querySelectorAll('#passes :is(th, td) > *')];
        return {
            page: page.scrollWidth <= page.clientWidth,
            box: box.scrollWidth > box.clientWidth && box.getBoundingClientRect().right <= page.clientWidth,
            stuck: ['tbody th', 'thead th'].map((s) => left(document.querySelector(`#passes ${s}`))),
            placed: style('.placed', 'outlineStyle'),
            from: style('.from', 'outlineStyle'),
            edge: parseFloat(style('.edge', 'borderRightWidth')) > parseFloat(style('td:not(.edge)', 'borderRightWidth')),
            sorted: style('.sorted', 'backgroundColor') !== style('td:not(.sorted)', 'backgroundColor'),
            hidden: words.length > 0 && words.every((w) => w.getBoundingClientRect().width <= 1),
        };
    });
    const want = { page: true, box: true, stuck: [0, 0], placed: 'solid', from: 'dashed', edge: true, sorted: true, hidden: true };
    if (JSON.stringify(got) !== JSON.stringify(want)) {
        throw new Error(`expected ${JSON.stringify(want)}, the page showed ${JSON.stringify(got)}`);
    }
}

// The table as assistive technology reads it: a header for each place, and
// one for each row, the pass's, so that each number is heard with both.
export async function heads(b, url) {
    await opened(b, url);
    await fed(b, passes[0].input);
    const got = await b.roles('#passes th', ['columnheader', 'rowheader']);
    const want = [...Array(12).fill('columnheader'), ...Array(10).fill('rowheader')];
    if (JSON.stringify(got) !== JSON.stringify(want)) {
        throw new Error(`expected ${JSON.stringify(want)}, the page had ${JSON.stringify(got)}`);
    }
}

// A drawing that fails, as when the module cannot be instantiated again,
// says so with the exit status kept, and so stays, whatever later lines do,
// until Start again begins afresh.
export async function broken(b, url) {
    await opened(b, url);
    await b.eval(() => {
        const real = WebAssembly.instantiate;
        let calls = 0;
        // The first call runs the program; the second would draw its passes.
        WebAssembly.instantiate = (...args) => (++calls === 2 ? Promise.reject(new Error('refused')) : real(...args));
    });
    await b.eval(submit, together);
    await b.wait(() => document.body.dataset.state === 'failed');
    // The later line's run, queued behind the drawing, is over too.
    await b.eval(() => window.sort10.run(new Uint8Array()));
    const got = await b.eval(() => ({
        state: document.body.dataset.state,
        status: document.getElementById('status').textContent,
        shown: !document.getElementById('passes').hidden,
    }));
    const want = { state: 'failed', status: 'exit status 0; the passes cannot be shown: refused', shown: false };
    if (JSON.stringify(got) !== JSON.stringify(want)) {
        throw new Error(`expected ${JSON.stringify(want)}, the page showed ${JSON.stringify(got)}`);
    }
    // Start again, then ten numbers: each makes the page run at once, and
    // each is over once it no longer does.
    const after = [];
    for (const [step, ...args] of [[() => document.getElementById('again').click()], [submit, together.slice(0, 1)]]) {
        await b.eval(step, ...args);
        await b.wait(() => document.body.dataset.state !== 'running');
        after.push(await b.eval(() => [document.body.dataset.state, !document.getElementById('passes').hidden]));
    }
    if (JSON.stringify(after) !== JSON.stringify([['waiting', false], ['exited', true]])) {
        throw new Error(`started again, then sorting, expected waiting, then exited with the passes; the page showed ${JSON.stringify(after)}`);
    }
}
