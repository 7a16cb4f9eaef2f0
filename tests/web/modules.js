// The page's script as its modules (platform/web/page/): each one loads on
// its own in a browser, served from loopback, and does its part there (the
// canvas's text service, the menu bar); and the join that makes the one
// script of them (join-page.js) refuses a module that imports what another
// does not export, assigns what it imports, declares a name another
// declares, or uses syntax the toolchain's minifier cannot take.
//   node modules.js
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { launch } = require('./browser.js');
const { serveOnLoopback } = require('./loopback.js');

const modulesDir = path.join(__dirname, '../../platform/web/page');
const join = path.join(__dirname, '../../platform/web/join-page.js');

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}

// The modules' folder on loopback, and an empty page to import them from.
async function serve() {
  const { server, origin } = await serveOnLoopback((url) => {
    const name = path.basename(url);
    const file = path.join(modulesDir, name);
    if (url === '/') return { type: 'text/html; charset=utf-8', body: '<!doctype html><title>modules</title>' };
    if (/^[\w-]+\.js$/.test(name) && fs.existsSync(file))
      return { type: 'text/javascript; charset=utf-8', body: fs.readFileSync(file) };
    return null;
  });
  return { server, url: `${origin}/` };
}

// What inPage gives back, run in an empty page of the modules' loopback host.
async function inTheModulesHost(browser, inPage, ...args) {
  const { server, url } = await serve();
  try {
    const page = await browser.newPage();
    await page.goto(url);
    const seen = await page.evaluate(inPage, ...args);
    await page.close();
    return seen;
  } finally {
    server.close();
  }
}

// fonts.js alone: a layout's face with its stand-ins, a text measured and
// drawn into the program's pixels.
async function textServiceAlone(browser) {
  const seen = await inTheModulesHost(browser, async () => {
    const fonts = await import('/fonts.js');
    const font = fonts.cssFont('Arial', 12, true);
    const m = fonts.measure(fonts.cssFont('Arial', 12, false), 'Kobblet');
    const words = new Uint32Array(40 * 16);
    const drawn = fonts.renderText(fonts.cssFont('Arial', 12, false), 'Kobblet', '#ffffff', '#000000',
      false, 40, 16, words);
    // The faces of a text zoomed twice, found ahead; and found to the end,
    // the window's layout waiting for it, even by a canvas that cannot
    // measure, and past a font with no faces.
    const text = document.createElement('div');
    text.style.font = '13px Arial, "Liberation Sans", sans-serif';
    text.textContent = '游戏';
    document.body.appendChild(text);
    const under = fonts.fontsUnder(text, 2);
    const measureText = CanvasRenderingContext2D.prototype.measureText;
    CanvasRenderingContext2D.prototype.measureText = () => { throw new Error('no text here'); };
    const done = await new Promise((resolve) => {
      fonts.findFaces(under.concat([{ style: '12px', family: '' }]), () => resolve(true));
      setTimeout(() => resolve(false), 3000);
    });
    CanvasRenderingContext2D.prototype.measureText = measureText;
    return { font, cjk: fonts.cjkFallbacks, width: m.width, height: m.height, drawn,
      inked: words.filter((w) => (w & 0xffffff) !== 0xffffff).length, under, done };
  });
  check(seen.font.startsWith('bold 12px "Arial", "Liberation Sans"') && seen.font.endsWith(seen.cjk),
    `fonts.js names a layout's face, its stand-ins, then the Chinese faces (${seen.font})`);
  check(seen.width > 20 && seen.height >= 12, `fonts.js measures a text (${seen.width} x ${seen.height})`);
  check(seen.drawn && seen.inked > 20, `fonts.js draws a text into the program's pixels (${seen.inked} inked)`);
  check(seen.under.length === 1 && /^normal 400 26px$/.test(seen.under[0].style) &&
    /Liberation Sans/.test(seen.under[0].family), `fonts.js names the font a text is drawn in, zoomed (${JSON.stringify(seen.under)})`);
  check(seen.done, 'fonts.js finds the faces ahead to the end, whatever the canvas makes of them');
}

// menu.js alone: a bar of one title and its drop-down, a click on the title
// opens it, and a click on an item tells the program which, and closes it.
async function menuBarAlone(browser) {
  const seen = await inTheModulesHost(browser, async () => {
    const { MenuBar } = await import('/menu.js');
    const chosen = [];
    window.Module = { _kobblet_menu: (form, index) => chosen.push([form, index]) };
    const element = document.body.appendChild(document.createElement('div'));
    const bar = new MenuBar({ id: 7 }, element);
    const top = bar.addTop(0, '游戏');
    bar.addItem(top, 1, '开始', false);
    bar.addItem(top, 2, '-', true);
    bar.addItem(top, 3, '重新开始', false);
    top.button.click();
    const opened = !top.menu.hidden;
    top.items[1].click();
    return { opened, closed: top.menu.hidden, chosen, lines: top.menu.querySelectorAll('[role=separator]').length };
  });
  check(seen.opened && seen.closed && JSON.stringify(seen.chosen) === '[[7,3]]' && seen.lines === 1,
    `menu.js opens its drop-down, reports the item chosen and closes (${JSON.stringify(seen)})`);
}

