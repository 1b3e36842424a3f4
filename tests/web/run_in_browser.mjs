// Runs one automation script in the web build, in headless Chromium at a phone's size, and collects
// what it leaves: the trace (trace.jsonl), the pictures its `screenshot` commands wrote (NAME.png,
// read out of the page's file system) and a picture of the whole page at each of them
// (page-NAME.png, with --every-frame 1). Exits with the game's exit code, or 3 when the page itself failed.
//
//   node run_in_browser.mjs --root build/web --script tests/e2e/NAME.script [--overlay DIR]
//        --out DIR [--profile DIR] [--timeout S] [--chromium PATH] [--width 405 --height 720]
//
// The page is served from --root by a small static server of this script's own on 127.0.0.1 (a free
// port). --profile keeps the browser's profile between runs; the saved progress (IndexedDB) is the
// page's origin's, so a later run finds it only on the same address (runInBrowser's `server`).
import { chromium } from 'playwright-core';
import { createServer } from 'node:http';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

function parseArgs(argv) {
    const o = { width: 405, height: 720, timeout: 240, dpr: 1 };
    for (let i = 0; i < argv.length; i++) {
        const k = argv[i];
        const v = argv[i + 1];
        if (!k.startsWith('--') || v === undefined) throw new Error(`web test: bad argument '${k}'`);
        o[k.slice(2)] = v;
        i++;
    }
    for (const need of ['root', 'script', 'out'])
        if (!o[need]) throw new Error(`web test: --${need} is required`);
    return o;
}

function findChromium(given) {
    if (given) return given;
    if (process.env.CHROMIUM) return process.env.CHROMIUM;
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
        try {
            return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
        } catch { /* next */ }
    }
    throw new Error('web test: no chromium on PATH (install the chromium package or set CHROMIUM)');
}

const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                 '.data': 'application/octet-stream', '.script': 'text/plain', '.json': 'application/json' };

export function serve(root) {
    const server = createServer((req, res) => {
        const url = new URL(req.url, 'http://x');
        const file = path.join(root, decodeURIComponent(url.pathname === '/' ? '/index.html' : url.pathname));
        if (!file.startsWith(path.resolve(root)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
            res.writeHead(404);
            res.end('not found');
            return;
        }
        res.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
                             'Cache-Control': 'no-store' });
        fs.createReadStream(file).pipe(res);
    });
    return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// A page that never gives the main thread back (a game stuck in a loop) never answers evaluate():
// every question to it is bounded, so a hung page fails the run instead of hanging the test.
function bounded(promise, ms, what) {
    let timer;
    const late = new Promise((_, reject) => {
        timer = setTimeout(() => reject(new Error(`${what} did not answer within ${(ms / 1000).toFixed(0)} s (the page is hung)`)), ms);
    });
    return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// Runs the script and returns the game's exit code (3: the page failed or the run did not end).
export async function runInBrowser(o) {
    o = { width: 405, height: 720, timeout: 240, dpr: 1, ...o };
    o.root = path.resolve(o.root);
    fs.mkdirSync(o.out, { recursive: true });
    // The browser keeps storage per origin: a run that must find an earlier run's saves is given
    // that run's server (o.server), so both pages have the same address.
    const server = o.server || await serve(o.root);
    const port = server.address().port;
    const profile = o.profile ? path.resolve(o.profile) : fs.mkdtempSync('/tmp/atelier-web-profile-');
    const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
                  '--disable-background-networking', '--disable-component-update', '--disable-sync',
                  '--disable-quic', '--no-first-run', '--disable-background-timer-throttling',
                  '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows'];
    const started = Date.now();
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: findChromium(o.chromium), headless: true, args,
        viewport: { width: Number(o.width), height: Number(o.height) }, deviceScaleFactor: Number(o.dpr),
        isMobile: true, hasTouch: true,
    });
    let code = 3;
    const consoleLines = [];
    try {
        const page = context.pages()[0] || await context.newPage();
        page.on('console', m => consoleLines.push(`${m.type()}: ${m.text()}`));
        page.on('pageerror', e => consoleLines.push(`pageerror: ${e.message}`));
        let query = `?script=${encodeURIComponent(o.script)}`;
        if (o.overlay) query += `&overlay=${encodeURIComponent(o.overlay)}`;
        if (o['every-frame'] === '1') query += '&every-frame=1';
        await page.goto(`http://127.0.0.1:${port}/index.html${query}`);
        const deadline = started + Number(o.timeout) * 1000;
        let seen = 0;
        const shots = [];
        // Follow the trace as it grows: each screenshot the game writes is read out at once.
        for (;;) {
            const state = await bounded(page.evaluate(from => ({
                lines: (window.atelierTrace || []).slice(from),
                exit: window.atelierExitCode,
            }), seen), Math.max(2000, deadline - Date.now()), 'the page');
            for (const line of state.lines) {
                seen++;
                const m = /"text":"screenshot (\/shots\/([^"/]+)\.png)"/.exec(line);
                if (m) shots.push({ file: m[1], name: m[2] });
            }
            while (shots.length) {
                const shot = shots.shift();
                const bytes = await bounded(page.evaluate(f => Array.from(FS.readFile(f)), shot.file),
                                            Math.max(2000, deadline - Date.now()), 'the page');
                fs.writeFileSync(path.join(o.out, `${shot.name}.png`), Buffer.from(bytes));
                // The page around it, when the run draws every frame (otherwise the canvas holds
                // only the frames the screenshots read, and the browser may have cleared it since).
                if (o['every-frame'] === '1') await page.screenshot({ path: path.join(o.out, `page-${shot.name}.png`) });
            }
            if (state.exit !== null && state.exit !== undefined) {
                code = state.exit;
                break;
            }
            if (Date.now() > deadline) {
                consoleLines.push(`web test: the run did not end within ${o.timeout} s`);
                console.error(`web test: ${o.script} did not end within ${o.timeout} s (${seen} trace lines so far)`);
                break;
            }
            await new Promise(r => setTimeout(r, 100));
        }
        const trace = await bounded(page.evaluate(() => window.atelierTrace || []), 10000, 'the page');
        fs.writeFileSync(path.join(o.out, 'trace.jsonl'), trace.join('\n') + '\n');
        // Every commit of the run in IndexedDB before the browser closes (a reload reads it back).
        await bounded(page.evaluate(() => window.atelierSynced && window.atelierSynced()), 30000, 'the page');
    } catch (e) {
        code = 3;
        consoleLines.push(`web test: ${e.message}`);
        console.error(`web test: ${o.script}: ${e.message}`);
    } finally {
        fs.writeFileSync(path.join(o.out, 'console.log'), consoleLines.join('\n') + '\n');
        await bounded(context.close(), 30000, 'the browser').catch(e => console.error(`web test: ${e.message}`));
        if (!o.server) server.close();
        if (!o.profile) fs.rmSync(profile, { recursive: true, force: true });
    }
    console.log(`web test: ${o.script} in the browser ended with code ${code} after ` +
                `${((Date.now() - started) / 1000).toFixed(1)} s`);
    return code;
}

if (import.meta.url === `file://${process.argv[1]}`) {
    runInBrowser(parseArgs(process.argv.slice(2))).then(code => process.exit(code), e => {
        console.error(e.stack || String(e));
        process.exit(3);
    });
}
