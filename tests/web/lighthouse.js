// Lighthouse's audits of the page served from loopback, in headless
// Chromium. As a test (the default): accessibility, best practices and SEO
// each score 100, which are verdicts, not timings. As a benchmark
// (--performance ROUNDS): the mobile performance score, total blocking time
// and layout shift of every round, printed.
//   node lighthouse.js <KobbletSimp.html> [--performance ROUNDS]
//
// Lighthouse reads robots.txt by a fetch from inside the page, which the
// page's policy (connect-src data:) refuses, so that audit alone is left out:
// a page that may connect nowhere can have it read by no one but a crawler.
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { launch } = require('./browser.js');
const { serveOnLoopback } = require('./loopback.js');
const { pageFile, check } = require('./lib.js');

const performanceRounds = process.argv[3] === '--performance' ? Number(process.argv[4] || 3) : 0;

// The page as a static host serves it: compressed, with a robots.txt.
async function serve(file) {
  const page = zlib.gzipSync(fs.readFileSync(file));
  const { server, origin } = await serveOnLoopback((url) => {
    if (url === '/KobbletSimp.html') return { type: 'text/html; charset=utf-8', body: page, encoding: 'gzip' };
    if (url === '/robots.txt') return { type: 'text/plain', body: 'User-agent: *\nAllow: /\n' };
    return null;
  });
  return { server, url: `${origin}/KobbletSimp.html` };
}

async function audit(url, categories) {
  const lighthouse = (await import(path.join(process.env.KOBBLET_NPM, 'node_modules', 'lighthouse',
    'core', 'index.js'))).default;
  const browser = await launch({ args: ['--remote-debugging-port=0'] });
  try {
    const port = Number(new URL(browser.wsEndpoint()).port);
    const result = await lighthouse(url, {
      port, output: 'json', logLevel: 'error', onlyCategories: categories, skipAudits: ['robots-txt']
    });
    return result.lhr;
  } finally {
    await browser.close();
  }
}

function failedAudits(lhr, category) {
  return lhr.categories[category].auditRefs.map((ref) => lhr.audits[ref.id])
    .filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode === 'binary')
    .map((a) => a.id);
}

(async () => {
  const { server, url } = await serve(pageFile);
  let failed = false;
  try {
    if (performanceRounds) {
      for (let round = 1; round <= performanceRounds; ++round) {
        const lhr = await audit(url, ['performance']);
        const a = lhr.audits;
        console.log(`round ${round}: performance ${Math.round(lhr.categories.performance.score * 100)}` +
          `  first contentful paint ${Math.round(a['first-contentful-paint'].numericValue)} ms` +
          `  largest ${Math.round(a['largest-contentful-paint'].numericValue)} ms` +
          `  total blocking time ${Math.round(a['total-blocking-time'].numericValue)} ms` +
          `  layout shift ${a['cumulative-layout-shift'].numericValue.toFixed(4)}`);
      }
      return;
    }
    const lhr = await audit(url, ['accessibility', 'best-practices', 'seo']);
    for (const category of ['accessibility', 'best-practices', 'seo']) {
      const score = Math.round(lhr.categories[category].score * 100);
      const ok = check(score === 100, `Lighthouse scores ${category} ${score} of 100` +
        (score < 100 ? ` (failed: ${failedAudits(lhr, category).join(', ')})` : ''));
      failed = failed || !ok;
    }
  } finally {
    server.close();
  }
  console.log(failed ? 'Lighthouse finds fault with the page' : 'Lighthouse finds no fault with the page');
  process.exit(failed ? 1 : 0);
})().catch((e) => {
  console.error(`FAIL Lighthouse ran to its end (${e.message})`);
  process.exit(1);
});
