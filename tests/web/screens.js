// The page on screens of every size and pixel ratio, in headless Chromium:
// the window fills its space with each scene pixel an N x N block of device
// pixels, the scene's texts drawn at device resolution, nothing cut off in a
// small frame, a new ratio followed, every target large enough, and no
// layout shift from load to a running game.
//   node screens.js <KobbletSimp.html>
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { pathToFileURL } = require('url');
const { launch, inFirefox } = require('./browser.js');
const {
  pageURL, kShownMenuBar, frameHost, check, waitFor, openPage, choose, GAME, SETTINGS, START, GRID, cells, moved, rgbOf, runParts
} = require('./lib.js');

const axeSource = path.join(process.env.KOBBLET_NPM || '', 'node_modules', 'axe-core', 'axe.min.js');
const scaling = (page) => page.evaluate(() => KobbletPage.scaling());
const nextFrames = (page) => page.evaluate(() => new Promise((r) =>
  requestAnimationFrame(() => requestAnimationFrame(r))));

async function startPaused(page) {
  await choose(page, GAME, START);
  await waitFor(3, async () => (await cells(page)) !== null);
  await page.keyboard.press('Enter');
}

// The window's height against the viewport's, and N, on common screens.
async function fills(browser) {
  const screens = [
    { width: 1920, height: 1080, deviceScaleFactor: 1, n: 3 },
    { width: 1366, height: 768, deviceScaleFactor: 1, n: 2 },
    { width: 390, height: 844, deviceScaleFactor: 3, n: 4, isMobile: true, hasTouch: true }
  ];
  for (const { n, ...viewport } of screens) {
    const page = await openPage(browser, viewport);
    const before = await page.$eval('.kobblet-window', (w) => w.getBoundingClientRect().toJSON());
    await startPaused(page);
    const shown = await scaling(page);
    const window = await page.$eval('.kobblet-window', (w) => w.getBoundingClientRect().toJSON());
    const screen = `${viewport.width} x ${viewport.height} at ${viewport.deviceScaleFactor}`;
    // Start barely changes the window (as it was drawn, the layout's window
    // before the first game is a little taller than after, its board empty);
    // and before Start it fills its space as after.
    if (viewport.deviceScaleFactor === 1)
      check(before.height >= 0.9 * viewport.height,
        `${screen}: before Start the window is at least 90 % of the screen's height (${Math.round(before.height)})`);
    check(Math.abs(before.height - window.height) <= 0.15 * window.height &&
      Math.abs(before.width - window.width) <= 0.15 * window.width,
    `${screen}: the window is about as large before Start as after (${Math.round(before.width)} x ` +
      `${Math.round(before.height)}, then ${Math.round(window.width)} x ${Math.round(window.height)})`);
    check(shown.n === n, `${screen}: the scene gets ${n} device pixels a pixel (${shown.n})`);
    check(window.left >= 0 && window.right <= viewport.width + 0.01 && window.top >= 0 &&
      window.bottom <= viewport.height + 0.01, `${screen}: the window lies inside the screen`);
    if (viewport.deviceScaleFactor === 1)
      check(window.height >= 0.9 * viewport.height,
        `${screen}: the window is at least 90 % of the screen's height (${Math.round(window.height)})`);
    check(shown.bars >= 1 && shown.bars <= n / viewport.deviceScaleFactor + 1e-9,
      `${screen}: the bars grow by 1 to N / ratio (${shown.bars})`);
    await page.close();
  }
}

