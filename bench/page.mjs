// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

// How soon the page shows its prompt, beside how soon an empty page shows
// its one word, both opened from files in one headless Chromium:
//   node page.mjs --browser CHROMIUM --page PAGE.html
// Each load is timed from the start of its navigation to the first
// animation frame whose text holds the word, by a script that the browser's
// tools put in before the page's own, which the page's policy does not
// cover. After a load of each to warm up, seven of each alternate; the
// medians, and their ratio, are printed as a table.

import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';
import puppeteer from 'puppeteer-core';

const { browser: executablePath, page: file } = parseArgs({
    options: { browser: { type: 'string' }, page: { type: 'string' } },
}).values;
if (!executablePath || !file) {
    process.stderr.write('usage: node page.mjs --browser CHROMIUM --page PAGE.html\n');
    process.exit(2);
}

const dir = mkdtempSync(join(tmpdir(), 'sort10-bench-'));
const empty = join(dir, 'empty.html');
writeFileSync(empty, '<!DOCTYPE html>\n<html lang="en">\n<title>empty</title>\n<p>ready</p>\n</html>\n');
const pages = [
    { name: 'an empty page, its one word', url: pathToFileURL(empty).href, word: 'ready', times: [] },
    { name: "sort10's page, its prompt", url: pathToFileURL(file).href, word: 'input 10 numbers:', times: [] },
];

const browser = await puppeteer.launch({
    executablePath,
    headless: true,
    userDataDir: join(dir, 'profile'),
    args: ['--headless=new', '--no-sandbox', '--disable-background-networking', '--disable-component-update',
           '--disable-sync', '--no-first-run'],
});
try {
    const tab = await browser.newPage();
    async function load(p) {
        const watch = await tab.evaluateOnNewDocument((word) => {
            const look = () => {
                if (document.body?.innerText.includes(word)) {
                    window.sort10shown = performance.now();
                } else {
                    requestAnimationFrame(look);
                }
            };
            requestAnimationFrame(look);
        }, p.word);
        await tab.goto(p.url);
        const shown = await tab.waitForFunction(() => window.sort10shown, { polling: 'raf' });
        await tab.removeScriptToEvaluateOnNewDocument(watch.identifier);
        return shown.jsonValue();
    }
    for (const p of pages) {
        await load(p);
    }
    for (let i = 0; i < 7; i++) {
        for (const p of pages) {
            p.times.push(await load(p));
        }
    }
} finally {
    await browser.close();
    rmSync(dir, { recursive: true, force: true });
}

const median = (t) => [...t].sort((a, b) => a - b)[Math.floor(t.length / 2)];
const floor = median(pages[0].times);
process.stdout.write('| page | shown after (ms) | /empty |\n| --- | --- | --- |\n');
for (const p of pages) {
    process.stdout.write(`| ${p.name} | ${median(p.times).toFixed(1)} | ${(median(p.times) / floor).toFixed(2)} |\n`);
}
process.stdout.write('median of seven loads each, alternating, after one each to warm up, in headless Chromium\n');
