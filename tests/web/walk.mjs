// The browser edition walked as pupils do it, in headless Chromium: by mouse,
// keys and touch, from the start window through a wrong and a right answer
// (checked against the lesson's rows) to ΤΕΛΟΣ; lesson files opened from the
// "device"; the page again without a network. A screenshot of each step goes
// to the shots folder.
//   node walk.mjs DIST LESSONS SHOTS
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serve } from './server.mjs';
import { launch, hooks, Page, sleep } from './page.mjs';

const [dist, lessonsDir, shots] = process.argv.slice(2);
if (!dist || !lessonsDir || !shots) {
    console.error('usage: node walk.mjs DIST LESSONS SHOTS');
    process.exit(2);
}
fs.mkdirSync(shots, { recursive: true });

// A class file's rows as the drill reads them: the title, the count, then
// fields (correct spelling, misspelling, rule) separated by commas, a field
// going on across a line end.
function lesson(file) {
    const bytes = fs.readFileSync(file);
    const text = bytes[0] === 0xef && bytes[1] === 0xbb ? bytes.toString('utf8').slice(1)
        : new TextDecoder('windows-1253').decode(bytes);
    const lines = text.split(/\r\n|\r|\n/);
    const fields = lines.slice(2).join('').split(',');
    const rows = [];
    for (let i = 0; i + 2 < fields.length; i += 3)
        rows.push({ swsto: fields[i].normalize('NFC'), lathos: fields[i + 1].normalize('NFC'), kanonas: +fields[i + 2] });
    return { title: lines[0], rows };
}

// The nine words of the question, and which of them (0-8) is the misspelled
// one: the word that is a row's misspelling and no row's correct spelling.
async function question(p, rows, what) {
    const words = await p.until(`the nine words (${what})`, (cs) => {
        const w = [];
        for (let i = 0; i < 9; ++i) {
            const c = cs.find((x) => x.name === `Lejh_${i}`);
            if (!c || !c.text)
                return null;
            w.push(c.text.normalize('NFC'));
        }
        return w;
    });
    const correct = new Set(rows.map((r) => r.swsto));
    const wrong = words.map((w, i) => [w, i]).filter(([w]) => !correct.has(w) && rows.some((r) => r.lathos === w));
    assert.equal(wrong.length, 1, `one misspelled word among ${words.join(', ')}`);
    for (const w of words)
        assert.ok(rows.some((r) => r.swsto === w || r.lathos === w), `«${w}» is a word of the lesson's rows`);
    const row = rows.find((r) => r.lathos === words[wrong[0][1]]);
    return { words, lathos: wrong[0][1], row };
}

const focused = (name) => (cs) => cs.find((c) => c.name === name && c.focus);
const text = (cs, name) => (cs.find((c) => c.name === name) || {}).text;
const limitField = (cs) => cs.find((c) => c.class === 'QLineEdit' && c.focus);
const dialogButton = (cs, label) => cs.find((c) => c.class === 'QPushButton' && c.name === '' && c.text === label);

