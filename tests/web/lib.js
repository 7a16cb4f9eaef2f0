// What the browser build's end-to-end tests share: the page opened in a
// browser with its scheduling counted, the menu chosen by name, the scene's
// cells and pixels read off its picture at one pixel a pixel, checks that
// count their failures.
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { pathToFileURL } = require('url');

function pageFromArguments() {
  const file = path.resolve(process.argv[2] || '');
  if (!fs.existsSync(file)) {
    console.error(`FAIL: no page at ${file} (make web first)`);
    process.exit(1);
  }
  return { file, url: pathToFileURL(file).href };
}
const { file: pageFile, url: pageURL } = pageFromArguments();

// The well: 16 columns of 16 pixels; interior columns 1 to 14, rows 2 to 19.
const kTile = 16, kLeft = 1, kRight = 15, kTop = 2, kBottom = 20;

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
async function waitFor(seconds, condition) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    if (await condition()) return true;
    if (Date.now() > end) return false;
    await sleep(50);
  }
}

// Counts the animation frames and timeouts the page asks for, and notes
// whether it listens for gamepads.
function countScheduling() {
  window.kobbletScheduled = 0;
  window.kobbletListensForPads = false;
  const listen = window.addEventListener.bind(window);
  window.addEventListener = (type, ...rest) => {
    if (type === 'gamepadconnected') window.kobbletListensForPads = true;
    return listen(type, ...rest);
  };
  const frame = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (f) => { window.kobbletScheduled++; return frame(f); };
  const timeout = window.setTimeout.bind(window);
  window.setTimeout = (f, ms, ...rest) => { window.kobbletScheduled++; return timeout(f, ms, ...rest); };
}

// The main window's menu bar once the window is shown: the page shows it
// once it is laid out at its scale.
const kShownMenuBar = '.kobblet-window:not([hidden]) .kobblet-menubar';

// A page of folder's that holds url in a frame of width by height.
function frameHost(folder, url, width, height) {
  const host = path.join(folder, 'host.html');
  fs.writeFileSync(host, '<!doctype html><title>frame</title><body style="margin:0">' +
    `<iframe src="${url}" width="${width}" height="${height}" style="border:0;display:block"></iframe>`);
  return host;
}

async function openPage(browser, viewport, url = pageURL) {
  const page = await browser.newPage();
  const requests = [];
  page.on('request', (r) => requests.push(r.url()));
  page.on('pageerror', (e) => check(false, `no script error (${e.message})`));
  await page.evaluateOnNewDocument(countScheduling);
  if (viewport) await page.emulate({ viewport, userAgent: await browser.userAgent() });
  await page.goto(url);
  await page.waitForSelector(kShownMenuBar);
  page.requests = requests;
  return page;
}

async function choose(page, menu, item) {
  await page.click(`.kobblet-menu-title:nth-of-type(${menu})`);
  if (item) {
    const selector = `.kobblet-menu:not([hidden]) .kobblet-menu-item:nth-of-type(${item})`;
    await page.waitForSelector(selector);
    await page.click(selector);
  }
}
const GAME = 1, SETTINGS = 2, ABOUT = 3, EXIT = 4;
const START = 1, RESTART = 2;
const FASTER = 2, NORMAL = 3, GRID = 4;

// What each interior cell of the scene shows: '.' white, '#' anything else.
async function cells(page) {
  return page.evaluate((kTile, kLeft, kRight, kTop, kBottom) => {
    const canvas = document.querySelector('canvas.kobblet-image').kobbletScene;
    if (!canvas || canvas.width === 0) return null;
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const white = (x, y) => {
      const o = (y * canvas.width + x) * 4;
      return data[o] === 255 && data[o + 1] === 255 && data[o + 2] === 255;
    };
    const rows = [];
    for (let row = kTop; row < kBottom; ++row) {
      let line = '';
      for (let col = kLeft; col < kRight; ++col) {
        const x = col * kTile, y = row * kTile;
        line += white(x + 8, y + 8) && white(x + 2, y + 2) && white(x + 13, y + 13) ? '.' : '#';
      }
      rows.push(line);
    }
    return rows;
  }, kTile, kLeft, kRight, kTop, kBottom);
}
function filled(rows) {
  const at = [];
  rows.forEach((line, r) => [...line].forEach((c, col) => { if (c === '#') at.push([col, r]); }));
  return at;
}
const moved = (rows, dc, dr) => JSON.stringify(filled(rows).map(([c, r]) => [c + dc, r + dr]));
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

async function pixel(page, x, y) {
  return page.evaluate((x, y) => {
    const canvas = document.querySelector('canvas.kobblet-image').kobbletScene;
    return [...canvas.getContext('2d').getImageData(x, y, 1, 1).data.slice(0, 3)];
  }, x, y);
}
// Pixels near black, as only text draws them, in the game-over text's box.
async function inkInTheMiddle(page) {
  return page.evaluate(() => {
    const canvas = document.querySelector('canvas.kobblet-image').kobbletScene;
    const data = canvas.getContext('2d').getImageData(60, 155, 140, 45).data;
    let ink = 0;
    for (let o = 0; o < data.length; o += 4) if (data[o] + data[o + 1] + data[o + 2] < 60) ink++;
    return ink;
  });
}
const scheduled = (page) => page.evaluate(() => window.kobbletScheduled);
async function schedulesNothingFor(page, ms) {
  const before = await scheduled(page);
  await sleep(ms);
  return (await scheduled(page)) === before;
}
// The page's start finds its faces in short tasks of its own: once they are
// over, the page schedules nothing for ms.
async function comesToRest(page, ms) {
  return waitFor(3, () => schedulesNothingFor(page, ms));
}
async function holdsStill(page) {
  const before = await cells(page);
  await sleep(700);
  return same(before, await cells(page));
}

// Converts a screenshot to raw RGB with ImageMagick.
function rgbOf(png) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kobblet-play-'));
  try {
    fs.writeFileSync(path.join(folder, 'shot.png'), png);
    const out = execFileSync('convert', [path.join(folder, 'shot.png'), '-depth', '8', 'rgb:-'],
      { maxBuffer: 64 << 20 });
    return out;
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// The end of a test program: what failed, and its exit status.
async function runParts(browser, parts, passed) {
  try {
    for (const part of parts) {
      try {
        await part(browser);
      } catch (e) {
        check(false, `${part.name} ran to its end (${e.message})`);
      }
    }
  } finally {
    await browser.close();
  }
  console.log(failures ? `${failures} checks failed` : passed);
  process.exit(failures ? 1 : 0);
}

module.exports = { pageFile, pageURL, kShownMenuBar, frameHost, kTile, kLeft, kRight, kTop, kBottom, check, sleep, waitFor,
  openPage, choose, GAME, SETTINGS, ABOUT, EXIT, START, RESTART, FASTER, NORMAL, GRID, cells, filled,
  moved, same, pixel, inkInTheMiddle, scheduled, schedulesNothingFor, comesToRest, holdsStill, rgbOf, runParts };