// At each ratio the scene's top left is on a whole device pixel and, out of
// its texts, every scene pixel an N x N block of its colour; at N >= 2 the
// texts are drawn anew (most of their ink differs within a block), at N = 1
// the canvas holds the scene's very bytes.
async function crisp(browser) {
  // At 3 the screens of most phones and of a desktop at 300 %, where a
  // size that layout rounded once blended the last column into its
  // neighbour.
  const screens = [[1, 600, 800], [1.25, 600, 800], [1.5, 600, 800], [1.75, 600, 800], [2, 600, 800],
    [3, 600, 800], [3, 1280, 900], [3, 390, 844]];
  for (const [ratio, viewWidth, viewHeight] of screens) {
    const page = await openPage(browser, { width: viewWidth, height: viewHeight, deviceScaleFactor: ratio });
    await startPaused(page);
    await choose(page, SETTINGS, GRID);
    await nextFrames(page);
    const { n } = await scaling(page);
    const view = await page.$eval('canvas.kobblet-image', (c) => {
      const r = c.getBoundingClientRect();
      return { x: r.left, y: r.top, width: r.width, height: r.height, sceneWidth: c.kobbletScene.width,
               sceneHeight: c.kobbletScene.height, runs: c.kobbletRuns.map((run) => ({ ...run })) };
    });
    const whole = (v) => Math.abs(v * ratio - Math.round(v * ratio)) < 1e-3;
    check(whole(view.x) && whole(view.y),
      `at ratio ${ratio} (N ${n}) the scene's top left is on a whole device pixel (${view.x}, ${view.y})`);
    const scene = await page.$eval('canvas.kobblet-image', (c) => {
      const s = c.kobbletScene;
      return [...s.getContext('2d').getImageData(0, 0, s.width, s.height).data];
    });
    if (n === 1) {
      const shown = await page.$eval('canvas.kobblet-image', (c) =>
        [...c.getContext('2d').getImageData(0, 0, c.width, c.height).data]);
      check(shown.length === scene.length && shown.every((v, i) => v === scene[i]),
        `at ratio ${ratio} (N 1) the canvas holds the scene byte for byte`);
    }
    const width = Math.round(view.width * ratio), height = Math.round(view.height * ratio);
    check(width === view.sceneWidth * n && height === view.sceneHeight * n,
      `at ratio ${ratio} the scene shows ${n} device pixels to its one (${width} x ${height})`);
    // The whole screen, read at the scene's device pixels: a clip of a
    // fractional size would be rounded outwards.
    const screen = rgbOf(await page.screenshot({ captureBeyondViewport: false }));
    const screenWidth = Math.round(viewWidth * ratio), left = Math.round(view.x * ratio), top = Math.round(view.y * ratio);
    const shot = Buffer.alloc(width * height * 3);
    for (let y = 0; y < height; ++y)
      screen.copy(shot, y * width * 3, ((top + y) * screenWidth + left) * 3, ((top + y) * screenWidth + left + width) * 3);
    const inRun = (sx, sy) => view.runs.some((r) =>
      sx >= r.left && sx < r.left + r.width && sy >= r.top && sy < r.top + r.height);
    const at = (x, y) => (y * width + x) * 3;
    let differ = 0;
    for (let y = 0; y < height; ++y)
      for (let x = 0; x < width; ++x) {
        const sx = Math.floor(x / n), sy = Math.floor(y / n);
        if (inRun(sx, sy)) continue;
        const s = (sy * view.sceneWidth + sx) * 4, o = at(x, y);
        if (shot[o] !== scene[s] || shot[o + 1] !== scene[s + 1] || shot[o + 2] !== scene[s + 2]) {
          if (differ < 5 && process.env.KOBBLET_DEBUG) console.log('differs at', x, y, [...shot.slice(o, o + 3)], scene.slice(s, s + 3));
          differ++;
        }
      }
    check(screen.length === screenWidth * Math.round(viewHeight * ratio) * 3 && differ === 0,
      `${viewWidth} x ${viewHeight} at ratio ${ratio} every scene pixel out of the texts is a ${n} x ${n} block (${differ} differ)`);
    check(view.runs.some((r) => r.text.startsWith('得分')), `at ratio ${ratio} the score is a text run`);
    if (n >= 2) {
      for (const run of view.runs) {
        let inked = 0, drawnAnew = 0;
        for (let sy = run.top; sy < run.top + run.height; ++sy)
          for (let sx = run.left; sx < run.left + run.width; ++sx) {
            const block = [];
            for (let dy = 0; dy < n; ++dy)
              for (let dx = 0; dx < n; ++dx) {
                const o = at(sx * n + dx, sy * n + dy);
                block.push(shot[o] + shot[o + 1] * 256 + shot[o + 2] * 65536);
              }
            const ink = block.filter((v) => v !== 0xffffff).length;
            inked += ink;
            if (new Set(block).size > 1) drawnAnew += ink;
          }
        check(inked > 0 && drawnAnew >= inked / 2,
          `at ratio ${ratio} "${run.text}" is drawn at device resolution (${drawnAnew} of ${inked} inked pixels)`);
      }
    }
    const items = await menuItemHeights(page);
    check(Math.min(...items) >= 24, `at ratio ${ratio} every menu item is 24 px high or more (${Math.min(...items)})`);
    // Through the debugger, so that the page's policy does not stop it.
    await page.evaluate(fs.readFileSync(axeSource, 'utf8'));
    const found = await page.evaluate(async () => (await axe.run(document)).violations.map((v) => v.id));
    check(found.length === 0, `at ratio ${ratio} the accessibility audit finds nothing (${found.join(', ')})`);
    await page.close();
  }
}

