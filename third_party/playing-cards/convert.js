#!/usr/bin/env node
// Turns the React components of @letele/playing-cards (dist/index.esm.js)
// into plain SVG files that a small rasterizer (nanosvg) draws as they are:
// every <use> of a <symbol> or shape becomes a group with one matrix, the
// back's <pattern> becomes the diamonds it tiles, and nothing else is left
// in <defs>. Run by hand when the deck is updated (see UPSTREAM):
//   node convert.js path/to/package/dist/index.esm.js OUTPUT_FOLDER
// It fails rather than guess when it meets anything it does not know.
'use strict';
const fs = require('fs');
const path = require('path');

// The module, evaluated with a createElement that builds a plain tree.
function LoadComponents(file) {
  let source = fs.readFileSync(file, 'utf8');
  source = source.replace(/^import .*$/gm, '');
  const exported = source.match(/^export \{([^}]*)\};?\s*$/m);
  if (!exported) throw new Error('no export list in ' + file);
  source = source.replace(exported[0], '');
  const names = exported[1].split(',').map((entry) => entry.trim().split(/\s+as\s+/));
  const body = source + '\nreturn {' + names.map(([local, name]) => `${name}: ${local}`).join(',') + '};';
  const React = {
    createElement: (type, props, ...children) => ({
      type,
      props: props || {},
      children: children.flat(Infinity).filter((c) => c !== null && c !== undefined && c !== false),
    }),
  };
  return new Function('React', '_extends', body)(React, Object.assign);
}

// 2-D affine matrices [a b c d e f], as SVG's matrix() names them.
const kIdentity = [1, 0, 0, 1, 0, 0];
function Multiply(m, n) {
  return [
    m[0] * n[0] + m[2] * n[1], m[1] * n[0] + m[3] * n[1],
    m[0] * n[2] + m[2] * n[3], m[1] * n[2] + m[3] * n[3],
    m[0] * n[4] + m[2] * n[5] + m[4], m[1] * n[4] + m[3] * n[5] + m[5],
  ];
}
const Translate = (x, y) => [1, 0, 0, 1, x, y];
const Scale = (x, y) => [x, 0, 0, y, 0, 0];
function Rotate(degrees, cx = 0, cy = 0) {
  const r = (degrees * Math.PI) / 180;
  const m = [Math.cos(r), Math.sin(r), -Math.sin(r), Math.cos(r), 0, 0];
  return Multiply(Translate(cx, cy), Multiply(m, Translate(-cx, -cy)));
}

function ParseTransform(text) {
  let m = kIdentity;
  const re = /(matrix|translate|scale|rotate)\s*\(([^)]*)\)/g;
  let rest = text;
  for (let match; (match = re.exec(text));) {
    rest = rest.replace(match[0], '');
    const args = match[2].trim().split(/[\s,]+|(?=-)/).filter((s) => s !== '').map(Number);
    if (args.some(Number.isNaN)) throw new Error('bad transform ' + text);
    let t;
    switch (match[1]) {
      case 'matrix': t = args; break;
      case 'translate': t = Translate(args[0], args[1] || 0); break;
      case 'scale': t = Scale(args[0], args.length > 1 ? args[1] : args[0]); break;
      case 'rotate': t = Rotate(args[0], args[1] || 0, args[2] || 0); break;
    }
    if (t.length !== 6) throw new Error('bad transform ' + text);
    m = Multiply(m, t);
  }
  if (rest.trim() !== '') throw new Error('unknown transform ' + text);
  return m;
}

// How a symbol's viewBox maps into the box (x, y, width, height) of its use.
function ViewBoxMatrix(symbol, x, y, width, height) {
  const [vx, vy, vw, vh] = symbol.props.viewBox.trim().split(/[\s,]+/).map(Number);
  const sx = width / vw;
  const sy = height / vh;
  const align = symbol.props.preserveAspectRatio || 'xMidYMid';
  if (align === 'none') return Multiply(Translate(x, y), Multiply(Scale(sx, sy), Translate(-vx, -vy)));
  const [, ax, ay, slice] = align.match(/^x(Min|Mid|Max)Y(Min|Mid|Max)(?:\s+(meet|slice))?$/) || [];
  if (!ax) throw new Error('unknown preserveAspectRatio ' + align);
  const s = slice === 'slice' ? Math.max(sx, sy) : Math.min(sx, sy);
  const shift = (where, room) => (where === 'Min' ? 0 : where === 'Mid' ? room / 2 : room);
  const tx = x + shift(ax, width - vw * s) - vx * s;
  const ty = y + shift(ay, height - vh * s) - vy * s;
  return [s, 0, 0, s, tx, ty];
}