// The join of two modules of a folder of our own, with the C++ sources named
// in callers; what it says, and its status.
function joined(modules, callers = []) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kobblet-join-'));
  try {
    for (const [name, text] of Object.entries(modules)) fs.writeFileSync(path.join(folder, name), text);
    try {
      execFileSync('node', [join, path.join(folder, 'page.js'), path.join(folder, 'out.js'),
        ...callers.map((name) => path.join(folder, name))], { stdio: 'pipe' });
      return { status: 0, said: '', script: fs.readFileSync(path.join(folder, 'out.js'), 'utf8') };
    } catch (e) {
      return { status: e.status, said: e.stderr.toString() };
    }
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

function theJoinChecksTheModules() {
  const good = joined({
    'a.js': 'export function twice(x) { return 2 * x; }\n',
    'page.js': "import { twice } from './a.js';\nexport default { four: twice(2) };\n"
  });
  check(good.status === 0 && eval(good.script + ';KobbletPage').four === 4,
    'two modules join into one script whose default export is KobbletPage');
  const missing = joined({
    'a.js': 'export function twice(x) { return 2 * x; }\n',
    'page.js': "import { thrice } from './a.js';\nexport default {};\n"
  });
  check(missing.status === 1 && /page\.js imports thrice, which a\.js does not export/.test(missing.said),
    `an import of what is not exported fails, naming both (${missing.said.trim()})`);
  const twiceDeclared = joined({
    'a.js': 'export function twice(x) { return 2 * x; }\nvar shared = 1;\n',
    'page.js': "import { twice } from './a.js';\nvar shared = 2;\nexport default {};\n"
  });
  const assigned = joined({
    'a.js': 'export var count = 1;\n',
    'page.js': "import { count } from './a.js';\nif (count === 1) count = 2;\nexport default {};\n"
  });
  check(assigned.status === 1 && /page\.js assigns count, which it imports/.test(assigned.said),
    `a module that assigns what it imports fails, naming it (${assigned.said.trim()})`);
  const beyond = joined({ 'page.js': "export default { shown: globalThis.document?.title };\n" });
  check(beyond.status === 1 && /page\.js:1: .*the toolchain's minifier takes no \?\./.test(beyond.said),
    `syntax the toolchain's minifier cannot take fails, naming the line (${beyond.said.trim()})`);
  check(twiceDeclared.status === 1 && /shared is declared by both a\.js and page\.js/.test(twiceDeclared.said),
    `a name declared by two modules fails, naming them (${twiceDeclared.said.trim()})`);
  const page = "export default {\n  show: (id) => { return { at: id }; }, end: end\n};\nfunction end() {}\n";
  const calls = joined({ 'page.js': page, 'Form.cpp': 'EM_JS(void, A, (), { KobbletPage.show(1); KobbletPage.end(); });\n' },
    ['Form.cpp']);
  check(calls.status === 0, `the program's calls of the page's functions are checked and pass (${calls.said.trim()})`);
  const doctored = joined({ 'page.js': page, 'Form.cpp': 'EM_JS(void, A, (), { KobbletPage.shw(1); });\n' },
    ['Form.cpp']);
  check(doctored.status === 1 && /Form\.cpp calls KobbletPage\.shw, which page\.js does not export/.test(doctored.said),
    `a call of a function the page does not export fails, naming it (${doctored.said.trim()})`);
  const nested = joined({ 'page.js': page, 'Form.cpp': 'EM_JS(void, A, (), { KobbletPage.at(1); });\n' },
    ['Form.cpp']);
  check(nested.status === 1, 'a key inside an exported function is no export of the page');
  const cycle = joined({
    'a.js': "import { c } from './b.js';\nexport const a = 1;\n",
    'b.js': "import { a } from './a.js';\nexport const c = 2;\n",
    'page.js': "import { a } from './a.js';\nexport default {};\n"
  });
  check(cycle.status === 1 && /import each other: a\.js → b\.js → a\.js/.test(cycle.said),
    `modules that import each other fail, naming the cycle (${cycle.said.trim()})`);
}

// Every module of the page imported first, alone, in a page of its own: none
// throws, as none may lean on another having run before it.
async function everyModuleAlone(browser) {
  const names = fs.readdirSync(modulesDir).filter((name) => name.endsWith('.js')).sort();
  for (const name of names) {
    const seen = await inTheModulesHost(browser, async (loaded) => {
      try {
        await import('/' + loaded);
        return 'ok';
      } catch (e) {
        return `${e.name}: ${e.message}`;
      }
    }, name);
    check(seen === 'ok', `${name} imported first, alone, loads (${seen})`);
  }
}

(async () => {
  theJoinChecksTheModules();
  const browser = await launch();
  try {
    await everyModuleAlone(browser);
    await textServiceAlone(browser);
    await menuBarAlone(browser);
  } catch (e) {
    check(false, `the modules loaded in the browser (${e.message})`);
  } finally {
    await browser.close();
  }
  console.log(failures ? `${failures} checks failed` : 'the page\'s modules load alone and join checked');
  process.exit(failures ? 1 : 0);
})();
