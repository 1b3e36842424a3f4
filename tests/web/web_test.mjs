// The web build's test (./web --test, and a stage of ./check):
//  1. tests/e2e/web/shop_cut.script in the browser (headless Chromium, 405 x 720): the shop, the
//     cutting level of tests/e2e/cut_level.assets played to its success panel, the reward claimed;
//     its screenshots are written and must hold more than one colour, its trace must hold the
//     records of shop_cut.order;
//  2. the same script headless on the desktop (its screenshot lines left out, as nothing is drawn
//     there): the two traces must hold the same records in the same order, numbers within a
//     tolerance; the same script off-screen writes the desktop's pictures beside the browser's;
//  3. tests/e2e/web/reload.script in the same browser profile: the progress saved by the first run
//     is read back from the browser's storage after the page is opened again.
//
//   node web_test.mjs --root build/web --atelier build/release/atelier --checker build/release/e2e_check
//        --out DIR
import { runInBrowser, serve } from './run_in_browser.mjs';
import { compareTraces, readTrace } from './compare_traces.mjs';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const source = path.resolve(here, '..', '..');
const scripts = path.join(source, 'tests', 'e2e', 'web');
const overlay = 'tests/e2e/cut_level.assets';
const shots = ['shop', 'success'];

function args() {
    const o = {};
    const a = process.argv.slice(2);
    for (let i = 0; i + 1 < a.length; i += 2) o[a[i].replace(/^--/, '')] = a[i + 1];
    for (const need of ['root', 'atelier', 'checker', 'out'])
        if (!o[need]) throw new Error(`web test: --${need} is required`);
    return o;
}

const failures = [];
let checks = 0;
function check(ok, what) {
    checks++;
    console.log(`web test: ${ok ? 'ok  ' : 'FAIL'} ${what}`);
    if (!ok) failures.push(what);
    return ok;
}

function desktopRun(o, mode, script, dir) {
    fs.rmSync(dir, { recursive: true, force: true });
    fs.mkdirSync(dir, { recursive: true });
    const r = spawnSync(path.resolve(o.atelier), [`--${mode}`, '--data-dir', path.join(dir, 'data'), '--script', script,
                        '--asset-overlay', path.join(source, overlay), '--trace', path.join(dir, 'trace.jsonl'),
                        '--screenshot-dir', dir],
                        { encoding: 'utf8', timeout: 120000, env: { ...process.env, ATELIER_ASSET_DIR: path.join(source, 'assets') } });
    if (r.status !== 0) console.log(`${r.stderr}`.split('\n').slice(-5).join('\n'));
    return r.status;
}

function lastSnapshot(records) {
    const s = records.filter(r => r.kind === 'snapshot');
    return s.length ? s[s.length - 1] : null;
}

async function main() {
    const o = args();
    const out = path.resolve(o.out);
    fs.rmSync(out, { recursive: true, force: true });
    const profile = path.join(out, 'profile');
    const browser = path.join(out, 'browser');
    const started = Date.now();
    // One server for both browser runs: the saves are kept per address.
    const server = await serve(path.resolve(o.root));

    // 1. The browser.
    const code = await runInBrowser({ root: o.root, server, script: 'tests/e2e/web/shop_cut.script', overlay: `/${overlay}`,
                                      out: browser, profile, timeout: Number(o.timeout || 240) });
    if (!check(code === 0, `shop_cut.script in the browser ends with code 0 (got ${code}; ${browser}/console.log, trace.jsonl)`)) {
        const errors = readTrace(path.join(browser, 'trace.jsonl')).filter(r => r.kind === 'error');
        for (const e of errors) console.log(`web test:      ${e.text}`);
    }
    for (const shot of shots) {
        const file = path.join(browser, `${shot}.png`);
        let ok = fs.existsSync(file);
        if (ok) ok = spawnSync(o.checker, ['colours', file]).status === 0;
        check(ok, `the browser wrote ${shot}.png with more than one colour`);
    }
    const order = spawnSync(o.checker, ['order', path.join(browser, 'trace.jsonl'), path.join(scripts, 'shop_cut.order')],
                            { encoding: 'utf8' });
    check(order.status === 0, `the browser's trace holds shop_cut.order ${order.stdout}${order.stderr}`.trim());

    // 2. The desktop: headless for the trace, off-screen for the pictures.
    const headlessScript = path.join(out, 'shop_cut.headless.script');
    fs.writeFileSync(headlessScript, fs.readFileSync(path.join(scripts, 'shop_cut.script'), 'utf8')
        .split('\n').filter(l => !/^\s*screenshot\s/.test(l)).join('\n'));
    const desktop = path.join(out, 'desktop');
    check(desktopRun(o, 'headless', headlessScript, desktop) === 0, 'the same script headless on the desktop ends with code 0');
    const diff = compareTraces(readTrace(path.join(browser, 'trace.jsonl')), readTrace(path.join(desktop, 'trace.jsonl')));
    check(diff.ok, `the browser's and the desktop's traces hold the same records in the same order ` +
                   `(${diff.compared} compared)${diff.ok ? '' : ':\n' + diff.report}`);
    const offscreen = path.join(out, 'desktop-offscreen');
    check(desktopRun(o, 'offscreen', path.join(scripts, 'shop_cut.script'), offscreen) === 0,
          `the same script off-screen on the desktop writes its pictures (${offscreen})`);

    // 3. A reload in the same profile reads the saved progress back.
    const saved = lastSnapshot(readTrace(path.join(browser, 'trace.jsonl')));
    const reload = path.join(out, 'reload');
    const code2 = await runInBrowser({ root: o.root, server, script: 'tests/e2e/web/reload.script', overlay: `/${overlay}`,
                                       out: reload, profile, timeout: 120 });
    check(code2 === 0, `reload.script in the browser ends with code 0 (got ${code2})`);
    const back = lastSnapshot(readTrace(path.join(reload, 'trace.jsonl')));
    const coin = saved && saved.save ? saved.save.Coin : undefined;
    const level = saved && saved.save ? saved.save.Level : undefined;
    check(coin !== undefined && coin > 100, `the first run saved more coins than the 100 of a new game (${coin})`);
    check(back && back.save && back.save.Coin === coin && back.save.Level === level,
          `after the reload the browser's storage gives back Coin ${coin} and Level ${level} ` +
          `(read: ${back && back.save ? `Coin ${back.save.Coin}, Level ${back.save.Level}` : 'nothing'})`);

    server.close();
    console.log(`web test: pictures in ${browser} (browser) and ${offscreen} (desktop); ` +
                `${((Date.now() - started) / 1000).toFixed(1)} s`);
    if (failures.length) {
        console.log(`web test: ${failures.length} check(s) failed:`);
        for (const f of failures) console.log(`  ${f.split('\n')[0]}`);
        console.log(`web: ${checks - failures.length} passed, ${failures.length} failed`);
        process.exit(1);
    }
    console.log('web test: all checks passed');
    console.log(`web: ${checks} passed, 0 failed`);
}

main().catch(e => {
    console.error(`web test: ${e.stack || e}`);
    process.exit(1);
});