const server = await serve(dist);
const browser = await launch();
const failures = [];
const device = fs.mkdtempSync(path.join(os.tmpdir(), 'vres-web-device-'));
try {
    const tab = await browser.newPage();
    await tab.setViewport({ width: 1024, height: 768, hasTouch: true });
    await hooks(tab);
    const p = new Page(tab, shots);
    const klassh = lesson(path.join(lessonsDir, 'Τάξη Α.txt'));

    // -- Start window: filling the page, its one drive the page's lessons.
    await tab.goto(server.url, { waitUntil: 'load' });
    await p.control('cmdBegin', 60000);
    // ΕΝΑΡΞΗ's size is taken once the window fills the page: on a busy machine the first look may
    // come while the window is still at its first size, before the page's size reached it.
    let cs = await p.until('the start window filling the page', (c) => {
        const f = c.find((x) => x.name === 'Form1');
        return f && f.x === 0 && f.y === 0 && f.w === 1024 && f.h === 768 && c.find((x) => x.name === 'cmdBegin') && c;
    });
    const begin = cs.find((c) => c.name === 'cmdBegin');
    await p.shot('start');
    // The windows follow the browser window's size (a phone turned, a board's browser resized).
    await tab.setViewport({ width: 800, height: 600, hasTouch: true });
    await p.until('the start window at the new size, ΕΝΑΡΞΗ smaller with it', (c) => {
        const f = c.find((x) => x.name === 'Form1');
        const b = c.find((x) => x.name === 'cmdBegin');
        return f && f.w === 800 && f.h === 600 && b && b.w < begin.w;
    });
    await p.shot('start-small');
    await tab.setViewport({ width: 1024, height: 768, hasTouch: true });
    await p.until('the start window back at its size', (c) => {
        const f = c.find((x) => x.name === 'Form1');
        return f && f.w === 1024 && f.h === 768;
    });

    await p.click(await p.control('cmdBegin'));
    const drive = await p.control('Drive1');
    assert.deepEqual(drive.entries, ['Μαθήματα'], 'the drive list holds the page\'s lesson folder only');
    const file1 = await p.control('File1');
    assert.deepEqual(file1.rows.map((r) => r.text),
        ['Τάξη Α.txt', 'Τάξη Β.txt', 'Τάξη Γ.txt', 'Τάξη Δ.txt', 'Τάξη Ε.txt', 'Τάξη ΣΤ.txt']);
    assert.ok((await p.controls()).find((c) => c.name === 'cmdSyskeyh'), 'the device button in the browser');
    await p.until('the class list with the focus', focused('File1'));
    await p.shot('chooser');
    // Tab moves the focus among the windows' controls, and stays in the page's canvas.
    await p.key('Tab');
    const next = await p.until('the focus moved on by Tab', (c) => c.find((x) => x.focus && x.name !== 'File1'));
    assert.ok(['cmdOk', 'cmdSyskeyh', 'Drive1', 'Dir1'].includes(next.name), `Tab went to ${next.name}`);
    assert.equal(await tab.evaluate(() => document.activeElement.id), 'qtcanvas');

    // -- A class by mouse, OK by touch; the limit word on the page's text
    // input, typed as an on-screen keyboard types (text inserted, no keys).
    await p.click(file1.rows[0]);
    await p.tap(await p.control('cmdOk'));
    let field = await p.until('the limit prompt', limitField);
    await p.shot('limit-prompt');
    // The prompt dragged by its title bar: the page's text input follows the field.
    const dialog = (await p.controls()).find((c) => c.class === 'QInputDialog');
    await tab.mouse.move(dialog.x + 100, dialog.y - 10);
    await tab.mouse.down();
    await tab.mouse.move(dialog.x + 20, dialog.y + 70, { steps: 5 });
    await tab.mouse.up();
    field = await p.until('the limit field moved with its prompt', (c) => {
        const f = limitField(c);
        return f && (f.x !== field.x || f.y !== field.y) && f;
    });
    const inputRect = () => tab.evaluate(() => {
        const r = document.getElementById('vres-pedio').getBoundingClientRect();
        return [r.x, r.y, r.width, r.height];
    });
    let input = await inputRect();
    for (let i = 0; i < 40 && input.join() !== [field.x, field.y, field.w, field.h].join(); ++i) {
        await sleep(50);
        input = await inputRect();
    }
    assert.deepEqual(input, [field.x, field.y, field.w, field.h], 'the page\'s text input over the moved field');
    await p.tap(field);
    assert.equal(await tab.evaluate(() => document.activeElement && document.activeElement.id), 'vres-pedio',
        'a tap on the limit field gives the focus to a text input of the page');
    const orio = klassh.rows[29].swsto;
    await tab.keyboard.sendCharacter(orio + 'χ');
    await p.key('Backspace');
    field = await p.until('the limit word in the field', (c) => {
        const f = limitField(c);
        return f && f.text === orio && f;
    });
    await p.shot('limit-typed');
    await p.tap(dialogButton(await p.controls(), 'OK'));

    // -- The drill: Enter deals (keys), a wrong answer by mouse.
    await p.control('cmdLista');
    assert.equal(await tab.evaluate(() => document.activeElement && document.activeElement.id), 'qtcanvas',
        'the keys go to the windows again after the prompt');
    cs = await p.controls();
    assert.equal(text(cs, 'lblTitlos'), klassh.title);
    await p.until('ΕΠΟΜΕΝΟ with the focus', focused('cmdLista'));
    await p.shot('drill');
    await p.key('Enter');
    let q = await question(p, klassh.rows.slice(0, 30), 'first, limited to the 30 rows up to the limit word');
    await p.shot('question');
    const soundsBefore = await p.sounds();
    const wrongChoice = (q.lathos + 1) % 9;
    await p.click(await p.control(`Command${wrongChoice + 1}`));
    await p.until('one mistake counted', (c) => text(c, 'lblMetrhthsLauos') === '1');
    cs = await p.controls();
    assert.equal(text(cs, 'lblMetrhthsSostes'), '0');
    assert.equal(text(cs, `lblLauosLejh_${q.lathos}`).normalize('NFC'), q.row.swsto,
        'the correct spelling shown beside the misspelled word');
    if (q.row.kanonas > 0)
        assert.ok(cs.find((c) => c.name === 'fraKanonas'), 'the rule panel after a mistake on a word with a rule');
    await sleep(300);
    assert.equal(await p.sounds(), soundsBefore + 1, 'the mistake sound played once through Web Audio');
    await p.shot('wrong-answer');

    // -- ΕΠΟΜΕΝΟ by touch, the right answer by its digit key.
    await p.tap(await p.control('cmdLista'));
    q = await question(p, klassh.rows.slice(0, 30), 'second');
    await p.key(String(q.lathos + 1));
    await p.until('one right answer counted', (c) => text(c, 'lblMetrhthsSostes') === '1');
    await sleep(300);
    assert.equal(await p.sounds(), soundsBefore + 1, 'no sound for a right answer');
    cs = await p.controls();
    assert.equal(text(cs, 'lblMetrhthsLauos'), '1');
    assert.equal(text(cs, 'lblBaumos'), '5');
    await p.shot('right-answer');

    // -- Αρχική Σελίδα by mouse: the chooser as it was left; Enter opens the
    // class again, Enter takes every word.
    await p.click(await p.control('cmdArxikh'));
    await p.until('OK with the focus at home', focused('cmdOk'));
    await p.shot('back-home');
    await p.key('Enter');
    await p.until('the limit prompt again', limitField);
    await p.key('Enter');
    await p.until('ΕΠΟΜΕΝΟ with the focus', focused('cmdLista'));
    cs = await p.controls();
    assert.equal(text(cs, 'lblMetrhthsSostes'), '0', 'the counts start again');
    await p.key('Enter');
    q = await question(p, klassh.rows, 'whole class');
    const right = await p.control(`Command${q.lathos + 1}`);
    await p.tap(right);
    await p.until('a right answer by touch', (c) => text(c, 'lblMetrhthsSostes') === '1');

    // -- ΤΕΛΟΣ: the start window again, the score in a line.
    await p.click(await p.control('cmdEnd'));
    const telos = await p.control('lblTelos');
    assert.equal(telos.text, 'Η άσκηση τελείωσε: 1 σωστές, 0 λάθος, βαθμός 10.');
    assert.ok(!(await p.controls()).find((c) => c.name === 'cmdLista'), 'the drill window gone');
    await p.shot('end');

    // -- Files from the "device": a class of its own (UTF-8) and its rules,
    // through the browser's file chooser; the chooser shows their folder.
    const own = 'Τάξη Ζ.txt';
    const ownTitle = 'Ορθογραφία από το σπίτι';
    const source = fs.readFileSync(path.join(lessonsDir, 'Τάξη Β.txt'));
    const lines = new TextDecoder('windows-1253').decode(source).split('\r\n');
    lines[0] = ownTitle;
    fs.writeFileSync(path.join(device, own), '\ufeff' + lines.join('\r\n'));
    fs.copyFileSync(path.join(lessonsDir, 'kanones.txt'), path.join(device, 'kanones.txt'));
    const [chooser] = await Promise.all([tab.waitForFileChooser({ timeout: 10000 }),
                                         p.tap(await p.control('cmdSyskeyh'))]);
    assert.ok(chooser.isMultiple(), 'the picker takes several files');
    await chooser.accept([path.join(device, own), path.join(device, 'kanones.txt')]);
    const deviceList = await p.until('the device folder in the chooser', (c) => {
        const f = c.find((x) => x.name === 'File1');
        return f && f.rows.length === 1 && f.rows[0].text === own && f;
    });
    const tree = (await p.controls()).find((c) => c.name === 'Dir1');
    assert.deepEqual(tree.rows.map((r) => [r.text, r.open]), [['/Μαθήματα', false], ['Από τη συσκευή', true]],
        'the device folder open in the folder tree, below the page\'s lessons');
    await p.shot('device-files');
    await p.tap(deviceList.rows[0]);
    await p.tap(await p.control('cmdOk'));
    await p.until('the limit prompt for the own class', limitField);
    await p.key('Enter');
    await p.until('the own class open', (c) => text(c, 'lblTitlos') === ownTitle);
    await p.until('ΕΠΟΜΕΝΟ with the focus', focused('cmdLista'));
    await p.key('Enter');
    await question(p, lesson(path.join(device, own)).rows, 'own class');
    await p.shot('device-drill');

    // -- Without a network: the page again from the service worker.
    await tab.evaluate(() => navigator.serviceWorker.ready);
    await tab.setOfflineMode(true);
    server.reset();
    await tab.reload({ waitUntil: 'load' });
    await p.click(await p.control('cmdBegin', 60000));
    const offline = await p.control('File1');
    assert.equal(offline.rows.length, 6, 'the sample classes offline');
    assert.equal(server.stats.requests.length, 0, 'nothing asked of the server offline');
    await p.click(offline.rows[2]);
    await p.click(await p.control('cmdOk'));
    await p.until('the limit prompt offline', limitField);
    await p.key('Enter');
    await p.until('ΕΠΟΜΕΝΟ with the focus', focused('cmdLista'));
    await p.key('Enter');
    await question(p, lesson(path.join(lessonsDir, 'Τάξη Γ.txt')).rows, 'offline');
    await p.shot('offline');
    await tab.setOfflineMode(false);

    assert.deepEqual(p.errors, [], 'no errors on the page');

    // -- A browser without Web Audio: a wrong answer counts all the same.
    const mute = await browser.newPage();
    await mute.setViewport({ width: 1024, height: 768 });
    await mute.evaluateOnNewDocument(() => {
        delete window.AudioContext;
        delete window.webkitAudioContext;
    });
    const m = new Page(mute, shots);
    m.step = p.step;
    await mute.goto(server.url, { waitUntil: 'load' });
    await m.until('ΕΝΑΡΞΗ with the focus', focused('cmdBegin'), 60000);
    await m.key('Enter');
    const list = await m.control('File1');
    await m.click(list.rows[0]);
    await m.click(await m.control('cmdOk'));
    await m.until('the limit prompt without audio', limitField);
    await m.key('Enter');
    await m.until('ΕΠΟΜΕΝΟ with the focus', focused('cmdLista'));
    await m.key('Enter');
    q = await question(m, klassh.rows, 'without audio');
    await m.key(String(((q.lathos + 1) % 9) + 1));
    await m.until('a mistake counted without audio', (c) => text(c, 'lblMetrhthsLauos') === '1');
    assert.deepEqual(m.errors, [], 'no errors on the page without audio');
    await m.shot('no-audio');
} catch (e) {
    failures.push(e);
} finally {
    await browser.close();
    await server.close();
    fs.rmSync(device, { recursive: true, force: true });
}
if (failures.length) {
    console.error(`FAIL: ${failures[0].stack || failures[0]}`);
    process.exit(1);
}
console.log(`walk passed; screenshots in ${shots}`);
