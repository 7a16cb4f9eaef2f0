// The page as a web app, in headless Chromium: its icons, description and
// manifest carried in the file, installable when served from loopback, a
// strict Content-Security-Policy under which it plays with no violation and
// an empty console (and which really holds: without 'wasm-unsafe-eval' the
// program cannot start), and no request beyond the page itself.
//   node webapp.js <KobbletSimp.html>
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { pathToFileURL } = require('url');
const { launch, inFirefox } = require('./browser.js');
const { serveOnLoopback } = require('./loopback.js');
const { pageFile, kShownMenuBar, check, waitFor, choose, GAME, START, cells, same, runParts } = require('./lib.js');

// Serves one page on loopback and remembers every path asked for.
async function serve(file) {
  const { server, asked, origin } = await serveOnLoopback((url) =>
    url === '/' || url === '/KobbletSimp.html'
      ? { type: 'text/html; charset=utf-8', body: fs.readFileSync(file) } : null);
  return { server, asked, url: `${origin}/KobbletSimp.html` };
}

// Opens a page with every policy violation and console error kept.
async function openWatched(browser, url) {
  const page = await browser.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error' || m.type() === 'warning') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(e.message));
  await page.evaluateOnNewDocument(() => {
    window.kobbletViolations = [];
    document.addEventListener('securitypolicyviolation', (e) =>
      window.kobbletViolations.push(`${e.violatedDirective} ${e.blockedURI}`));
  });
  await page.goto(url);
  page.errors = errors;
  return page;
}

async function plays(page) {
  if (!await page.waitForSelector(kShownMenuBar, { timeout: 5000 }).catch(() => null)) return false;
  await choose(page, GAME, START);
  if (!await waitFor(3, async () => (await cells(page)) !== null)) return false;
  const first = await cells(page);
  return waitFor(3, async () => !same(first, await cells(page)));
}

