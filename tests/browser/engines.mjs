// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

// One driver per engine, each behind the same small surface:
//   open(url, {dark, width})  a fresh page, light or dark, with a window
//                             that many CSS pixels wide (or the default);
//   keys(list)                pressed at whatever element has the focus;
//                             a string is typed, an object is a named key,
//                             with the keys that its held names held down;
//   eval(fn, ...args)         fn run in the page, its (awaited) result;
//   wait(fn, ...args)         until fn(...args) holds in the page, checked
//                             whenever the document changes;
//   script(source)            (Chromium and Firefox) a script's source run
//                             in the page as the browser's tools run one,
//                             which the page's policy does not cover;
//   roles(selector, names)    the role the browser gives each element that
//                             selector matches, for assistive technology:
//                             one of names, or '' for another;
//   close()
// Chromium and Firefox go through puppeteer-core (Firefox over WebDriver
// BiDi), WebKit through WebKitWebDriver over plain HTTP.

import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

export const Enter = { key: 'Enter' };
export const Backspace = { key: 'Backspace' };
export const Tab = { key: 'Tab' };
// A key with others held, as Ctrl with Shift for Ctrl-Shift-D.
export const CtrlD = { key: 'd', held: ['Control'] };
export const CtrlShiftD = { key: 'D', held: ['Control', 'Shift'] };
export const CtrlAltD = { key: 'd', held: ['Control', 'Alt'] };
export const CtrlMetaD = { key: 'd', held: ['Control', 'Meta'] };

// Long enough for a slow machine, short enough that a page that never
// reaches a state fails its row instead of hanging the run.
const patience = 10000;

class Puppet {
    constructor(browser, firefox, profile) {
        this.browser = browser;
        this.firefox = firefox;
        this.profile = profile;
        this.page = null;
        // Firefox does not hold a file: page's scripts from file: to its
        // policy (rows.mjs, policy).
        this.filesPassPolicy = firefox;
    }

    static async start(firefox, executablePath) {
        const profile = mkdtempSync(join(tmpdir(), 'sort10-profile-'));
        const options = firefox
            ? {
                  browser: 'firefox',
                  executablePath,
                  // Lets us reach the preferences, for the theme (below).
                  args: ['--remote-allow-system-access'],
              }
            : {
                  executablePath,
                  // Root has no sandbox; the network is closed, so nothing
                  // may try to reach it.
                  args: [
                      '--headless=new',
                      '--no-sandbox',
                      '--disable-background-networking',
                      '--disable-component-update',
                      '--disable-sync',
                      '--no-first-run',
                  ],
              };
        try {
            const browser = await puppeteer.launch({ ...options, headless: true, userDataDir: profile });
            return new Puppet(browser, firefox, profile);
        } catch (e) {
            rmSync(profile, { recursive: true, force: true });
            throw e;
        }
    }

    // One tab for all rows: a new one costs more than the rows themselves.
    async open(url, { dark = false, width = 800 } = {}) {
        if (this.page === null) {
            this.page = await this.browser.newPage();
            this.page.setDefaultTimeout(patience);
            this.width = null;
            this.dark = null;
        }
        if (width !== this.width) {
            await this.page.setViewport({ width, height: 800 });
            this.width = width;
        }
        if (dark !== this.dark) {
            if (this.firefox) {
                await this.firefoxTheme(dark);
            } else {
                await this.page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: dark ? 'dark' : 'light' }]);
            }
            this.dark = dark;
        }
        await this.page.goto(url);
        if (this.firefox) {
            // The preference reaches the page's process a little later.
            await this.page.waitForFunction(
                (want) => matchMedia('(prefers-color-scheme: dark)').matches === want,
                { polling: 'raf' },
                dark,
            );
        }
    }

    // BiDi cannot emulate the colour scheme, so Firefox's own preference is
    // set, in the browser's chrome, which --remote-allow-system-access opens.
    async firefoxTheme(dark) {
        const conn = this.browser.connection;
        const tree = await conn.send('browsingContext.getTree', { 'moz:scope': 'chrome' });
        const context = tree.result.contexts[0].context;
        const pref = 'layout.css.prefers-color-scheme.content-override';
        const answer = await conn.send('script.evaluate', {
            expression: `Services.prefs.setIntPref('${pref}', ${dark ? 0 : 1})`,
            target: { context },
            awaitPromise: false,
        });
        if (answer.result.type !== 'success') {
            throw new Error(`cannot set the theme: ${JSON.stringify(answer.result)}`);
        }
    }

    async keys(list) {
        const k = this.page.keyboard;
        for (const key of list) {
            if (typeof key === 'string') {
                await k.type(key);
            } else if (key.held) {
                for (const h of key.held) {
                    await k.down(h);
                }
                await k.press(key.key);
                for (const h of [...key.held].reverse()) {
                    await k.up(h);
                }
            } else {
                await k.press(key.key);
            }
        }
    }

    eval(fn, ...args) {
        return this.page.evaluate(fn, ...args);
    }

    async wait(fn, ...args) {
        await this.page.waitForFunction(fn, { polling: 'mutation', timeout: patience }, ...args);
    }

    script(source) {
        return this.page.evaluate(source);
    }

    // No script in the page can ask an element's role, so the elements of
    // each role are found by it, as puppeteer's ARIA queries find them.
    async roles(selector, names) {
        const found = new Array((await this.page.$$(selector)).length).fill('');
        for (const name of names) {
            const those = await this.page.$$(`::-p-aria([role="${name}"])`);
            const at = await this.page.evaluate((s, ...e) => e.map((x) => [...document.querySelectorAll(s)].indexOf(x)), selector, ...those);
            for (const i of at.filter((i) => i >= 0)) {
                found[i] = name;
            }
        }
        return found;
    }

    async close() {
        try {
            await this.browser.close();
        } finally {
            rmSync(this.profile, { recursive: true, force: true });
        }
    }
}

