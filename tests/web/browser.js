// The browser for the browser build's tests: headless Chromium, or Firefox
// where KOBBLET_BROWSER=firefox (driven over WebDriver BiDi), found on PATH
// (or at KOBBLET_CHROMIUM, KOBBLET_FIREFOX), started with a profile of its
// own that goes with it, kept off the network, and driven through
// puppeteer-core from the npm packages the build installs (KOBBLET_NPM).
'use strict';

const fs = require('fs');
const path = require('path');

function puppeteer() {
  const npm = process.env.KOBBLET_NPM;
  if (!npm) throw new Error('KOBBLET_NPM is unset: the folder of the tests\' npm packages');
  return require(path.join(npm, 'node_modules', 'puppeteer-core'));
}

function onPath(names) {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of names) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch (e) { /* not here */ }
    }
  }
  return null;
}

function chromium() {
  const found = process.env.KOBBLET_CHROMIUM || onPath(['chromium', 'chromium-browser', 'google-chrome']);
  if (!found) throw new Error('no Chromium on PATH; set KOBBLET_CHROMIUM to one');
  return found;
}

function firefox() {
  const found = process.env.KOBBLET_FIREFOX || onPath(['firefox-esr', 'firefox']);
  if (!found) throw new Error('no Firefox on PATH; set KOBBLET_FIREFOX to one');
  return found;
}

// Which browser the tests run in.
const inFirefox = process.env.KOBBLET_BROWSER === 'firefox';

async function launch(options = {}) {
  if (inFirefox) {
    return puppeteer().launch({ browser: 'firefox', executablePath: firefox(), headless: true,
      protocolTimeout: 120000, extraPrefsFirefox: {
        // Kept off the network, as Chromium is.
        'network.captive-portal-service.enabled': false, 'app.update.enabled': false,
        'browser.safebrowsing.malware.enabled': false, 'browser.safebrowsing.phishing.enabled': false,
        'datareporting.policy.dataSubmissionEnabled': false, 'toolkit.telemetry.enabled': false,
        'network.connectivity-service.enabled': false, 'extensions.update.enabled': false
      }, ...options });
  }
  const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-quic',
    '--disable-features=Translate,MediaRouter', '--mute-audio'];
  // Chromium refuses to start as root with its sandbox on.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const { args: more = [], ...rest } = options;
  return puppeteer().launch({ executablePath: chromium(), headless: true, args: args.concat(more),
    protocolTimeout: 120000, ...rest });
}

module.exports = { launch, puppeteer, inFirefox };
