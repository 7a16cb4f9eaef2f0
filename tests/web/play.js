// Plays the browser build's single page, opened from disk in headless
// Chromium, as a player would: the menu by mouse and by keyboard, the keys,
// the grid lines, a game over at 1 ms, Restart, the about box, an error
// shown while the game goes on, 退出, a screen of twice the pixels, the
// touch keys, and an accessibility audit. The outcome is read off the
// canvas's pixels.
//   node play.js <KobbletSimp.html>
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { pathToFileURL } = require('url');
const { launch } = require('./browser.js');

const pageFile = path.resolve(process.argv[2] || '');
if (!fs.existsSync(pageFile)) {
  console.error(`FAIL: no page at ${pageFile} (make web first)`);
  process.exit(1);
}
const pageURL = pathToFileURL(pageFile).href;
const axeSource = path.join(process.env.KOBBLET_NPM || '', 'node_modules', 'axe-core', 'axe.min.js');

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

// Counts the animation frames and timeouts the page asks for.
function countScheduling() {
  window.kobbletScheduled = 0;
  const frame = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (f) => { window.kobbletScheduled++; return frame(f); };
  const timeout = window.setTimeout.bind(window);
  window.setTimeout = (f, ms, ...rest) => { window.kobbletScheduled++; return timeout(f, ms, ...rest); };
}

