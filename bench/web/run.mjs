// Start-up figures of the browser edition in headless Chromium, beside the
// floor: a bare Qt for WebAssembly window in the same page, linked the same
// way. Each visit is a first one (a fresh browser profile, nothing cached)
// from a local server that sends the .gz copies, as a school's server
// would. Measured from navigation: the first frame drawn (the start window
// painted; the bare window), the first question shown after the pupil's
// inputs given as fast as the test gives them (ΕΝΑΡΞΗ, a class, OK, Enter at
// the limit prompt, Enter to deal), and the deal's own time from its key to
// its frame; the bytes the server sent.
//   node run.mjs DIST BARE [RUNS] [--start-only]
import path from 'node:path';
import fs from 'node:fs';
import os from 'node:os';
import { serve } from '../../tests/web/server.mjs';
import { launch, hooks, Page } from '../../tests/web/page.mjs';

const args = process.argv.slice(2);
const startOnly = args.includes('--start-only');
const [dist, bare, runsArg] = args.filter((a) => !a.startsWith('--'));
const runs = Number(runsArg || 7);
if (!dist || !bare) {
    console.error('usage: node run.mjs DIST BARE [RUNS] [--start-only]');
    process.exit(2);
}

// Each visit in a browser of its own, on a new profile: a first visit, as
// with a browser's own disk cache (a private window's memory cache keeps no
// file of the size of the .wasm, and the service worker would fetch it again).
async function visit(server, question) {
    server.reset();
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vres-web-bench-'));
    const browser = await launch({ userDataDir: profile });
    try {
        return await measure(browser, server, question);
    } finally {
        await browser.close();
        fs.rmSync(profile, { recursive: true, force: true });
    }
}

async function measure(browser, server, question) {
    const tab = await browser.newPage();
    await tab.setViewport({ width: 1024, height: 768 });
    await hooks(tab);
    const p = new Page(tab, '/nonexistent');
    await tab.goto(server.url, { waitUntil: 'load' });
    const frames = () => tab.evaluate(() => window.__vresFrames.slice());
    let f = [];
    for (const end = Date.now() + 60000; Date.now() < end && f.length === 0;) {
        f = await frames();
        if (f.length === 0)
            await new Promise((r) => setTimeout(r, 10));
    }
    if (f.length === 0)
        throw new Error(`${server.url}: nothing drawn within 60 s`);
    const result = { painted: f[0] };
    if (question) {
        const fast = async (what, test) => {
            for (const end = Date.now() + 20000; Date.now() < end;) {
                const found = test(await p.controls());
                if (found)
                    return found;
            }
            throw new Error(`not seen: ${what}`);
        };
        await p.click(await fast('ΕΝΑΡΞΗ', (cs) => cs.find((c) => c.name === 'cmdBegin')));
        const list = await fast('the classes', (cs) => cs.find((c) => c.name === 'File1' && c.rows.length));
        await p.click(list.rows[0]);
        await p.click(await fast('OK', (cs) => cs.find((c) => c.name === 'cmdOk')));
        await fast('the limit prompt', (cs) => cs.find((c) => c.class === 'QLineEdit' && c.focus));
        await p.key('Enter');
        await fast('ΕΠΟΜΕΝΟ', (cs) => cs.find((c) => c.name === 'cmdLista' && c.focus));
        const dealt = await tab.evaluate(() => performance.now());
        await p.key('Enter');
        await fast('the nine words', (cs) => cs.find((c) => c.name === 'Lejh_8' && c.text));
        await tab.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
        const shown = (await frames()).find((t) => t >= dealt);
        result.question = shown;
        result.deal = shown - dealt;
    }
    // The service worker's own fetches of the files just loaded (answered 304).
    await new Promise((r) => setTimeout(r, 500));
    result.bytes = server.stats.bytes;
    return result;
}

const median = (xs) => {
    const s = [...xs].sort((a, b) => a - b);
    return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const range = (xs, digits = 0) => `${Math.min(...xs).toFixed(digits)}–${Math.max(...xs).toFixed(digits)}`;

const appServer = await serve(dist, { encodings: ['gzip'] });
const bareServer = await serve(bare, { encodings: ['gzip'] });
const app = [];
const floor = [];
try {
    await visit(appServer, false); // the first start of Chromium's files from the disk
    for (let i = 0; i < runs; ++i) {
        // Alternating which goes first.
        if (i % 2) {
            app.push(await visit(appServer, !startOnly));
            floor.push(await visit(bareServer, false));
        } else {
            floor.push(await visit(bareServer, false));
            app.push(await visit(appServer, !startOnly));
        }
    }
} finally {
    await appServer.close();
    await bareServer.close();
}

const size = (dir, name) => {
    const file = path.join(dir, name);
    return fs.existsSync(file) ? fs.statSync(file).size : 0;
};
const mb = (b) => (b / 1e6).toFixed(2);
const ratios = app.map((a, i) => a.painted / floor[i].painted);
console.log(`runs: ${runs}, first visits, gzip, viewport 1024x768, Chromium headless with SwiftShader`);
console.log(`start window painted: median ${median(app.map((r) => r.painted)).toFixed(0)} ms (${range(app.map((r) => r.painted))})`);
console.log(`bare window painted:  median ${median(floor.map((r) => r.painted)).toFixed(0)} ms (${range(floor.map((r) => r.painted))})`);
console.log(`start / bare: ${(median(app.map((r) => r.painted)) / median(floor.map((r) => r.painted))).toFixed(2)} (pairs ${range(ratios, 2)})`);
if (!startOnly) {
    console.log(`first question shown: median ${median(app.map((r) => r.question)).toFixed(0)} ms (${range(app.map((r) => r.question))})`);
    console.log(`deal key to its frame: median ${median(app.map((r) => r.deal)).toFixed(0)} ms (${range(app.map((r) => r.deal))})`);
}
console.log(`transferred: drill ${mb(median(app.map((r) => r.bytes)))} MB, bare ${mb(median(floor.map((r) => r.bytes)))} MB`);
for (const [label, dir, name] of [['drill', dist, 'vres-to-lathos'], ['bare', bare, 'vres-web-bare']]) {
    console.log(`${label}: .wasm ${mb(size(dir, `${name}.wasm`))} MB (gzip ${mb(size(dir, `${name}.wasm.gz`))}, br ${
        mb(size(dir, `${name}.wasm.br`))}), .js ${mb(size(dir, `${name}.js`))} MB, .data ${mb(size(dir, `${name}.data`))} MB (gzip ${
        mb(size(dir, `${name}.data.gz`))})`);
}
