// Headless Chromium for the browser build's tests: found on PATH (or at
// KOBBLET_CHROMIUM), started with a profile of its own that goes with it,
// kept off the network, and driven through puppeteer-core from the npm
// packages the build installs (KOBBLET_NPM).
'use strict';

const fs = require('fs');
const path = require('path');

function puppeteer() {
  const npm = process.env.KOBBLET_NPM;
  if (!npm) throw new Error('KOBBLET_NPM is unset: the folder of the tests\' npm packages');
  return require(path.join(npm, 'node_modules', 'puppeteer-core'));
}

function chromium() {
  if (process.env.KOBBLET_CHROMIUM) return process.env.KOBBLET_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch (e) { /* not here */ }
    }
  }
  throw new Error('no Chromium on PATH; set KOBBLET_CHROMIUM to one');
}

async function launch(options = {}) {
  const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-quic',
    '--disable-features=Translate,MediaRouter', '--mute-audio'];
  // Chromium refuses to start as root with its sandbox on.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer().launch({ executablePath: chromium(), headless: true, args,
    protocolTimeout: 120000, ...options });
}

module.exports = { launch, puppeteer };
