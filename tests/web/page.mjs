// Driving the browser edition in headless Chromium: the browser, the page's
// windows as the program reports them (vres_parathyra), waits, and input by
// mouse, keys and touch at the controls' places.
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(path.join(path.resolve(process.env.VRES_NODE_MODULES || '.'), 'x.js'));
export const puppeteer = require('puppeteer-core');

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Debian's chromium, headless, drawing WebGL in software (SwiftShader).
export async function launch(options = {}) {
    const executablePath = process.env.CHROMIUM || ['/usr/bin/chromium', '/usr/bin/chromium-browser']
        .find((p) => fs.existsSync(p));
    return puppeteer.launch({
        executablePath,
        headless: true,
        args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
               '--no-first-run', '--no-default-browser-check', '--disable-extensions', '--mute-audio'],
        ...options,
    });
}

// Before the page's own scripts: every start of a Web Audio source counted,
// and every WebGL frame's time kept (the first frame drawn after an input is
// when it shows).
export async function hooks(page) {
    await page.evaluateOnNewDocument(() => {
        window.__vresHxoi = 0;
        const start = AudioBufferSourceNode.prototype.start;
        AudioBufferSourceNode.prototype.start = function (...args) {
            window.__vresHxoi += 1;
            return start.apply(this, args);
        };
        window.__vresFrames = [];
        for (const Context of [WebGLRenderingContext, WebGL2RenderingContext]) {
            for (const name of ['drawArrays', 'drawElements']) {
                const draw = Context.prototype[name];
                Context.prototype[name] = function (...args) {
                    const frames = window.__vresFrames;
                    const now = performance.now();
                    if (frames.length === 0 || now - frames[frames.length - 1] > 4)
                        frames.push(now);
                    return draw.apply(this, args);
                };
            }
        }
    });
}

export class Page {
    constructor(page, shots) {
        this.page = page;
        this.shots = shots;
        this.step = 0;
        this.errors = [];
        page.on('pageerror', (e) => this.errors.push(e.message));
        page.on('console', (m) => {
            if (m.type() === 'error' && !/Failed to load resource/.test(m.text()))
                this.errors.push(m.text());
        });
    }

    // The controls showing, as the program reports them; none before it runs.
    async controls() {
        return this.page.evaluate(() => {
            const m = window.qtLoader && qtLoader.module();
            return m && m._vres_parathyra ? JSON.parse(m.UTF8ToString(m._vres_parathyra())) : [];
        });
    }

    // Waits until `test(controls)` gives a truthy value, and returns it.
    async until(what, test, timeout = 20000) {
        const end = Date.now() + timeout;
        let last = [];
        while (Date.now() < end) {
            last = await this.controls();
            const found = test(last);
            if (found)
                return found;
            await sleep(50);
        }
        throw new Error(`not seen within ${timeout} ms: ${what}\nshowing: ${
            last.filter((c) => !c.name.startsWith('qt_')).map((c) => `${c.name || c.class} «${c.text}»`).join(', ')}`);
    }

    async control(name, timeout) {
        return this.until(name, (cs) => cs.find((c) => c.name === name), timeout);
    }

    async gone(name, timeout) {
        return this.until(`${name} gone`, (cs) => !cs.find((c) => c.name === name), timeout);
    }

    static centre(c) {
        return [Math.round(c.x + c.w / 2), Math.round(c.y + c.h / 2)];
    }

    async click(c) {
        await this.page.mouse.click(...Page.centre(c));
    }

    async tap(c) {
        await this.page.touchscreen.tap(...Page.centre(c));
    }

    async key(name) {
        await this.page.keyboard.press(name);
    }

    async shot(name) {
        this.step += 1;
        const file = path.join(this.shots, `${String(this.step).padStart(2, '0')}-${name}.png`);
        // The frame of the last change is drawn at the next animation frame.
        await this.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
        await this.page.screenshot({ path: file });
        return file;
    }

    async sounds() {
        return this.page.evaluate(() => window.__vresHxoi);
    }
}