// W3C WebDriver's key values.
const webdriverKeys = {
    Enter: '\uE007',
    Backspace: '\uE003',
    Tab: '\uE004',
    Control: '\uE009',
    Shift: '\uE008',
    Alt: '\uE00A',
    Meta: '\uE03D',
};

function freePort() {
    return new Promise((resolve, reject) => {
        const server = createServer();
        server.on('error', reject);
        server.listen(0, '127.0.0.1', () => {
            const { port } = server.address();
            server.close(() => resolve(port));
        });
    });
}

// WebKitGTK can neither switch MiniBrowser's theme nor make its window
// narrower than its toolbar (447 px here) once it runs. So a dark page gets
// a MiniBrowser started with --dark-mode, and a narrow one a driver whose
// GDK_DPI_SCALE zooms pages until the narrowest window holds just the width
// asked for; rows that need neither share the first browser.
class Webkit {
    constructor(driver, minibrowser) {
        this.program = driver;
        this.minibrowser = minibrowser;
        this.drivers = new Map(); // GDK_DPI_SCALE to {child, base}
        this.session = null; // {driver, scale, dark, id}
        this.narrowest = null;
        this.filesPassPolicy = false;
    }

    static async start(driver, minibrowser) {
        const w = new Webkit(driver, minibrowser);
        await w.use(1, false);
        return w;
    }

    async driver(scale) {
        if (!this.drivers.has(scale)) {
            const port = await freePort();
            const env = { ...process.env };
            if (scale !== 1) {
                env.GDK_DPI_SCALE = String(scale);
            }
            // MiniBrowser needs a display; xvfb-run gives it one. A group of
            // its own, so that the driver, Xvfb and MiniBrowser end together.
            const child = spawn('xvfb-run', ['-a', this.program, `--port=${port}`], {
                env,
                detached: true,
                stdio: ['ignore', 'ignore', 'pipe'],
            });
            // Its chatter is kept, to tell why it would not start.
            const driver = { child, base: `http://127.0.0.1:${port}`, exited: false, said: '' };
            child.stderr.on('data', (d) => {
                driver.said = (driver.said + d).slice(-2000);
            });
            child.on('exit', () => {
                driver.exited = true;
            });
            this.drivers.set(scale, driver);
            const deadline = Date.now() + patience;
            for (;;) {
                try {
                    await this.call(driver, 'GET', '/status');
                    break;
                } catch (e) {
                    if (driver.exited || Date.now() > deadline) {
                        throw new Error(`WebKitWebDriver did not start: ${e.message}\n${driver.said}`);
                    }
                    // Not yet listening: nothing to wait on but the port.
                    await new Promise((r) => setTimeout(r, 50));
                }
            }
        }
        return this.drivers.get(scale);
    }