// Where each control of the open dialog lies against the viewport and the
// dialog: the names of those outside either, and its button's height.
async function dialogShownWhole(page, width, height) {
  return page.evaluate((vw, vh) => {
    const dialog = document.querySelector('dialog[open]');
    const box = dialog.getBoundingClientRect();
    const within = (r, o) => r.left >= o.left - 0.5 && r.top >= o.top - 0.5 &&
      r.right <= o.right + 0.5 && r.bottom <= o.bottom + 0.5;
    const view = { left: 0, top: 0, right: vw, bottom: vh };
    const outside = [...dialog.querySelectorAll('.kobblet-control, .kobblet-dialog-title')]
      .filter((e) => e.getClientRects().length > 0)
      .filter((e) => { const r = e.getBoundingClientRect(); return !within(r, box) || !within(r, view); })
      .map((e) => e.id || e.className);
    const button = dialog.querySelector('button');
    return { outside, buttonHeight: button ? button.getBoundingClientRect().height : 0 };
  }, width, height);
}

// The about box on phones is shown whole, every control inside the screen
// and inside the box, its button a finger's height.
async function dialogsFit(browser) {
  const phones = [{ width: 360, height: 640 }, { width: 390, height: 844 }];
  for (const phone of phones) {
    const page = await openPage(browser, { ...phone, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await startPaused(page);
    await choose(page, 3);
    await page.waitForSelector('dialog[open]');
    const shown = await dialogShownWhole(page, phone.width, phone.height);
    const screen = `${phone.width} x ${phone.height} at 3`;
    check(shown.outside.length === 0, `${screen}: every control of the about box is inside it and the screen` +
      (shown.outside.length ? ` (not ${shown.outside.join(', ')})` : ''));
    check(shown.buttonHeight >= 24, `${screen}: its button is 24 px high or more (${shown.buttonHeight})`);
    await page.close();
  }
}

// Every item of every menu, opened in turn, as tall as it shows.
async function menuItemHeights(page) {
  const heights = [];
  for (const menu of [1, 2]) {
    await page.click(`.kobblet-menu-title:nth-of-type(${menu})`);
    heights.push(...await page.$$eval('.kobblet-menu:not([hidden]) .kobblet-menu-item',
      (items) => items.map((i) => i.getBoundingClientRect().height)));
    await page.keyboard.press('Escape');
    await page.keyboard.press('Escape');
  }
  return heights;
}

// In a frame of 220 x 320 the window is made smaller to fit, whole, and so
// is the about box.
async function inAFrame(browser) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kobblet-frame-'));
  try {
    const host = frameHost(folder, pageURL, 220, 320);
    for (const ratio of [1, 2]) {
      const page = await (await browser).newPage();
      await page.setViewport({ width: 500, height: 500, deviceScaleFactor: ratio });
      await page.goto(pathToFileURL(host).href);
      const frame = await waitFor(10, () => page.frames().length > 1) && page.frames()[1];
      await frame.waitForSelector(kShownMenuBar);
      await frame.click('.kobblet-menu-title:nth-of-type(1)');
      await frame.click('.kobblet-menu:not([hidden]) .kobblet-menu-item:nth-of-type(1)');
      const inside = async (selector) => frame.$eval(selector, (e) => {
        const r = e.getBoundingClientRect();
        return r.width > 0 && r.left >= -0.01 && r.top >= -0.01 && r.right <= 220.01 && r.bottom <= 320.01;
      });
      await waitFor(3, () => inside('.kobblet-window'));
      check(await inside('.kobblet-window'), `in a 220 x 320 frame at ratio ${ratio} the window lies inside it`);
      // A click on the scene gives the frame the keys.
      await frame.click('canvas.kobblet-image');
      await page.keyboard.press('Enter');
      const still = await cells(frame);
      await page.keyboard.press('ArrowLeft');
      check(moved(await cells(frame), 1, 0) === moved(still, 0, 0), 'a click on its scene gives the game the keys');
      await frame.click('.kobblet-menu-title:nth-of-type(3)');
      await frame.waitForSelector('dialog[open]');
      check(await inside('dialog[open]'), `and so does the about box`);
      const shown = await dialogShownWhole(frame, 220, 320);
      check(shown.outside.length === 0, `and every control of the box lies inside it and the frame` +
        (shown.outside.length ? ` (not ${shown.outside.join(', ')})` : ''));
      await page.close();
    }
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// A new device pixel ratio fires no resize; the page follows it all the
// same, to the N a page opened at that ratio gets.
async function newRatio(browser) {
  const fresh = await openPage(browser, { width: 800, height: 900, deviceScaleFactor: 2 });
  await startPaused(fresh);
  const atTwo = (await scaling(fresh)).n;
  await fresh.close();
  // The game runs, so that the frames come.
  const page = await openPage(browser, { width: 800, height: 900, deviceScaleFactor: 1 });
  await choose(page, GAME, START);
  await waitFor(3, async () => (await cells(page)) !== null);
  const atOne = (await scaling(page)).n;
  await page.setViewport({ width: 800, height: 900, deviceScaleFactor: 2 });
  await nextFrames(page);
  const after = await scaling(page);
  check(atOne !== atTwo && after.n === atTwo && after.ratio === 2,
    `after the ratio went from 1 to 2, N went from ${atOne} to ${after.n} (a page opened at 2: ${atTwo})`);
  await page.close();
}

// The shifts of the layout, from load to a game that runs. (Firefox
// reports no layout shifts to a page: Chromium's alone.)
async function noShift(browser) {
  if (inFirefox) return;
  for (const viewport of [{ width: 1280, height: 800, deviceScaleFactor: 1 },
    { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }]) {
    const page = await browser.newPage();
    await page.emulate({ viewport, userAgent: await browser.userAgent() });
    await page.evaluateOnNewDocument(() => {
      window.kobbletShift = 0;
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) if (!entry.hadRecentInput) window.kobbletShift += entry.value;
      }).observe({ type: 'layout-shift', buffered: true });
    });
    await page.goto(pageURL);
    await page.waitForSelector(kShownMenuBar);
    await choose(page, GAME, START);
    await waitFor(3, async () => (await cells(page)) !== null);
    await nextFrames(page);
    const shift = await page.evaluate(() => window.kobbletShift);
    check(shift <= 0.01, `at ${viewport.width} x ${viewport.height} the layout shifts by ${shift.toFixed(4)} at most 0.01`);
    await page.close();
  }
}

