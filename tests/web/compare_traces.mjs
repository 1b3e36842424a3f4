// Compares two automation traces of the same script: the records the game publishes (events,
// panels, saves, sounds, music, haptics, analytics, ads, in-level data, snapshots) must be the same
// records in the same order, frame for frame; numbers may differ by a small tolerance (the two
// builds' floating-point libraries round differently). Log lines, statistics and errors are the
// platform's own and are left out.
import fs from 'node:fs';

const kCompared = new Set(['event', 'panel', 'save', 'sound', 'music', 'haptic', 'analytics', 'ad', 'ingame', 'snapshot']);

export function readTrace(file) {
    if (!fs.existsSync(file)) return [];
    return fs.readFileSync(file, 'utf8').split('\n').filter(l => l.trim()).map(l => JSON.parse(l));
}

function near(a, b, tolerance) {
    return Math.abs(a - b) <= tolerance.absolute + tolerance.relative * Math.max(Math.abs(a), Math.abs(b));
}

// The first path where a and b differ, or null.
function difference(a, b, tolerance, at = '') {
    if (typeof a === 'number' && typeof b === 'number') return near(a, b, tolerance) ? null : at || '.';
    if (a === null || b === null || typeof a !== 'object' || typeof b !== 'object')
        return a === b ? null : at || '.';
    if (Array.isArray(a) !== Array.isArray(b)) return at || '.';
    const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
    for (const k of keys) {
        if (!(k in a) || !(k in b)) return `${at}.${k}`;
        const d = difference(a[k], b[k], tolerance, `${at}.${k}`);
        if (d) return d;
    }
    return null;
}

export function compareTraces(a, b, tolerance = { absolute: 1e-3, relative: 1e-4 }) {
    const x = a.filter(r => kCompared.has(r.kind));
    const y = b.filter(r => kCompared.has(r.kind));
    const lines = [];
    const n = Math.min(x.length, y.length);
    for (let i = 0; i < n && lines.length < 6; i++) {
        const d = difference(x[i], y[i], tolerance);
        if (d) {
            lines.push(`  record ${i + 1} differs at ${d}:`,
                       `    browser: ${JSON.stringify(x[i]).slice(0, 300)}`,
                       `    desktop: ${JSON.stringify(y[i]).slice(0, 300)}`);
        }
    }
    if (x.length !== y.length) {
        lines.push(`  the browser's trace has ${x.length} records, the desktop's ${y.length}`);
        const extra = x.length > y.length ? x[n] : y[n];
        if (extra) lines.push(`    first unmatched: ${JSON.stringify(extra).slice(0, 300)}`);
    }
    return { ok: lines.length === 0, compared: n, report: lines.join('\n') };
}