const kAttributeNames = {
  fill: 'fill', stroke: 'stroke', strokeWidth: 'stroke-width', strokeLinecap: 'stroke-linecap',
  strokeLinejoin: 'stroke-linejoin', strokeMiterlimit: 'stroke-miterlimit',
  strokeDasharray: 'stroke-dasharray', fillRule: 'fill-rule', opacity: 'opacity',
  fillOpacity: 'fill-opacity', strokeOpacity: 'stroke-opacity',
  d: 'd', x: 'x', y: 'y', width: 'width', height: 'height', rx: 'rx', ry: 'ry',
};
// Props that only name, label or link; they draw nothing.
const kIgnored = new Set(['id', 'className', 'xmlns', 'xmlnsXlink', 'aria-labelledby', 'xlinkHref',
  'transform', 'viewBox', 'preserveAspectRatio']);
const kStyleNames = ['fill', 'stroke', 'strokeWidth', 'strokeLinecap', 'strokeLinejoin',
  'strokeMiterlimit', 'strokeDasharray', 'fillRule', 'opacity', 'fillOpacity', 'strokeOpacity'];

const Number4 = (v) => String(+(+v).toFixed(4));
function Attributes(props, names) {
  let out = '';
  for (const key of names) {
    if (props[key] === undefined) continue;
    if (!kAttributeNames[key]) throw new Error('unknown attribute ' + key);
    const value = typeof props[key] === 'number' ? Number4(props[key]) : String(props[key]);
    out += ` ${kAttributeNames[key]}="${value.replace(/&/g, '&amp;').replace(/"/g, '&quot;')}"`;
  }
  return out;
}
function ShapeAttributes(props) {
  for (const key of Object.keys(props)) {
    if (!kIgnored.has(key) && !kAttributeNames[key]) throw new Error('unknown attribute ' + key);
  }
  return Attributes(props, Object.keys(props).filter((k) => kAttributeNames[k]));
}
// Six significant digits; the floating-point residue of an exact zero
// (sin 180°) is written as 0.
const MatrixText = (m) => `matrix(${m.map((v) => String(Math.abs(v) < 1e-9 ? 0 : +v.toPrecision(6))).join(' ')})`;
function Group(matrix, styleProps, inner) {
  const transform = matrix.every((v, i) => Math.abs(v - kIdentity[i]) < 1e-9) ? '' : ` transform="${MatrixText(matrix)}"`;
  return `<g${transform}${Attributes(styleProps, kStyleNames)}>${inner}</g>`;
}

function CollectIds(node, ids) {
  if (node.props.id) ids.set(node.props.id, node);
  for (const child of node.children) if (typeof child === 'object') CollectIds(child, ids);
}

// The diamonds a userSpaceOnUse pattern tile of one diamond paints into a
// rounded rectangle: the whole diamonds inside it (the rest would be clipped
// by the rounding, which a rasterizer without clipping cannot do).
function FlattenPattern(pattern, rect) {
  const tile = pattern.children.filter((c) => typeof c === 'object');
  if (pattern.props.patternUnits !== 'userSpaceOnUse' || tile.length !== 1 || tile[0].type !== 'path' ||
      tile[0].props.d !== 'm3 0 3 3-3 3-3-3Z' || pattern.props.width !== 6 || pattern.props.height !== 6) {
    throw new Error('unknown pattern ' + pattern.props.id);
  }
  const { x, y, width, height } = rect.props;
  const r = rect.props.rx || 0;
  const inside = (px, py) => {
    const dx = Math.max(x + r - px, 0, px - (x + width - r));
    const dy = Math.max(y + r - py, 0, py - (y + height - r));
    return px >= x && px <= x + width && py >= y && py <= y + height && dx * dx + dy * dy <= r * r;
  };
  let d = '';
  for (let ty = Math.floor(y / 6) * 6; ty < y + height; ty += 6) {
    for (let tx = Math.floor(x / 6) * 6; tx < x + width; tx += 6) {
      const corners = [[tx + 3, ty], [tx + 6, ty + 3], [tx + 3, ty + 6], [tx, ty + 3]];
      if (corners.every(([px, py]) => inside(px, py))) d += `M${tx + 3} ${ty}l3 3-3 3-3-3z`;
    }
  }
  const fill = tile[0].props.fill || '#000';
  return `<path fill="${fill}" d="${d}"/>`;
}