    async call(driver, method, path, body) {
        let r;
        try {
            r = await fetch(driver.base + path, {
                method,
                headers: { 'content-type': 'application/json' },
                body: body === undefined ? undefined : JSON.stringify(body),
            });
        } catch (e) {
            // Say why: the driver may have gone, and what it said then.
            const gone = driver.exited ? 'WebKitWebDriver has ended' : 'WebKitWebDriver still runs';
            throw new Error(`WebDriver ${method} ${path}: ${e.message} (${e.cause?.code ?? e.cause ?? ''}); ${gone}\n${driver.said}`);
        }
        const answer = await r.json();
        if (!r.ok) {
            // What the driver and its browser said, as "WebProcess CRASHED",
            // tells a page that failed from a browser that did.
            throw new Error(`WebDriver ${method} ${path}: ${answer.value?.error}: ${answer.value?.message}\n${driver.said}`);
        }
        return answer.value;
    }

    send(method, path, body) {
        const s = this.session;
        return this.call(s.driver, method, `/session/${s.id}${path}`, body);
    }

    async use(scale, dark) {
        const s = this.session;
        if (s && s.scale === scale && s.dark === dark) {
            return;
        }
        if (s) {
            await this.call(s.driver, 'DELETE', `/session/${s.id}`);
            this.session = null;
        }
        const driver = await this.driver(scale);
        const args = ['--automation'];
        if (dark) {
            args.push('--dark-mode');
        }
        const answer = await this.call(driver, 'POST', '/session', {
            capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: this.minibrowser, args } } },
        });
        this.session = { driver, scale, dark, id: answer.sessionId };
        await this.send('POST', '/timeouts', { script: patience });
    }

    async open(url, { dark = false, width = null } = {}) {
        let scale = 1;
        if (width !== null) {
            if (this.narrowest === null) {
                await this.use(1, false);
                this.narrowest = (await this.send('POST', '/window/rect', { width: 1, height: 800 })).width;
            }
            scale = Math.max(1, this.narrowest / width);
        }
        await this.use(scale, dark);
        await this.send('POST', '/window/rect', { width: width === null ? 1024 : Math.ceil(width * scale), height: 800 });
        await this.send('POST', '/url', { url });
    }

    async keys(list) {
        const actions = [];
        const press = (value) => actions.push({ type: 'keyDown', value }, { type: 'keyUp', value });
        for (const key of list) {
            if (typeof key === 'string') {
                [...key].forEach(press);
            } else if (key.held) {
                const held = key.held.map((h) => webdriverKeys[h]);
                held.forEach((value) => actions.push({ type: 'keyDown', value }));
                press(key.key);
                held.reverse().forEach((value) => actions.push({ type: 'keyUp', value }));
            } else {
                press(webdriverKeys[key.key]);
            }
        }
        await this.send('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
    }

    // The answer comes back as one JSON string, made in the page: the
    // driver's own conversion of a value is one thing less to go wrong.
    async eval(fn, ...args) {
        const script = `const done = arguments[arguments.length - 1];
            Promise.resolve().then(() => (${fn}).apply(null, [...arguments].slice(0, -1)))
                .then((value) => done(JSON.stringify({ value })), (e) => done(JSON.stringify({ error: String(e) })));`;
        let answer;
        try {
            answer = JSON.parse(await this.send('POST', '/execute/async', { script, args }));
        } catch (e) {
            throw new Error(`${fn.name || 'a function'} in the page: ${e.message}`);
        }
        if ('error' in answer) {
            throw new Error(`${fn.name || 'a function'} in the page: ${answer.error}`);
        }
        return answer.value;
    }

    async wait(fn, ...args) {
        const script = `const done = arguments[arguments.length - 1];
            const test = (${fn});
            const args = [...arguments].slice(0, -1);
            const check = () => {
                if (test(...args)) {
                    watch.disconnect();
                    done(true);
                }
            };
            const watch = new MutationObserver(check);
            watch.observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
            check();`;
        await this.send('POST', '/execute/async', { script, args });
    }

    async roles(selector, names) {
        const found = [];
        for (const e of await this.send('POST', '/elements', { using: 'css selector', value: selector })) {
            const role = await this.send('GET', `/element/${Object.values(e)[0]}/computedrole`);
            found.push(names.includes(role) ? role : '');
        }
        return found;
    }

    async close() {
        try {
            if (this.session) {
                await this.call(this.session.driver, 'DELETE', `/session/${this.session.id}`);
            }
        } finally {
            for (const { child, exited } of this.drivers.values()) {
                if (!exited) {
                    process.kill(-child.pid, 'SIGTERM');
                }
            }
        }
    }
}

// Each given the browser's program (for WebKit, its WebDriver) and, for
// WebKit, its MiniBrowser.
export const engines = {
    chromium: (browser) => Puppet.start(false, browser),
    firefox: (browser) => Puppet.start(true, browser),
    webkit: (browser, minibrowser) => Webkit.start(browser, minibrowser),
};