// The window's first layout takes more than one task; it is seen only
// whole: every animation frame from load on that shows the window shows it
// where and as large as it stays.
async function seenOnlyWhole(browser) {
  for (const viewport of [{ width: 1280, height: 800, deviceScaleFactor: 1 },
    { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }]) {
    const page = await browser.newPage();
    await page.emulate({ viewport, userAgent: await browser.userAgent() });
    await page.evaluateOnNewDocument(() => {
      window.kobbletSeen = [];
      const look = () => {
        const host = document.getElementById('kobblet');
        const window_ = host && host.querySelector('.kobblet-window');
        if (window_ && !window_.hidden) {
          const box = window_.getBoundingClientRect();
          window.kobbletSeen.push([box.left, box.top, box.width, box.height].map((v) => v.toFixed(2)).join(' '));
        }
        if (window.kobbletSeen.length < 10) requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    });
    await page.goto(pageURL);
    await page.waitForSelector(kShownMenuBar);
    await waitFor(3, () => page.evaluate(() => window.kobbletSeen.length >= 10));
    const seen = await page.evaluate(() => window.kobbletSeen);
    check(seen.length >= 10 && seen.every((box) => box === seen[seen.length - 1]),
      `at ${viewport.width} x ${viewport.height} the window is seen only where it stays (${[...new Set(seen)].join('; ')})`);
    await page.close();
  }
}

(async () => {
  await runParts(await launch(), [fills, crisp, inAFrame, dialogsFit, newRatio, noShift, seenOnlyWhole],
    'the page fills every screen crisp');
})();