async function carried(browser) {
  const page = await openWatched(browser, pathToFileURL(pageFile).href);
  const head = await page.evaluate(() => ({
    description: document.querySelector('meta[name=description]')?.content || '',
    theme: document.querySelector('meta[name=theme-color]')?.content || '',
    icon: document.querySelector('link[rel=icon]')?.href || '',
    touchIcon: document.querySelector('link[rel=apple-touch-icon]')?.href || '',
    manifest: document.querySelector('link[rel=manifest]')?.href || '',
    policy: document.querySelector('meta[http-equiv=Content-Security-Policy]')?.content || ''
  }));
  check(head.description.length > 20, 'the page describes itself');
  check(/^#[0-9a-f]{6}$/i.test(head.theme), 'and has a theme colour');
  check(head.icon.startsWith('data:image/png;base64,') && head.touchIcon.startsWith('data:image/png;base64,'),
    'its favicon and touch icon are in the file');
  const manifest = JSON.parse(decodeURIComponent(head.manifest.replace(/^data:application\/manifest\+json,/, '')));
  check(manifest.start_url === '.' && manifest.name && manifest.display === 'standalone',
    'its manifest is in the file, starting where the page is');
  const sizes = await page.evaluate(async (icons) => Promise.all(icons.map((i) => new Promise((resolve) => {
    const image = new Image();
    image.onload = () => resolve(`${image.naturalWidth}x${image.naturalHeight}`);
    image.onerror = () => resolve('unreadable');
    image.src = i.src;
  }))), manifest.icons);
  check(same(sizes, ['192x192', '512x512']) && same(manifest.icons.map((i) => i.sizes), sizes),
    `the manifest's icons are 192 and 512 pixels (${sizes})`);
  for (const directive of ["default-src 'none'", "'wasm-unsafe-eval'", 'connect-src data:',
    'img-src data: blob:', 'manifest-src data:', "base-uri 'none'", "form-action 'none'"])
    check(head.policy.includes(directive), `the policy says ${directive}`);
  check(!/unsafe-inline|'unsafe-eval'|\*/.test(head.policy), 'and allows no inline code but its own, by hash');
  check(await plays(page), 'under the policy the piece falls');
  const violations = await page.evaluate(() => window.kobbletViolations);
  check(violations.length === 0 && page.errors.length === 0,
    `with no violation and an empty console (${violations.concat(page.errors).join('; ')})`);
  await page.close();
}

// The same page less 'wasm-unsafe-eval' must not start: the policy is what
// holds the program's code to what it is.
async function policyHolds(browser) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kobblet-policy-'));
  try {
    const copy = path.join(folder, 'KobbletSimp.html');
    fs.writeFileSync(copy, fs.readFileSync(pageFile, 'utf8').replace(" 'wasm-unsafe-eval'", ''));
    const page = await openWatched(browser, pathToFileURL(copy).href);
    const started = await plays(page);
    const violations = await page.evaluate(() => window.kobbletViolations);
    check(!started && violations.length > 0,
      `without 'wasm-unsafe-eval' the program does not start (${violations.join('; ')})`);
    await page.close();
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// An address with a hostile query and fragment is only an address: the page
// reads neither, plays, and runs nothing of them.
async function hostileAddress(browser) {
  const url = pathToFileURL(pageFile).href + '?q=%3Cscript%3Ealert(1)%3C/script%3E&x=%00%ff' +
    '#%3Cimg%20src=x%20onerror=alert(1)%3E';
  const page = await openWatched(browser, url);
  let dialogs = 0;
  page.on('dialog', async (d) => { dialogs++; await d.dismiss(); });
  check(await plays(page), 'opened with a hostile query and fragment, the page plays');
  const violations = await page.evaluate(() => window.kobbletViolations);
  check(dialogs === 0 && violations.length === 0 && page.errors.length === 0,
    `and runs nothing of them (${violations.concat(page.errors).join('; ')})`);
  await page.close();
}

// The program's code is in the page compressed, in a data block of its
// own, not as a string in the script; a browser that cannot unpack it says
// so in the page instead of showing nothing.
async function packed(browser) {
  const html = fs.readFileSync(pageFile, 'utf8');
  const scripts = [...html.matchAll(/<script([^>]*)>([\s\S]*?)<\/script>/g)];
  const block = scripts.find((m) => /id="kobblet-code"/.test(m[1]));
  const wasmInBase64 = 'AGFzbQ'; // "\0asm", the start of every WebAssembly module
  check(block && /type="application\/gzip"/.test(block[1]) && Buffer.from(block[2], 'base64')[0] === 0x1f,
    'the page carries its code as gzip in a data block');
  check(scripts.every((m) => !m[2].includes(wasmInBase64)), 'and no script holds it as a string');
  const page = await openWatched(browser, pathToFileURL(pageFile).href);
  await page.waitForSelector(kShownMenuBar);
  check(await page.evaluate(() => typeof Module._kobblet_frame === 'function' &&
    typeof Module._kobblet_ticks_run === 'undefined'),
  'the program exports what the page calls, and no benchmark counter (the benchmark has pages of its own)');
  // A browser without base64 of its own reads the block through a data:
  // address, which the page's policy allows.
  await page.evaluateOnNewDocument(() => { delete Uint8Array.fromBase64; });
  await page.reload();
  const started = await page.waitForSelector(kShownMenuBar, { timeout: 5000 }).then(() => true, () => false);
  const violations = await page.evaluate(() => window.kobbletViolations);
  check(started && page.errors.length === 0 && violations.length === 0,
    `without Uint8Array.fromBase64 it starts too (${page.errors.concat(violations).join('; ')})`);
  await page.evaluateOnNewDocument(() => { delete window.DecompressionStream; });
  await page.reload();
  const box = await page.waitForSelector('dialog.kobblet-error[open]', { timeout: 5000 }).catch(() => null);
  const said = box ? await box.evaluate((e) => e.textContent) : '';
  check(/无法运行游戏/.test(said) && /cannot run the game/.test(said) && /DecompressionStream/.test(said),
    `a browser that cannot unpack it is told so (${said || 'nothing shown'})`);
  await page.close();
}

async function served(browser) {
  const { server, asked, url } = await serve(pageFile);
  try {
    const page = await openWatched(browser, url);
    check(await plays(page), 'served from loopback, the page plays');
    // Whether a page can be installed is Chromium's to say, through its
    // debugger; Firefox installs no web apps.
    if (!inFirefox) {
      const session = await page.createCDPSession();
      const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
      check(installabilityErrors.length === 0,
        `Chromium finds it installable (${installabilityErrors.map((e) => e.errorId).join(', ')})`);
    }
    await page.reload();
    await page.waitForSelector(kShownMenuBar);
    check(asked.every((p) => p === '/KobbletSimp.html'),
      `it asks the server for nothing but itself (${[...new Set(asked)].join(', ')})`);
    check(page.errors.length === 0, `and logs nothing (${page.errors.join('; ')})`);
    await page.close();
  } finally {
    server.close();
  }
}

(async () => {
  await runParts(await launch(), [carried, policyHolds, hostileAddress, packed, served],
    'the page is a web app of its own');
})();