function Convert(node, ids) {
  if (typeof node !== 'object') throw new Error('text outside <text>: ' + node);
  const props = node.props;
  switch (node.type) {
    case 'defs':
    case 'title':
      return '';
    case 'text':
      // Only the ace of spades has text: the artist's web address under
      // its pip. A rasterizer without fonts cannot draw it, so it goes.
      if (!ids.has('text-allowed')) throw new Error('text outside the ace of spades');
      return '';
    case 'g': {
      const inner = node.children.map((c) => Convert(c, ids)).join('');
      return Group(props.transform ? ParseTransform(props.transform) : kIdentity, props, inner);
    }
    case 'rect': {
      const fill = typeof props.fill === 'string' && props.fill.match(/^url\(#(.*)\)$/);
      if (fill) return FlattenPattern(ids.get(fill[1]), node);
      return `<rect${ShapeAttributes(props)}/>`;
    }
    case 'path':
      return `<path${ShapeAttributes(props)}/>`;
    case 'use': {
      const target = ids.get((props.xlinkHref || '').replace(/^#/, ''));
      if (!target) throw new Error('use of an unknown id ' + props.xlinkHref);
      const x = props.x || 0;
      const y = props.y || 0;
      let m = props.transform ? ParseTransform(props.transform) : kIdentity;
      let inner;
      if (target.type === 'symbol') {
        if (props.width === undefined || props.height === undefined) throw new Error('use of a symbol without a size');
        m = Multiply(m, ViewBoxMatrix(target, x, y, props.width, props.height));
        inner = target.children.map((c) => Convert(c, ids)).join('');
      } else {
        m = Multiply(m, Translate(x, y));
        const { id, ...shape } = target.props;
        inner = Convert({ ...target, props: shape }, ids);
      }
      return Group(m, props, inner);
    }
    default:
      throw new Error('unknown element ' + node.type);
  }
}

function ConvertCard(tree) {
  if (tree.type !== 'svg') throw new Error('a card is not an <svg>');
  const ids = new Map();
  CollectIds(tree, ids);
  if (/^S-A_/.test(tree.props.className)) ids.set('text-allowed', tree);
  const { viewBox, width, height } = tree.props;
  const inner = tree.children.map((c) => Convert(c, ids)).join('');
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" viewBox="${viewBox}">${inner}</svg>\n`;
}

// Our file names: the rank (a, 2..10, j, q, k) after the suit letter, as
// upstream names them, in lower case; b1 and b2 the backs. The jokers carry
// text and are not part of the deck we use.
function FileName(component) {
  return component.toLowerCase() + '.svg';
}

function Main() {
  const [input, output] = process.argv.slice(2);
  if (!input || !output) {
    console.error('usage: node convert.js dist/index.esm.js OUTPUT_FOLDER');
    process.exit(2);
  }
  const components = LoadComponents(input);
  fs.mkdirSync(output, { recursive: true });
  let count = 0;
  for (const name of Object.keys(components).sort()) {
    if (name === 'J1' || name === 'J2') continue;
    const svg = ConvertCard(components[name]({}));
    fs.writeFileSync(path.join(output, FileName(name)), svg);
    ++count;
  }
  console.log(`${count} files written to ${output}`);
}

module.exports = { ConvertCard, LoadComponents, ParseTransform, ViewBoxMatrix };
if (require.main === module) Main();
