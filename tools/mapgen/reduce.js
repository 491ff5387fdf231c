#!/usr/bin/env node
// Reduces the public-domain map sources to the few shapes the two map pictures
// need, in whole hundredths of a degree. Usage (see resources/mapdata/README.md):
//   node reduce.js <node_modules dir> <gmt dump dir> <output dir>
'use strict';
const fs = require('fs');
const path = require('path');

const [modules, dumps, outDir] = process.argv.slice(2);
if (!outDir) {
    console.error('usage: reduce.js <node_modules dir> <gmt dump dir> <output dir>');
    process.exit(2);
}
fs.mkdirSync(outDir, {recursive: true});

const readJson = (file) => JSON.parse(fs.readFileSync(file, 'utf8'));

// TopoJSON arcs are quantized and delta-encoded.
function decodeArcs(topo) {
    const [sx, sy] = topo.transform.scale;
    const [tx, ty] = topo.transform.translate;
    return topo.arcs.map((arc) => {
        let x = 0, y = 0;
        return arc.map(([dx, dy]) => {
            x += dx;
            y += dy;
            return [x * sx + tx, y * sy + ty];
        });
    });
}

function simplify(points, tol) {
    if (points.length <= 2)
        return points.slice();
    const keep = new Uint8Array(points.length);
    keep[0] = keep[points.length - 1] = 1;
    const stack = [[0, points.length - 1]];
    while (stack.length) {
        const [a, b] = stack.pop();
        const [ax, ay] = points[a], [bx, by] = points[b];
        const dx = bx - ax, dy = by - ay;
        const len = Math.hypot(dx, dy);
        let best = -1, bestDist = tol;
        for (let i = a + 1; i < b; ++i) {
            const [px, py] = points[i];
            const d = len > 0 ? Math.abs(dy * (px - ax) - dx * (py - ay)) / len
                              : Math.hypot(px - ax, py - ay);
            if (d > bestDist) {
                bestDist = d;
                best = i;
            }
        }
        if (best >= 0) {
            keep[best] = 1;
            stack.push([a, best], [best, b]);
        }
    }
    return points.filter((_, i) => keep[i]);
}

// Closed rings pass through the simplifier split in two, so that the start point
// is not the only anchor.
function simplifyRing(ring, tol) {
    const mid = ring.length >> 1;
    const first = simplify(ring.slice(0, mid + 1), tol);
    const second = simplify(ring.slice(mid), tol);
    return first.concat(second.slice(1));
}

function ringsOf(geometry, arcs) {
    const arcPoints = (i) => (i >= 0 ? arcs[i] : arcs[~i].slice().reverse());
    const ring = (indices) => {
        const out = [];
        for (const i of indices) {
            const pts = arcPoints(i);
            out.push(...(out.length ? pts.slice(1) : pts));
        }
        return out;
    };
    if (geometry.type === 'Polygon')
        return geometry.arcs.map(ring);
    if (geometry.type === 'MultiPolygon')
        return geometry.arcs.flatMap((poly) => poly.map(ring));
    return [];
}

// Sutherland-Hodgman against each edge of the box; fills only, so edges along the
// box are harmless (the box lies outside the picture).
function clipRing(ring, box) {
    const [x0, y0, x1, y1] = box;
    const edges = [
        [(p) => p[0] >= x0, (a, b) => [x0, a[1] + ((b[1] - a[1]) * (x0 - a[0])) / (b[0] - a[0])]],
        [(p) => p[0] <= x1, (a, b) => [x1, a[1] + ((b[1] - a[1]) * (x1 - a[0])) / (b[0] - a[0])]],
        [(p) => p[1] >= y0, (a, b) => [a[0] + ((b[0] - a[0]) * (y0 - a[1])) / (b[1] - a[1]), y0]],
        [(p) => p[1] <= y1, (a, b) => [a[0] + ((b[0] - a[0]) * (y1 - a[1])) / (b[1] - a[1]), y1]],
    ];
    let pts = ring;
    for (const [inside, cut] of edges) {
        if (!pts.length)
            break;
        const out = [];
        for (let i = 0; i < pts.length; ++i) {
            const cur = pts[i], prev = pts[(i + pts.length - 1) % pts.length];
            if (inside(cur)) {
                if (!inside(prev))
                    out.push(cut(prev, cur));
                out.push(cur);
            } else if (inside(prev)) {
                out.push(cut(prev, cur));
            }
        }
        pts = out;
    }
    return pts;
}

