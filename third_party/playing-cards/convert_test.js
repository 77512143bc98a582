#!/usr/bin/env node
// The converter's rules on a small card of the upstream module's shape: a
// <use> of a symbol becomes a group with the symbol's viewBox mapped into the
// use's box, a use of a shape a translated group, a pattern's diamonds the
// whole ones inside the rounded rectangle, and a card with text refused.
//   node convert_test.js                  (exits non-zero on a failure)
//   node convert_test.js dist/index.esm.js   also: svg/ is what the package converts to
'use strict';
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { ConvertCard, LoadComponents, ParseTransform } = require('./convert.js');

// A module as the package's build writes one: imports, components calling
// React.createElement with _extends, an export list.
const kModule = `import _extends from '@babel/runtime/helpers/extends';
import * as React from 'react';
const SvgX2 = _ref => {
  let { title, titleId, ...props } = _ref;
  return React.createElement("svg", _extends({ xmlns: "http://www.w3.org/2000/svg", className: "X-2_svg__card",
      height: 336, viewBox: "-120 -168 240 336", width: 240, "aria-labelledby": titleId }, props),
    title ? React.createElement("title", { id: titleId }, title) : null,
    React.createElement("defs", null,
      React.createElement("symbol", { id: "X-2_svg__a", viewBox: "-600 -600 1200 1200", preserveAspectRatio: "xMinYMid" },
        React.createElement("path", { d: "M0-500 500 0 0 500-500 0Z", fill: "red" })),
      React.createElement("symbol", { id: "X-2_svg__p", viewBox: "0 0 100 200", preserveAspectRatio: "none" },
        React.createElement("path", { d: "M0 0h100v200H0z" })),
      React.createElement("path", { id: "X-2_svg__r", d: "M0 0h10v10H0z" })),
    React.createElement("rect", { width: 239, height: 335, x: -119.5, y: -167.5, rx: 12, ry: 12, fill: "#fff", stroke: "#000" }),
    React.createElement("use", { xlinkHref: "#X-2_svg__a", height: 60, width: 60, x: -30, y: -40 }),
    React.createElement("use", { xlinkHref: "#X-2_svg__p", height: 100, width: 50, x: 10, y: 20, transform: "rotate(180)" }),
    React.createElement("g", { transform: "scale(2 1)" },
      React.createElement("use", { xlinkHref: "#X-2_svg__r", x: 5, y: 6, stroke: "blue" })));
};
const SvgB9 = _ref => React.createElement("svg", { viewBox: "-120 -168 240 336", width: 240, height: 336 },
  React.createElement("defs", null,
    React.createElement("pattern", { id: "B-9_svg__a", width: 6, height: 6, patternUnits: "userSpaceOnUse" },
      React.createElement("path", { d: "m3 0 3 3-3 3-3-3Z" }))),
  React.createElement("rect", { fill: "url(#B-9_svg__a)", width: 24, height: 18, x: -12, y: -6, rx: 6, ry: 6 }));
const SvgT1 = _ref => React.createElement("svg", { className: "T-1_svg__card", viewBox: "0 0 1 1", width: 1, height: 1 },
  React.createElement("text", { fontSize: 2 }, "hello"));
export { SvgX2 as X2, SvgB9 as B9, SvgT1 as T1 };
`;

function Load() {
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'convert-test-')), 'index.esm.js');
  fs.writeFileSync(file, kModule);
  return LoadComponents(file);
}

const deck = Load();
assert.deepStrictEqual(Object.keys(deck).sort(), ['B9', 'T1', 'X2']);

// The symbol "a": a 1200-unit square into a 60 x 60 box at (-30, -40),
// aligned left and centred: scale 0.05, then moved by (-30 + 30, -40 + 30).
// The symbol "p" with "none": 100 x 200 into 50 x 100 (scale 0.5 both ways)
// at (10, 20), then turned half a turn. The path "r": moved by (5, 6) inside
// the group's scale, carrying the use's stroke.
assert.strictEqual(
  ConvertCard(deck.X2({})),
  '<svg xmlns="http://www.w3.org/2000/svg" width="240" height="336" viewBox="-120 -168 240 336">' +
    '<rect width="239" height="335" x="-119.5" y="-167.5" rx="12" ry="12" fill="#fff" stroke="#000"/>' +
    '<g transform="matrix(0.05 0 0 0.05 0 -10)"><path d="M0-500 500 0 0 500-500 0Z" fill="red"/></g>' +
    '<g transform="matrix(-0.5 0 0 -0.5 -10 -20)"><path d="M0 0h100v200H0z"/></g>' +
    '<g transform="matrix(2 0 0 1 0 0)"><g transform="matrix(1 0 0 1 5 6)" stroke="blue"><path d="M0 0h10v10H0z"/></g></g>' +
    '</svg>\n');

// A 24 x 18 rectangle rounded by 6 from (-12, -6): of its 4 x 3 tiles, the
// four corner diamonds reach outside the rounding.
const back = ConvertCard(deck.B9({}));
const diamonds = back.match(/M-?\d+ -?\d+l3 3-3 3-3-3z/g);
assert.deepStrictEqual(diamonds, ['M-3 -6l3 3-3 3-3-3z', 'M3 -6l3 3-3 3-3-3z', 'M-9 0l3 3-3 3-3-3z',
  'M-3 0l3 3-3 3-3-3z', 'M3 0l3 3-3 3-3-3z', 'M9 0l3 3-3 3-3-3z', 'M-3 6l3 3-3 3-3-3z',
  'M3 6l3 3-3 3-3-3z']);
assert.ok(!back.includes('url('));

// Text cannot be drawn: any card but the ace of spades with text is refused.
assert.throws(() => ConvertCard(deck.T1({})), /text/);

// Transforms as the art writes them.
const close = (a, b) => a.every((v, i) => Math.abs(v - b[i]) < 1e-9);
assert.ok(close(ParseTransform('rotate(90 10 0)'), [0, 1, -1, 0, 10, -10]));
assert.ok(close(ParseTransform('scale(1 .972) rotate(180)'), [-1, 0, 0, -0.972, 0, 0]));
assert.ok(close(ParseTransform('translate(3,-4)matrix(1 0 0 1 1 1)'), [1, 0, 0, 1, 4, -3]));
assert.throws(() => ParseTransform('skewX(10)'), /unknown transform/);

// With the package at hand: every committed file is its conversion.
if (process.argv[2]) {
  const cards = LoadComponents(process.argv[2]);
  const files = fs.readdirSync(path.join(__dirname, 'svg'));
  assert.strictEqual(files.length, 54);
  for (const file of files) {
    const name = Object.keys(cards).find((n) => n.toLowerCase() + '.svg' === file);
    assert.ok(name, file);
    assert.strictEqual(ConvertCard(cards[name]({})), fs.readFileSync(path.join(__dirname, 'svg', file), 'utf8'), file);
  }
}

console.log('convert_test: all passed');
