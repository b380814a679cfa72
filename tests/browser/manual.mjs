// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

// The manual as a page, as one without man reads it:
//   node manual.mjs --browser CHROMIUM --manual sort10.1.html
// It holds each section of the man page, named here, and no reference to
// anything outside it; opened in headless Chromium, it shows those
// sections as headings in that order, loads nothing, follows the system's
// light or dark theme, and reads at a phone's width without scrolling
// sideways. Prints a verdict for each check and exits 0 only when all
// passed.

import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';
import { engines } from './engines.mjs';

const sections = ['NAME', 'SYNOPSIS', 'DESCRIPTION', 'EXIT STATUS', 'DIAGNOSTICS', 'EXAMPLES', 'SEE ALSO'];

const { values: opts } = parseArgs({ options: { browser: { type: 'string' }, manual: { type: 'string' } } });
if (opts.browser === undefined || opts.manual === undefined) {
    process.stderr.write('usage: node manual.mjs --browser CHROMIUM --manual sort10.1.html\n');
    process.exit(2);
}
const html = readFileSync(opts.manual, 'utf8');
const url = pathToFileURL(resolve(opts.manual)).href;

let failed = 0;
function verdict(name, error) {
    if (error) {
        failed++;
        process.stdout.write(`FAIL  ${name}\n      ${error}\n`);
    } else {
        process.stdout.write(`ok    ${name}\n`);
    }
}

// mandoc may break a heading's words over lines.
const spaced = (name) => new RegExp(`>${name.replace(/ /g, '\\s+')}</`);
for (const name of sections) {
    verdict(`the section ${name} is there`, spaced(name).test(html) ? null : `no heading ${name} in ${opts.manual}`);
}
// Whatever could fetch: an element that loads, a style's url() or @import,
// an address with a scheme in src, href or srcset.
const outside = html.match(/<(?:link|script|img|iframe|object|embed|source|video|audio)\b[^>]*>|url\(|@import|(?:src|href|srcset)\s*=\s*["']?[a-z][a-z0-9+.-]*:/gi);
verdict('nothing loaded from elsewhere', outside ? `it refers to: ${outside.join(', ')}` : null);

// What the page shows, read in Chromium: its headings, what it loaded,
// its widths and the brightness of its text, which the theme sets as it
// sets the ground, the page giving neither.
function shown() {
    const rgb = getComputedStyle(document.body).color.match(/[\d.]+/g).map(Number);
    const [r, g, b] = rgb.slice(0, 3).map((v) => {
        const s = v / 255;
        return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    });
    return {
        headings: [...document.querySelectorAll('h1')].map((h) => h.textContent.trim().replace(/\s+/g, ' ')),
        loaded: performance.getEntriesByType('resource').map((e) => e.name),
        width: document.documentElement.clientWidth,
        page: document.documentElement.scrollWidth,
        text: 0.2126 * r + 0.7152 * g + 0.0722 * b,
    };
}

let b = null;
try {
    b = await engines.chromium(opts.browser);
    for (const [dark, width] of [[false, 800], [true, 360]]) {
        const how = `${dark ? 'dark' : 'light'}, ${width} px wide`;
        await b.open(url, { dark, width });
        const got = await b.eval(shown);
        const headings = got.headings.join(', ');
        verdict(`${how}: the sections as headings, in order`, headings === sections.join(', ') ? null : headings);
        verdict(`${how}: nothing loaded`, got.loaded.length ? got.loaded.join(', ') : null);
        verdict(`${how}: no sideways scrolling`, got.page <= got.width ? null : `${got.page} px of ${got.width}`);
        const text = dark ? got.text > 0.8 : got.text < 0.1;
        verdict(`${how}: the text follows the theme`, text ? null : `brightness ${got.text.toFixed(2)}`);
    }
} catch (e) {
    verdict('Chromium itself', e.stack ?? String(e));
} finally {
    if (b !== null) {
        await b.close();
    }
}
process.stdout.write(`${failed === 0 ? 'all passed' : `${failed} failed`}\n`);
process.exit(failed === 0 ? 0 : 1);