function clipLine(line, box) {
    const [x0, y0, x1, y1] = box;
    const inside = (p) => p[0] >= x0 && p[0] <= x1 && p[1] >= y0 && p[1] <= y1;
    const pieces = [];
    let cur = [];
    line.forEach((p, i) => {
        const near = inside(p) || (i > 0 && inside(line[i - 1])) ||
                     (i + 1 < line.length && inside(line[i + 1]));
        if (near) {
            cur.push(p);
        } else if (cur.length) {
            pieces.push(cur);
            cur = [];
        }
    });
    if (cur.length)
        pieces.push(cur);
    return pieces.filter((p) => p.length >= 2);
}

function quantize(points, closed) {
    const out = [];
    let lx = NaN, ly = NaN;
    for (const [lon, lat] of points) {
        const x = Math.round(lon * 100), y = Math.round(lat * 100);
        if (x !== lx || y !== ly)
            out.push(x, y);
        lx = x;
        ly = y;
    }
    if (closed && out.length >= 4 && out[0] === out[out.length - 2] &&
        out[1] === out[out.length - 1])
        out.splice(out.length - 2, 2);
    return out;
}

const ringArea = (r) => {
    let a = 0;
    for (let i = 0; i < r.length; ++i) {
        const [x0, y0] = r[i], [x1, y1] = r[(i + 1) % r.length];
        a += x0 * y1 - x1 * y0;
    }
    return Math.abs(a) / 2;
};

// The atlases keep their shapes on the sphere: a ring may jump across the 180th
// meridian (Wrangel Island, the Aleutians) or run round a pole (Antarctica).
// Make its longitudes continuous, close a polar ring along the pole, and place
// copies a turn to either side so that clipping keeps every part.
function unwrapRing(ring) {
    const out = [ring[0].slice()];
    let offset = 0;
    for (let i = 1; i < ring.length; ++i) {
        const d = ring[i][0] - ring[i - 1][0];
        if (d > 180)
            offset -= 360;
        else if (d < -180)
            offset += 360;
        out.push([ring[i][0] + offset, ring[i][1]]);
    }
    const closing = ring[0][0] - ring[ring.length - 1][0];
    if (closing > 180)
        offset -= 360;
    else if (closing < -180)
        offset += 360;
    if (offset !== 0) {
        const pole = out.reduce((sum, p) => sum + p[1], 0) < 0 ? -90 : 90;
        out.push([out[out.length - 1][0], pole], [out[0][0], pole]);
    }
    const lons = out.map((p) => p[0]);
    const lo = Math.min(...lons), hi = Math.max(...lons);
    const copies = [];
    for (const shift of [-360, 0, 360]) {
        if (hi + shift >= -180 && lo + shift <= 180)
            copies.push(out.map(([x, y]) => [x + shift, y]));
    }
    return copies;
}

function reduceRings(rings, box, tol, minArea) {
    return rings.flatMap(unwrapRing).map((r) => clipRing(simplifyRing(r, tol), box))
        .filter((r) => r.length >= 3 && ringArea(r) >= minArea)
        .map((r) => quantize(r, true))
        .filter((r) => r.length >= 6);
}

function reduceLines(lines, box, tol) {
    return lines.flatMap((l) => clipLine(simplify(l, tol), box))
        .map((l) => quantize(l, false))
        .filter((l) => l.length >= 4);
}

// A gmt multisegment dump: ">" header lines, then "lon lat" rows.
function readSegments(file) {
    const segments = [];
    let cur = null;
    for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
        if (line.startsWith('>')) {
            cur = [];
            segments.push(cur);
        } else if (line.trim() && cur) {
            const [lon, lat] = line.trim().split(/\s+/).map(Number);
            cur.push([lon, lat]);
        }
    }
    return segments.filter((s) => s.length >= 2);
}

