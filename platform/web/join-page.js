#!/usr/bin/env node
// Joins the page's script, written as JavaScript modules by concern
// (platform/web/page/), into the one script the program's page carries
// (linked in as the program's --pre-js): every module's code in one
// function's scope, in the order the imports ask for, the entry module's
// default export as KobbletPage. What a module imports must be what the
// other exports, it may not assign what it imports, and no two modules may
// declare the same name: the join fails naming the module and the name
// otherwise.
//   join-page.js <entry module> <joined script>
'use strict';

const fs = require('fs');
const path = require('path');

const [entry, out] = process.argv.slice(2);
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

// Each module once, after the modules it imports (modules that import each
// other, as modules may, come in the order they were first asked for: the
// join's one scope has every function before any code runs).
const modules = new Map();
function load(file, from) {
  if (modules.has(file)) return;
  if (!fs.existsSync(file)) fail(`${from} imports ${path.basename(file)}, which is not there`);
  const text = fs.readFileSync(file, 'utf8');
  const module = { file, name: path.basename(file), text, imports: [], exports: new Set(), done: false };
  modules.set(file, module);
  for (const [, names, target] of text.matchAll(importPattern)) {
    const imported = path.join(path.dirname(file), target);
    module.imports.push({ file: imported, names: names.split(',').map((n) => n.trim()).filter(Boolean) });
    load(imported, module.name);
  }
  for (const [, isDefault, name] of text.matchAll(exportPattern)) module.exports.add(isDefault ? 'default' : name);
  module.done = true;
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
