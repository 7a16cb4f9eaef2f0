#!/usr/bin/env node
// Joins the page's script, written as JavaScript modules by concern
// (platform/web/page/), into the one script the program's page carries
// (linked in as the program's --pre-js): every module's code in one
// function's scope, in the order the imports ask for, the entry module's
// default export as KobbletPage. What a module imports must be what the
// other exports, it may not assign what it imports, no two modules may
// declare the same name, and no module may import itself through others
// (each must load first, alone, as a browser may load it): the join fails
// naming the modules and the name otherwise. The program's own calls into
// the page (KobbletPage.name in its C++ sources) must each be a name of the
// entry's default export, or the join fails naming the source and the name.
//   join-page.js <entry module> <joined script> [<C++ source>...]
'use strict';

const fs = require('fs');
const path = require('path');

const [entry, out, ...callers] = process.argv.slice(2);
if (!entry || !out) {
  console.error('usage: join-page.js <entry.js> <joined.js>');
  process.exit(2);
}

const importPattern = /^import\s*\{([^}]*)\}\s*from\s*'(\.\/[\w-]+\.js)';\s*$/gm;
const exportPattern = /^export\s+(?:(default)\s+|(?:async\s+)?(?:function\*?|const|let|var|class)\s+(\w+))/gm;
const declarationPattern = /^(?:export\s+)?(?:async\s+)?(?:function\*?|const|let|var|class)\s+(\w+)/gm;

function fail(message) {
  console.error(`join-page.js: ${message}`);
  process.exit(1);
}

// Each module once, after the modules it imports.
const modules = new Map();
const loading = [];
function load(file, from) {
  if (modules.has(file)) {
    if (!modules.get(file).done) {
      const cycle = loading.slice(loading.indexOf(file)).concat([file]).map((f) => path.basename(f));
      fail(`the modules import each other: ${cycle.join(' → ')}`);
    }
    return;
  }
  if (!fs.existsSync(file)) fail(`${from} imports ${path.basename(file)}, which is not there`);
  const text = fs.readFileSync(file, 'utf8');
  const module = { file, name: path.basename(file), text, imports: [], exports: new Set(), done: false };
  modules.set(file, module);
  loading.push(file);
  for (const [, names, target] of text.matchAll(importPattern)) {
    const imported = path.join(path.dirname(file), target);
    module.imports.push({ file: imported, names: names.split(',').map((n) => n.trim()).filter(Boolean) });
    load(imported, module.name);
  }
  for (const [, isDefault, name] of text.matchAll(exportPattern)) module.exports.add(isDefault ? 'default' : name);
  module.done = true;
  loading.pop();
  order.push(module);
}
const order = [];
load(path.resolve(entry), 'the command line');

const declared = new Map();
for (const module of order) {
  for (const { file, names } of module.imports) {
    const from = modules.get(file);
    for (const name of names)
      if (!from.exports.has(name)) fail(`${module.name} imports ${name}, which ${from.name} does not export`);
  }
  // An imported binding is the exporter's to change, as modules have it.
  for (const { names } of module.imports)
    for (const name of names)
      if (new RegExp(`(^|[^.\\w])${name}\\s*([-+*/|&]?=(?!=)|\\+\\+|--)`, 'm').test(module.text))
        fail(`${module.name} assigns ${name}, which it imports`);
  for (const [, name] of module.text.matchAll(declarationPattern)) {
    if (declared.has(name)) fail(`${name} is declared by both ${declared.get(name)} and ${module.name}`);
    declared.set(name, module.name);
  }
}

// The program's toolchain minifies the joined script with a terser that
// takes no optional chaining and no logical assignment: said here plainly,
// instead of as the minifier's stack trace.
const beyondTheMinifier = /\?\.(?!\d)|\?\?=|\|\|=|&&=/;
for (const module of order)
  module.text.split('\n').forEach((line, at) => {
    if (!/^\s*\/\//.test(line) && beyondTheMinifier.test(line))
      fail(`${module.name}:${at + 1}: ${line.trim()}: the toolchain's minifier takes no ?. ??= ||= &&=`);
  });

const entryModule = order[order.length - 1];
if (!entryModule.exports.has('default')) fail(`${entryModule.name} has no default export`);

// The names of the entry's default export: the keys of its object, read at
// its outermost level.
function defaultExportNames(text) {
  const start = text.search(/^export\s+default\s+\{/m);
  const names = new Set();
  let depth = 0;
  for (let at = text.indexOf('{', start); at < text.length; ++at) {
    const c = text[at];
    if ('{(['.includes(c)) ++depth;
    else if ('})]'.includes(c) && --depth === 0) break;
    else if (depth === 1) {
      const key = /^(\w+)\s*:/.exec(text.slice(at));
      if (key && !/\w/.test(text[at - 1])) {
        names.add(key[1]);
        at += key[0].length - 1;
      }
    }
  }
  return names;
}
const pageExports = defaultExportNames(entryModule.text);
for (const caller of callers) {
  const text = fs.readFileSync(caller, 'utf8');
  for (const [, name] of text.matchAll(/\bKobbletPage\.(\w+)/g))
    if (!pageExports.has(name))
      fail(`${path.basename(caller)} calls KobbletPage.${name}, which ${entryModule.name} does not export`);
}
const parts = order.map((module) => {
  const body = module.text
    .replace(importPattern, '')
    .replace(/^export\s+default\s+/m, module === entryModule ? 'const kobbletPageExports = ' : '')
    .replace(/^export\s+/gm, '');
  return `// ---- ${module.name}\n${body.trim()}\n`;
});
fs.writeFileSync(out, '// The page\'s script, joined from platform/web/page/ (join-page.js).\n' +
  'var KobbletPage = (() => {\n\'use strict\';\n\n' + parts.join('\n') +
  '\nreturn kobbletPageExports;\n})();\n');