// GSHHG dumps its shorelines cut at the database's bins; join the pieces
// end to start again into closed rings.
function stitch(segments) {
    const key = (p) => `${p[0].toFixed(6)},${p[1].toFixed(6)}`;
    const byStart = new Map();
    segments.forEach((s, i) => {
        const k = key(s[0]);
        if (!byStart.has(k))
            byStart.set(k, []);
        byStart.get(k).push(i);
    });
    const used = new Uint8Array(segments.length);
    const rings = [];
    let open = 0;
    for (let i = 0; i < segments.length; ++i) {
        if (used[i])
            continue;
        used[i] = 1;
        let ring = segments[i].slice();
        const startKey = key(ring[0]);
        for (;;) {
            const endKey = key(ring[ring.length - 1]);
            if (endKey === startKey && ring.length > 3)
                break;
            const next = (byStart.get(endKey) || []).find((j) => !used[j]);
            if (next === undefined) {
                ring = null;
                break;
            }
            used[next] = 1;
            ring.push(...segments[next].slice(1));
        }
        if (ring)
            rings.push(ring);
        else
            ++open;
    }
    return {rings, open};
}

function pointInRings(p, rings) {
    let inside = false;
    for (const r of rings) {
        for (let i = 0, j = r.length - 1; i < r.length; j = i++) {
            const [xi, yi] = r[i], [xj, yj] = r[j];
            if (yi > p[1] !== yj > p[1] && p[0] < ((xj - xi) * (p[1] - yi)) / (yj - yi) + xi)
                inside = !inside;
        }
    }
    return inside;
}

function writeJson(name, data) {
    const file = path.join(outDir, name);
    fs.writeFileSync(file, JSON.stringify(data) + '\n');
    console.log(`${file}: ${fs.statSync(file).size} bytes`);
}

// North America: 134 W to 54 W, 55 N to 18.8 N, drawn at up to 1494 px across
// (0.054 degree a pixel); keep a degree of margin so clip edges stay unseen.
{
    const box = [-135, 17.8, -53, 56];
    const tol = 0.015;
    const countries = readJson(path.join(modules, 'world-atlas/countries-50m.json'));
    const arcs = decodeArcs(countries).map((a) => simplify(a, tol));
    const classOf = {'840': 'us', '124': 'ca', '484': 'mx'};
    const out = {us: [], ca: [], mx: [], other: []};
    let canada = [];
    for (const g of countries.objects.countries.geometries) {
        const rings = ringsOf(g, arcs);
        if (g.id === '124')
            canada = rings;
        out[classOf[g.id] || 'other'].push(...reduceRings(rings, box, 0, 1e-4));
    }

    const states = readJson(path.join(modules, 'us-atlas/states-10m.json'));
    const stateArcs = decodeArcs(states);
    const owners = stateArcs.map(() => new Set());
    const visit = (arcsField, owner) => {
        if (typeof arcsField === 'number')
            owners[arcsField < 0 ? ~arcsField : arcsField].add(owner);
        else
            arcsField.forEach((a) => visit(a, owner));
    };
    states.objects.states.geometries.forEach((g, i) => visit(g.arcs, i));
    const inner = stateArcs.filter((_, i) => owners[i].size >= 2);

    const lakeDump = stitch(readSegments(path.join(dumps, 'lakes_na.txt')));
    console.log(`north america lakes: ${lakeDump.rings.length} rings, ${lakeDump.open} open`);

    // The province borders come with every state border of the Americas; keep
    // those that run inside Canada.
    const provinces = readSegments(path.join(dumps, 'borders_na.txt'))
        .filter((s) => pointInRings(s[s.length >> 1], canada));

    writeJson('northamerica.json', {
        countries: out,
        lakes: reduceRings(lakeDump.rings, box, tol, 1e-4),
        stateBorders: reduceLines(inner, box, tol),
        provinceBorders: reduceLines(provinces, box, tol),
    });
}

// World: the whole globe at up to 1034 px across (0.4 degree a pixel).
{
    const box = [-180, -90, 180, 90];
    const tol = 0.1;
    const land = readJson(path.join(modules, 'world-atlas/land-50m.json'));
    const arcs = decodeArcs(land).map((a) => simplify(a, tol));
    const rings = land.objects.land.geometries.flatMap((g) => ringsOf(g, arcs));
    const lakeDump = stitch(readSegments(path.join(dumps, 'lakes_world.txt')));
    console.log(`world lakes: ${lakeDump.rings.length} rings, ${lakeDump.open} open`);
    writeJson('world.json', {
        land: reduceRings(rings, box, 0, 0.01),
        lakes: reduceRings(lakeDump.rings, box, tol, 0.01),
    });
}
