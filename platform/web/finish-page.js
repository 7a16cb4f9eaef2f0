#!/usr/bin/env node
// Finishes the linked page in place: the program's icon as the page's
// favicon, touch icon and installable app's icons (enlarged by whole
// factors, each pixel a block), the app's manifest, all as data: addresses,
// and a Content-Security-Policy that lets run only the page's own script
// and style, by their hashes.
//   finish-page.js <MAINICON.png> <KobbletSimp.html>
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const zlib = require('zlib');

const [iconPath, pagePath] = process.argv.slice(2);
if (!pagePath || !iconPath) {
  console.error('usage: finish-page.js <icon.png> <page.html>');
  process.exit(2);
}

// The PNG chunks' checksum.
const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 255] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

// The RGBA pixels of an 8-bit RGBA, non-interlaced PNG: the icon's form.
function decodePng(file) {
  const signature = '89504e470d0a1a0a';
  if (file.subarray(0, 8).toString('hex') !== signature) throw new Error(`${iconPath} is no PNG`);
  let width = 0, height = 0;
  const data = [];
  for (let at = 8; at < file.length;) {
    const length = file.readUInt32BE(at), type = file.toString('latin1', at + 4, at + 8);
    const body = file.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[9] !== 6 || body[12] !== 0)
        throw new Error(`${iconPath} is not 8-bit RGBA without interlace`);
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * 4, pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= 4 ? pixels[y * stride + x - 4] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= 4 && y > 0 ? pixels[(y - 1) * stride + x - 4] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      pixels[y * stride + x] = (line[x] + predictor) & 255;
    }
  }
  return { width, height, pixels };
}

function encodePng({ width, height, pixels }) {
  const chunk = (type, body) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(body.length, 0);
    head.write(type, 4, 'latin1');
    const tail = Buffer.alloc(4);
    tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
    return Buffer.concat([head, body, tail]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 6, 0, 0, 0], 8);
  const raw = Buffer.alloc((width * 4 + 1) * height);
  for (let y = 0; y < height; ++y)
    pixels.copy(raw, y * (width * 4 + 1) + 1, y * width * 4, (y + 1) * width * 4);
  return Buffer.concat([Buffer.from('89504e470d0a1a0a', 'hex'), chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(raw, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

// Each pixel an n x n block.
function enlarge(image, n) {
  const width = image.width * n, height = image.height * n, pixels = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x)
      image.pixels.copy(pixels, (y * width + x) * 4, (Math.floor(y / n) * image.width + Math.floor(x / n)) * 4,
        (Math.floor(y / n) * image.width + Math.floor(x / n)) * 4 + 4);
  return { width, height, pixels };
}

const dataURL = (type, bytes) => `data:${type};base64,${bytes.toString('base64')}`;
const iconFile = fs.readFileSync(iconPath);
const icon = decodePng(iconFile);
const appIcon = (size) => {
  if (size % icon.width !== 0) throw new Error(`${size} is no whole multiple of the icon's ${icon.width}`);
  return dataURL('image/png', encodePng(enlarge(icon, size / icon.width)));
};
const icon192 = appIcon(192), icon512 = appIcon(512);

let page = fs.readFileSync(pagePath, 'utf8');
const title = (page.match(/<title>([^<]*)<\/title>/) || [])[1] || 'Kobblet';
const manifest = {
  name: title,
  short_name: 'Kobblet',
  lang: 'zh-CN',
  start_url: '.',
  scope: '.',
  display: 'standalone',
  background_color: '#3a6ea5',
  theme_color: '#3a6ea5',
  icons: [
    { src: icon192, sizes: '192x192', type: 'image/png', purpose: 'any' },
    { src: icon512, sizes: '512x512', type: 'image/png', purpose: 'any' }
  ]
};
const fill = (name, value) => {
  if (!page.includes(name)) throw new Error(`the page has no ${name} to fill`);
  page = page.split(name).join(value);
};
fill('@KOBBLET_ICON_32@', dataURL('image/png', iconFile));
fill('@KOBBLET_ICON_192@', icon192);
fill('@KOBBLET_MANIFEST@', 'data:application/manifest+json,' + encodeURIComponent(JSON.stringify(manifest)));

// The program's WebAssembly, which the linker put in the script as a base64
// string, goes into a data block of its own before the script, compressed:
// the page is half the size, and the browser neither scans the string as
// part of the script nor parses it as one long address. The page's script
// unpacks it (page/page.js).
const codeAddress = /wasmBinaryFile\s*=\s*"data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)"/;
const code = page.match(codeAddress);
if (!code) throw new Error('the page carries no WebAssembly to pack');
if (!page.includes('<script>')) throw new Error('the page has no script to put its code before');
const packed = zlib.gzipSync(Buffer.from(code[1], 'base64'), { level: 9 }).toString('base64');
page = page.replace(codeAddress, 'wasmBinaryFile=""');
page = page.replace('<script>', `<script type="application/gzip" id="kobblet-code">${packed}</script>\n<script>`);

// The hashes of the page's own scripts and styles, and nothing else.
const hashes = (tag) => [...page.matchAll(new RegExp(`<${tag}>([\\s\\S]*?)</${tag}>`, 'g'))]
  .map((m) => `'sha256-${crypto.createHash('sha256').update(m[1], 'utf8').digest('base64')}'`);
const scripts = hashes('script'), styles = hashes('style');
if (scripts.length === 0 || styles.length === 0) throw new Error('the page has no script or style to hash');
const markup = page.replace(/<script>[\s\S]*?<\/script>/g, '').replace(/<style>[\s\S]*?<\/style>/g, '');
if (/<script[^>]*\bsrc=|\son[a-z]+=|\sstyle="/i.test(markup))
  throw new Error('the page has a script, handler or style the policy would block');
const policy = [
  "default-src 'none'",
  // The program compiles its WebAssembly, which it reads from the page
  // through a data: address.
  `script-src ${scripts.join(' ')} 'wasm-unsafe-eval'`,
  `style-src ${styles.join(' ')}`,
  'img-src data: blob:',
  'connect-src data:',
  'manifest-src data:',
  "base-uri 'none'",
  "form-action 'none'"
].join('; ');
fill('@KOBBLET_CSP@', policy);
fs.writeFileSync(pagePath, page);