async function openPage(browser, viewport) {
  const page = await browser.newPage();
  const requests = [];
  page.on('request', (r) => requests.push(r.url()));
  page.on('pageerror', (e) => check(false, `no script error (${e.message})`));
  await page.evaluateOnNewDocument(countScheduling);
  if (viewport) await page.emulate({ viewport, userAgent: await browser.userAgent() });
  await page.goto(pageURL);
  await page.waitForSelector('.kobblet-menubar');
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
    const canvas = document.querySelector('canvas.kobblet-image');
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
    const canvas = document.querySelector('canvas.kobblet-image');
    return [...canvas.getContext('2d').getImageData(x, y, 1, 1).data.slice(0, 3)];
  }, x, y);
}
// Pixels near black, as only text draws them, in the game-over text's box.
async function inkInTheMiddle(page) {
  return page.evaluate(() => {
    const canvas = document.querySelector('canvas.kobblet-image');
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
async function holdsStill(page) {
  const before = await cells(page);
  await sleep(700);
  return same(before, await cells(page));
}

async function play(browser) {
  const page = await openPage(browser);
  check(await page.title() === 'Kobblet(简洁版)', 'the title is Kobblet(简洁版)');
  check(same(await page.$$eval('.kobblet-menu-title', (b) => b.map((e) => e.textContent)),
    ['游戏', '设置', '关于', '退出']), 'the menu bar holds 游戏, 设置, 关于, 退出');
  const menus = await page.$$eval('.kobblet-menu', (m) => m.map((e) =>
    [...e.children].map((c) => (c.getAttribute('role') === 'separator' ? '-' : c.textContent))));
  check(same(menus, [['开始', '-', '重新开始', '暂停/继续'],
    ['速度减慢100ms', '速度加快100ms', '正常速度(500ms)', '-', '网格(显示/关闭)']]),
  'the two menus hold their items and separators in order');
  check(await schedulesNothingFor(page, 500), 'before Start the page schedules no frame');

  await choose(page, GAME, START);
  check(await waitFor(3, async () => (await cells(page)) !== null), 'Start shows the scene');
  check(!same(await pixel(page, 0, 16), [255, 255, 255]), 'the walls are drawn');
  const first = await cells(page);
  check(filled(first).length >= 3 && filled(first).length <= 4, 'one piece waits in the well');
  check(await waitFor(3, async () => !same(first, await cells(page))), 'the piece falls');

  await page.keyboard.press('Enter');
  check(await waitFor(3, () => holdsStill(page)), 'Enter pauses the game');
  check(await schedulesNothingFor(page, 300), 'while paused the page schedules no frame');
  const still = await cells(page);
  await page.keyboard.press('ArrowLeft');
  check(moved(await cells(page), 1, 0) === moved(still, 0, 0), 'Left shifts the piece a column left');
  await page.keyboard.press('ArrowRight');
  check(same(await cells(page), still), 'Right shifts it back');
  for (let i = 0; i < 4; ++i) await page.keyboard.press('ArrowUp');
  check(same(await cells(page), still), 'Up four times turns it round to where it was');
  await page.keyboard.press('ArrowDown');
  check(moved(await cells(page), 0, -1) === moved(still, 0, 0), 'Down pushes it a row down');

  await choose(page, SETTINGS, GRID);
  check(same(await pixel(page, 48, 250), [240, 240, 255]), 'the grid lines are shown');
  await choose(page, SETTINGS, GRID);
  check(same(await pixel(page, 48, 250), [255, 255, 255]), 'and hidden again');

  // The menu by keyboard: F10, across to 设置, down to 网格, Enter. The
  // mouse is moved off the menus first, since an item under it takes the
  // focus as a desktop menu's does.
  await page.mouse.move(5, 400);
  await page.keyboard.press('F10');
  check(await page.evaluate(() => document.activeElement.textContent) === '游戏',
    'F10 gives the keyboard to the menu bar');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowDown');
  check(await page.evaluate(() => document.activeElement.textContent) === '速度减慢100ms',
    'Right and Down open 设置 at its first item');
  for (let i = 0; i < 3; ++i) await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  check(same(await pixel(page, 48, 250), [240, 240, 255]), 'Enter on 网格 shows the grid lines');
  await page.keyboard.press('Alt');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Escape');
  await page.keyboard.press('Escape');
  const beforeKey = await cells(page);
  await page.keyboard.press('ArrowLeft');
  check(!same(await cells(page), beforeKey), 'Escape twice gives the keys back to the game');

  // The about box: keys do not reach the game, its timer goes on.
  await choose(page, ABOUT);
  check(await waitFor(2, () => page.$eval('dialog.kobblet-dialog', (d) => d.open)),
    '关于 opens the about box as a modal dialog');
  check((await page.$eval('dialog.kobblet-dialog', (d) => d.innerText)).includes('(Ver 2.6)'),
    'the about box shows the version of the build');
  check(await page.$eval('dialog .kobblet-link', (a) => a.target === '_blank' &&
    a.rel.includes('noopener')), 'its links open a new tab without a way back');
  const aside = await cells(page);
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('ArrowUp');
  check(same(await cells(page), aside), 'keys do not reach the game while the box is open');
  await page.keyboard.press('Enter');
  check(await waitFor(2, async () => (await page.$$('dialog[open]')).length === 0),
    'Enter closes the about box');
  await page.keyboard.press('Enter'); // resumes
  await choose(page, ABOUT);
  const behind = await cells(page);
  check(await waitFor(3, async () => !same(behind, await cells(page))),
    'the game goes on falling behind the about box');
  await page.keyboard.press('Escape');
  check(await waitFor(2, async () => (await page.$$('dialog[open]')).length === 0),
    'Escape closes it too');

  // A game over at 1 ms.
  for (let i = 0; i < 5; ++i) await choose(page, SETTINGS, FASTER);
  check(await waitFor(30, async () => (await inkInTheMiddle(page)) > 20),
    'at 1 ms the well fills up and the game-over text is drawn');
  check(await waitFor(3, () => holdsStill(page)), 'the game is over: the scene holds still');
  check(await schedulesNothingFor(page, 300), 'after game over the page schedules no frame');

  await choose(page, SETTINGS, NORMAL);
  await choose(page, GAME, RESTART);
  const restarted = await cells(page);
  check(filled(restarted).length === 0, 'Restart empties the well');
  check(await waitFor(3, async () => (await inkInTheMiddle(page)) === 0), 'and blanks the text');
  check(await waitFor(3, async () => !same(restarted, await cells(page))), 'and plays on');

  await choose(page, EXIT);
  check(await page.$eval('#kobblet-ended', (e) => !e.hidden), '退出 says that the game has ended');
  check(await page.$eval('.kobblet-window', (e) => e.hidden), 'and the window is gone');
  check(await schedulesNothingFor(page, 500), 'after 退出 the page schedules nothing');
  // The page's own pictures come from its code as data: and blob: addresses.
  const local = page.requests.filter((u) => !/^(data|blob):/.test(u));
  check(local.length === 1 && local[0] === pageURL,
    `the single file plays from disk and fetches nothing (${local.join(', ')})`);
  await page.close();
}

// A page whose canvas cannot measure text fails its Start with a message
// box; the page goes on and the next Start plays.
async function errorShown(browser) {
  const page = await openPage(browser);
  await page.evaluate(() => {
    window.kobbletMeasure = KobbletPage.measure;
    KobbletPage.measure = () => null;
  });
  await choose(page, GAME, START);
  const box = await page.waitForSelector('dialog.kobblet-error[open]', { timeout: 3000 }).catch(() => null);
  check(box !== null, 'an error in a command is shown in a message box');
  if (box) {
    check((await box.evaluate((b) => b.innerText)).includes('canvas'), 'with its message');
    await page.evaluate(() => { KobbletPage.measure = window.kobbletMeasure; });
    await page.click('dialog.kobblet-error button');
  }
  await choose(page, GAME, START);
  const first = await cells(page);
  check(first !== null && await waitFor(3, async () => !same(first, await cells(page))),
    'and the game goes on: the next Start plays');
  await page.close();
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

// On a screen of two or three device pixels to one, every scene pixel is a
// crisp block of that many.
async function crisp(browser) {
  for (const ratio of [2, 3]) await crispAt(browser, ratio);
}
async function crispAt(browser, ratio) {
  const page = await openPage(browser, { width: 480, height: 600, deviceScaleFactor: ratio });
  await choose(page, GAME, START);
  await waitFor(3, async () => (await cells(page)) !== null);
  await page.keyboard.press('Enter');
  await choose(page, SETTINGS, GRID);
  const box = await page.$eval('canvas.kobblet-image', (c) => {
    const r = c.getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
  check(Number.isInteger(box.x * ratio) && Number.isInteger(box.y * ratio),
    `at devicePixelRatio ${ratio} the scene lies on whole device pixels (${box.x}, ${box.y})`);
  const scene = await page.$eval('canvas.kobblet-image', (c) =>
    [...c.getContext('2d').getImageData(0, 0, c.width, c.height).data]);
  const shot = rgbOf(await page.screenshot({ clip: box, captureBeyondViewport: false }));
  const width = box.width * ratio, height = box.height * ratio;
  let differ = 0;
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) {
      const s = (Math.floor(y / ratio) * box.width + Math.floor(x / ratio)) * 4, o = (y * width + x) * 3;
      if (shot[o] !== scene[s] || shot[o + 1] !== scene[s + 1] || shot[o + 2] !== scene[s + 2]) differ++;
    }
  check(shot.length === width * height * 3 && differ === 0,
    `and each scene pixel is a ${ratio} x ${ratio} block of its colour (${differ} differ)`);
  await page.close();
}

// On a touch screen a row of buttons plays the game, and the page fits a
// narrow portrait screen; with a mouse the row is not shown.
async function touch(browser) {
  const desk = await openPage(browser);
  check(await desk.$eval('#kobblet-touch', (e) => getComputedStyle(e).display === 'none'),
    'with a mouse the touch keys are hidden');
  await desk.close();
  const page = await openPage(browser,
    { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  check(await page.evaluate(() => matchMedia('(pointer: coarse)').matches), 'the screen is a touch one');
  check(await page.$eval('#kobblet-touch', (e) => getComputedStyle(e).display !== 'none'),
    'on a touch screen the touch keys are shown');
  check(await page.evaluate(() => document.documentElement.scrollWidth <= 360),
    'the page fits a 360-pixel-wide screen');
  await page.tap('.kobblet-menu-title:nth-of-type(1)');
  await page.tap('.kobblet-menu:not([hidden]) .kobblet-menu-item:nth-of-type(1)');
  await waitFor(3, async () => (await cells(page)) !== null);
  await page.tap('#kobblet-touch [data-code="Enter"]');
  await waitFor(3, () => holdsStill(page));
  const still = await cells(page);
  await page.tap('#kobblet-touch [data-code="ArrowLeft"]');
  check(moved(await cells(page), 1, 0) === moved(still, 0, 0), 'the ← button shifts the piece');
  const size = await page.$eval('#kobblet-touch button', (b) => b.getBoundingClientRect().width);
  check(size >= 44, `the buttons are large enough for a thumb (${size} px)`);
  await page.close();
}

async function audit(browser) {
  const page = await openPage(browser);
  await page.addScriptTag({ path: axeSource });
  const violations = async (what) => {
    const found = await page.evaluate(async () => (await axe.run(document)).violations
      .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
    check(found.length === 0, `the accessibility audit finds nothing ${what}${found.length ? ': ' + found.join('; ') : ''}`);
  };
  await violations('on the page');
  await choose(page, GAME, START);
  await page.click('.kobblet-menu-title:nth-of-type(2)');
  await violations('with a menu open');
  await page.keyboard.press('Escape');
  await page.keyboard.press('Escape');
  check(/得分/.test(await page.$eval('canvas.kobblet-image', (c) => c.getAttribute('aria-label') || '')),
    'the scene has a text alternative with the score');
  await choose(page, ABOUT);
  await violations('with the about box open');
  await page.close();
}

(async () => {
  const browser = await launch();
  try {
    for (const part of [play, errorShown, crisp, touch, audit]) {
      try {
        await part(browser);
      } catch (e) {
        check(false, `${part.name} ran to its end (${e.message})`);
      }
    }
  } finally {
    await browser.close();
  }
  console.log(failures ? `${failures} checks failed` : 'the page plays as the desktop program does');
  process.exit(failures ? 1 : 0);
})();
