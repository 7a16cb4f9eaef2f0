// The README's pictures of the page, a game just started on each: a
// desktop screen of 1920 x 1080, a phone of 390 x 844 at three device pixels
// to one (with its touch keys), and a frame of 220 x 320 in another page.
//   node page-screenshots.js <KobbletSimp.html> <folder>   (make screenshot-web)
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { pathToFileURL } = require('url');
const { launch } = require('./browser.js');
const { kShownMenuBar, frameHost, choose, GAME, START, sleep, waitFor } = require('./lib.js');

const [pageFile, folder] = process.argv.slice(2);
const pageURL = pathToFileURL(path.resolve(pageFile)).href;

// Start chosen, and the first piece a few rows down.
async function startIn(frame) {
  await frame.waitForSelector(kShownMenuBar);
  await choose(frame, GAME, START);
  await sleep(1600);
}

async function onScreen(browser, viewport, file) {
  const page = await browser.newPage();
  await page.emulate({ viewport, userAgent: await browser.userAgent() });
  await page.goto(pageURL);
  await startIn(page);
  await page.screenshot({ path: path.join(folder, file) });
  await page.close();
}

async function inAFrame(browser, file) {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'kobblet-shot-'));
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 220, height: 320, deviceScaleFactor: 1 });
    await page.goto(pathToFileURL(frameHost(scratch, pageURL, 220, 320)).href);
    await waitFor(10, () => page.frames().length > 1);
    await startIn(page.frames()[1]);
    await page.screenshot({ path: path.join(folder, file) });
    await page.close();
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

(async () => {
  const browser = await launch();
  try {
    await onScreen(browser, { width: 1920, height: 1080, deviceScaleFactor: 1 }, 'page-1920x1080.png');
    await onScreen(browser, { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
      'page-390x844@3.png');
    await inAFrame(browser, 'page-in-a-frame.png');
  } finally {
    await browser.close();
  }
})().catch((e) => {
  console.error(`the page's pictures could not be taken: ${e.message}`);
  process.exit(1);
});
