// Plays the browser build's single page, opened from disk in headless
// Chromium, as a player would: the menu by mouse and by keyboard, the keys,
// the grid lines, a game over at 1 ms, Restart, the about box, an error
// shown while the game goes on, 退出 and 再玩, the touch keys, swipes and a
// gamepad, and an accessibility audit. The outcome is read off the
// canvas's pixels.
//   node play.js <KobbletSimp.html>
'use strict';

const fs = require('fs');
const path = require('path');
const { launch, inFirefox } = require('./browser.js');
const {
  pageURL, kShownMenuBar, check, sleep, waitFor, openPage, choose, GAME, SETTINGS, ABOUT, EXIT, START, RESTART,
  FASTER, NORMAL, GRID, cells, filled, moved, same, pixel, inkInTheMiddle, schedulesNothingFor, comesToRest,
  holdsStill, rgbOf, runParts
} = require('./lib.js');

const axeSource = path.join(process.env.KOBBLET_NPM || '', 'node_modules', 'axe-core', 'axe.min.js');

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
  check(await comesToRest(page, 500), 'before Start the page comes to rest: it schedules no frame');

  // The line of help: every key in plain words, Enter too, legible and
  // inside the page with a margin.
  const help = await page.evaluate(() => {
    const e = document.getElementById('kobblet-help-en');
    const r = e.getBoundingClientRect();
    return { text: e.textContent, size: parseFloat(getComputedStyle(e).fontSize),
             bottom: window.innerHeight - r.bottom, left: r.left, right: window.innerWidth - r.right };
  });
  check(help.text === '← → move · ↑ or Space turn · ↓ drop · Enter pause' && help.size >= 14 &&
    help.bottom >= 4 && help.left >= 4 && help.right >= 4,
  `the line of help says every key in plain English at 14 px or more, inside the page (${JSON.stringify(help)})`);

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

  // A held Ctrl, Shift or Alt changes nothing of what a key does; the
  // browser keeps its own combinations.
  const held = async (modifier, key) => {
    await page.keyboard.down(modifier);
    await page.keyboard.press(key);
    await page.keyboard.up(modifier);
  };
  const pushed = await cells(page);
  await held('Control', 'ArrowLeft');
  check(moved(await cells(page), 1, 0) === moved(pushed, 0, 0), 'Ctrl+Left shifts the piece a column left');
  await held('Alt', 'ArrowRight');
  check(same(await cells(page), pushed), 'Alt+Right shifts it back');
  await held('Shift', 'ArrowUp');
  for (let i = 0; i < 3; ++i) await page.keyboard.press('ArrowUp');
  check(same(await cells(page), pushed), 'Shift+Up turns it as Up does');
  // Ctrl+R is the browser's: the page does not take it (a listener of the
  // window's, after the page's, sees it untouched and keeps the page).
  await page.evaluate(() => window.addEventListener('keydown', (event) => {
    if (event.code !== 'KeyR') return;
    window.kobbletCtrlR = event.defaultPrevented ? 'taken' : 'left';
    event.preventDefault();
  }));
  await held('Control', 'KeyR');
  check(await page.evaluate(() => window.kobbletCtrlR) === 'left', 'Ctrl+R is left to the browser');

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
  check((await page.$eval('dialog.kobblet-dialog', (d) => d.innerText)).includes(`(Ver ${process.env.KOBBLET_VERSION})`),
    'the about box shows the version of the build');
  check(await page.$eval('dialog .kobblet-link', (a) => a.target === '_blank' &&
    a.rel.includes('noopener')), 'its links open a new tab without a way back');
  // Its key help's arrows are full-size glyphs, drawn in the face of its
  // Chinese, not the thin half-width ones of the box's Latin face.
  const arrows = await page.$eval('dialog textarea', (memo) => {
    const context = document.createElement('canvas').getContext('2d');
    context.font = getComputedStyle(memo).font;
    return [...memo.value].filter((c) => c >= '\u2190' && c <= '\u2193').map((c) => {
      const m = context.measureText(c);
      return { c, wide: m.actualBoundingBoxLeft + m.actualBoundingBoxRight,
        tall: m.actualBoundingBoxAscent + m.actualBoundingBoxDescent };
    });
  });
  check(arrows.length === 4 && arrows.every(({ c, wide, tall }) => '↑↓'.includes(c)
    ? wide >= 3 && tall >= 9 : wide >= 7 && tall >= 3),
  `the key help's arrows are full-size (${arrows.map((a) => `${a.c} ${a.wide.toFixed(1)} x ${a.tall.toFixed(1)}`).join(', ')})`);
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
  // (Firefox reports no request for a page read from disk, only others.)
  check(local.every((u) => u === pageURL) && (inFirefox || local.length === 1),
    `the single file plays from disk and fetches nothing (${local.join(', ')})`);

  check(await page.$eval('#kobblet-again', (b) => b.textContent.includes('再玩') && b.offsetWidth > 0),
    'the ended page offers 再玩');
  // Said in the middle of the page, at the page's body size, the button a
  // real one of a finger's height.
  const ended = await page.evaluate(() => {
    const box = (e) => e.getBoundingClientRect();
    const note = box(document.getElementById('kobblet-ended'));
    const again = box(document.getElementById('kobblet-again'));
    return { middle: (note.top + note.bottom) / 2, height: window.innerHeight,
             left: note.left, right: window.innerWidth - note.right,
             size: parseFloat(getComputedStyle(document.getElementById('kobblet-ended')).fontSize),
             button: again.height };
  });
  check(Math.abs(ended.middle - ended.height / 2) < ended.height * 0.1 && Math.abs(ended.left - ended.right) < 2 &&
    ended.size >= 16 && ended.button >= 48,
  `what the ended page says is centred at 16 px or more, 再玩 48 px high (${JSON.stringify(ended)})`);
  await Promise.all([page.waitForNavigation(), page.click('#kobblet-again')]);
  await page.waitForSelector(kShownMenuBar);
  await choose(page, GAME, START);
  const fresh = await cells(page);
  check(fresh !== null && filled(fresh).length <= 4 &&
    await waitFor(3, async () => !same(fresh, await cells(page))), '再玩 plays a fresh game');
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
  // A function of the program's that the page calls and the program does
  // not have (a name doctored here): the call throws, and the error box
  // names it.
  const thrown = [];
  page.removeAllListeners('pageerror');
  page.on('pageerror', (e) => thrown.push(e.message));
  await page.evaluate(() => { delete Module._kobblet_menu; });
  await choose(page, ABOUT);
  const missing = await page.waitForSelector('dialog.kobblet-error[open]', { timeout: 3000 }).catch(() => null);
  check(missing !== null && (await missing.evaluate((b) => b.innerText)).includes('kobblet_menu') &&
    await waitFor(3, () => thrown.some((message) => message.includes('kobblet_menu'))),
  `a call of a function the program does not have throws and is shown, naming it (${thrown})`);
  await page.close();
}

// On a touch screen a row of buttons plays the game, and the page fits a
// narrow portrait screen; with a mouse the row is not shown.
async function touch(browser) {
  const desk = await openPage(browser);
  check(await desk.$eval('#kobblet-touch', (e) => getComputedStyle(e).display === 'none'),
    'with a mouse the touch keys are hidden');
  await desk.close();
  // Firefox's driver cannot make a touch screen (no coarse pointer, no
  // touch events): the rest is Chromium's.
  if (inFirefox) return;
  const page = await openPage(browser,
    { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  check(await page.evaluate(() => matchMedia('(pointer: coarse)').matches), 'the screen is a touch one');
  check(await page.$eval('#kobblet-touch', (e) => getComputedStyle(e).display !== 'none'),
    'on a touch screen the touch keys are shown');
  check(await page.evaluate(() => document.documentElement.scrollWidth <= 360),
    'the page fits a 360-pixel-wide screen');
  check(/轻点/.test(await page.$eval('#kobblet-help', (e) => e.innerText)),
    'the help under the window names the gestures');
  await page.tap('.kobblet-menu-title:nth-of-type(1)');
  await page.tap('.kobblet-menu:not([hidden]) .kobblet-menu-item:nth-of-type(1)');
  await waitFor(3, async () => (await cells(page)) !== null);
  await page.tap('#kobblet-touch [data-code="Enter"]');
  await waitFor(3, () => holdsStill(page));
  const still = await cells(page);
  await page.tap('#kobblet-touch [data-code="ArrowLeft"]');
  check(moved(await cells(page), 1, 0) === moved(still, 0, 0), 'the ← button shifts the piece');
  const sizes = await page.$$eval('#kobblet-touch button', (b) => b.map((e) => {
    const r = e.getBoundingClientRect();
    return Math.min(r.width, r.height);
  }));
  check(sizes.length === 5 && Math.min(...sizes) >= 48, `every touch key is 48 px or more (${sizes})`);
  const glyphs = await page.$$eval('#kobblet-touch button', (b) => b.map((e) =>
    e.querySelector('svg') !== null && e.textContent.trim() === ''));
  check(glyphs.every(Boolean), 'every touch key is drawn, not a glyph a font may lack or the page ' +
    `must find a face for (${glyphs})`);

  // Swipes on the scene: a tile's width dragged moves the piece a column,
  // a tile's height down a row, a tap turns it.
  const box = await page.$eval('canvas.kobblet-image', (c) => {
    const r = c.getBoundingClientRect();
    return { x: r.left, y: r.top, tile: 16 * r.width / c.kobbletScene.width };
  });
  const drag = async (dx, dy) => {
    const x = box.x + 120, y = box.y + 200;
    await page.touchscreen.touchStart(x, y);
    for (let i = 1; i <= 4; ++i) await page.touchscreen.touchMove(x + dx * i / 4, y + dy * i / 4);
    await page.touchscreen.touchEnd();
  };
  const before = await cells(page);
  await drag(-2.5 * box.tile, 0);
  check(moved(await cells(page), 2, 0) === moved(before, 0, 0), 'a drag of 2.5 tiles left moves two columns');
  await drag(1.2 * box.tile, 0);
  check(moved(await cells(page), 1, 0) === moved(before, 0, 0), 'a drag of a tile right moves one back');
  const high = await cells(page);
  await drag(0, 1.5 * box.tile);
  check(moved(await cells(page), 0, -1) === moved(high, 0, 0), 'a drag down of a tile and a half drops a row');
  // Four turns bring any piece back; the square never turns at all.
  const upright = await cells(page);
  await page.touchscreen.tap(box.x + 120, box.y + 200);
  check(filled(await cells(page)).length === filled(upright).length, 'a tap moves nothing');
  for (let i = 0; i < 3; ++i) await page.keyboard.press('ArrowUp');
  check(same(await cells(page), upright), 'a tap turns the piece as Up does');
  check(await page.evaluate(() => getComputedStyle(document.querySelector('canvas.kobblet-image')).touchAction === 'none' &&
    getComputedStyle(document.body).touchAction !== 'none'), 'only the scene keeps touches from scrolling the page');

  await page.tap('.kobblet-menu-title:nth-of-type(4)');
  check(await page.$eval('#kobblet-touch', (e) => getComputedStyle(e).display === 'none'),
    'after 退出 the touch keys are gone');
  await page.close();
}

// A gamepad in the standard mapping, as the page reads it: the browser has
// no pad of its own here, so navigator.getGamepads is replaced.
async function gamepad(browser) {
  const page = await openPage(browser);
  await page.evaluate(() => {
    const buttons = Array.from({ length: 17 }, () => ({ pressed: false, value: 0 }));
    window.kobbletPad = { id: 'test pad', index: 0, connected: true, mapping: 'standard', buttons, axes: [0, 0, 0, 0] };
    navigator.getGamepads = () => [window.kobbletPad];
  });
  check(await comesToRest(page, 400), 'with no gamepad connected the page comes to rest: it polls nothing');
  check(!(await page.evaluate(() => window.kobbletListensForPads)),
    'before the first key, click or tap the page does not listen for gamepads');
  await choose(page, GAME, START);
  check(await page.evaluate(() => window.kobbletListensForPads), 'from the first click it does');
  await page.evaluate(() => window.dispatchEvent(new Event('gamepadconnected')));
  await waitFor(3, async () => (await cells(page)) !== null);
  const press = async (index, ms = 120) => {
    await page.evaluate((i) => { window.kobbletPad.buttons[i].pressed = true; }, index);
    await sleep(ms);
    await page.evaluate((i) => { window.kobbletPad.buttons[i].pressed = false; }, index);
    await sleep(250);
  };
  await press(9);
  check(await waitFor(3, () => holdsStill(page)), 'Start on the pad pauses the game');
  const still = await cells(page);
  await press(14);
  check(moved(await cells(page), 1, 0) === moved(still, 0, 0), 'the d-pad moves the piece left a column');
  await page.evaluate(() => { window.kobbletPad.axes[0] = 0.9; });
  await sleep(200);
  await page.evaluate(() => { window.kobbletPad.axes[0] = 0.3; });
  await sleep(250);
  check(same(await cells(page), still), 'the stick past its dead zone moves it back, within it nothing');
  await page.evaluate(() => { window.kobbletPad.axes[0] = -1; });
  await sleep(900);
  await page.evaluate(() => { window.kobbletPad.axes[0] = 0; });
  const held = filled(await cells(page)).map(([c]) => c);
  check(Math.min(...held) <= Math.min(...filled(still).map(([c]) => c)) - 3,
    'a direction held repeats as a held key does');
  await press(9);
  check(await waitFor(3, async () => !(await holdsStill(page))), 'and Start again resumes it');
  await page.close();
}

// In forced colours (a high-contrast theme) the keyboard's item stands out
// from its neighbours, the open title is marked, and every separator has ink.
async function forcedColours(browser) {
  if (inFirefox) return; // the emulation is Chromium's
  const page = await openPage(browser);
  // Straight through the protocol: puppeteer's own call does not know the feature.
  const session = await page.target().createCDPSession();
  await session.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
  check(await page.evaluate(() => matchMedia('(forced-colors: active)').matches), 'forced colours are on');
  await page.mouse.move(5, 400);
  await page.keyboard.press('F10');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowDown');
  // What is drawn, read off the screen: a pixel of each one's padding.
  const places = await page.evaluate(() => {
    const at = (e, dy) => { const r = e.getBoundingClientRect();
      return { x: Math.floor(r.left + 3), y: Math.floor(r.top + (dy === undefined ? r.height / 2 : dy)) }; };
    const menu = [...document.querySelectorAll('.kobblet-menu')].find((m) => !m.hidden);
    const items = [...menu.querySelectorAll('.kobblet-menu-item')];
    const titles = [...document.querySelectorAll('.kobblet-menu-title')];
    const open = titles.find((t) => t.classList.contains('kobblet-open'));
    const line = menu.querySelector('.kobblet-menu-line');
    const r = line.getBoundingClientRect();
    return { chosen: at(document.activeElement), next: at(items[1]), open: at(open, 2),
             closed: at(titles.find((t) => t !== open), 2),
             lineRows: [Math.floor(r.top) - 1, Math.floor(r.top), Math.floor(r.top) + 1].map((y) => ({ x: Math.floor(r.left + r.width / 2), y })),
             menuBack: at(items[1], 1) };
  });
  const shot = async ({ x, y }) => [...rgbOf(await page.screenshot({ clip: { x, y, width: 1, height: 1 } }))].join(',');
  const chosen = await shot(places.chosen), next = await shot(places.next);
  check(chosen !== next, `the item chosen from the keyboard is highlighted (${chosen} beside ${next})`);
  const open = await shot(places.open), closed = await shot(places.closed);
  check(open !== closed, `the open menu's title is marked (${open} beside ${closed})`);
  const back = await shot(places.menuBack);
  const rows = [];
  for (const p of places.lineRows) rows.push(await shot(p));
  check(rows.some((c) => c !== back), `the separator has ink (${rows.join(' ')} on ${back})`);
  await page.close();
}

async function audit(browser) {
  const page = await openPage(browser);
  // Through the debugger, so that the page's policy does not stop it.
  await page.evaluate(fs.readFileSync(axeSource, 'utf8'));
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
  await runParts(await launch(), [play, errorShown, touch, gamepad, forcedColours, audit],
    'the page plays as the desktop program does');
})();
