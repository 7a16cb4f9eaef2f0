// The window fills the space it has, laid out again whenever that space or
// the screen's pixel ratio changes; a dialog is fitted to the window.
import { onEachFrame } from './clock.js';
import { findFaces, fontsUnder } from './fonts.js';
import { inBrowser } from './host.js';
import { enlarge } from './scene.js';
import { clientBox, forms, mainForm, program } from './program.js';

// The window fills the space it has: its scene N device pixels to each of
// the scene's pixels, N as large as lets the window fit, and the menu bar
// and status bar grown by as much as the scene, or by less where the space
// is short, but never made smaller. Where even N = 1 does not fit, the
// whole window is made smaller to fit. The scene's top left lies on a
// whole device pixel, so its pixels are crisp blocks.
export let scaling = { n: 1, bars: 1, scene: 1, fit: 1, ratio: 1, width: -1, height: -1, viewWidth: -1, viewHeight: -1 };

// How large the window is shown: with the scene's size, the rest of the
// window's at scale 1, the space, the device pixel ratio, and whether the
// scene has a picture yet.
function chooseScale(sceneWidth, sceneHeight, restWidth, restHeight, width, height, ratio, pictured) {
  // The scene grown by s, n device pixels to its pixel, and the bars by as
  // much as s, or by what is left of the space where that is less.
  const grown = (s, n) => {
    const most = Math.min((width - sceneWidth * s) / restWidth, (height - sceneHeight * s) / restHeight);
    const bars = Math.max(1, Math.min(s, most));
    return { n: n, bars: bars, scene: s / bars, fit: 1 };
  };
  const whole = Math.min(width / (sceneWidth + restWidth), height / (sceneHeight + restHeight));
  if (!pictured && sceneWidth > 0 && sceneHeight > 0) {
    // Before the first Start the board is an empty panel, as wide as the
    // scene Start shows in it but taller. Where the width binds, it grows
    // by the whole number of device pixels the scene will, the bars by as
    // much as is left; where the height does, the window grows whole, by
    // as much as fits. Either way it is about as large as it will be once
    // the scene shows, and Start barely changes it.
    const across = (width - restWidth) / sceneWidth, down = (height - restHeight) / sceneHeight;
    if (across <= down) {
      const g = Math.floor(across * ratio + 1e-9) / ratio;
      if (g >= 1) return grown(g, 1);
    } else if (whole >= 1) {
      return { n: 1, bars: whole, scene: 1, fit: 1 };
    }
  }
  const fits = (s, b) => {
    return sceneWidth * s + restWidth * b <= width + 1e-9 && sceneHeight * s + restHeight * b <= height + 1e-9;
  };
  if (pictured && sceneWidth > 0 && sceneHeight > 0) {
    for (let n = Math.floor(height * ratio / sceneHeight); n >= 1; --n)
      if (fits(n / ratio, 1)) return grown(n / ratio, n);
  }
  const fit = Math.min(1, whole);
  return { n: 1, bars: fit, scene: 1, fit: fit };
}

// The space for the window: the page's, less what goes under the window
// (the touch keys, the line of help) and the stage's padding.
function spaceForWindow(host) {
  const stage = host.parentElement;
  let used = 0;
  for (let e = stage.parentElement.firstElementChild; e; e = e.nextElementSibling) {
    if (e === stage || e.tagName === 'SCRIPT' || e.tagName === 'NOSCRIPT' || e.hidden) continue;
    const style = getComputedStyle(e);
    if (style.display === 'none' || style.position === 'absolute' || style.position === 'fixed') continue;
    used += e.offsetHeight + parseFloat(style.marginTop) + parseFloat(style.marginBottom);
  }
  const padding = getComputedStyle(stage);
  return {
    width: document.documentElement.clientWidth,
    height: window.innerHeight - used - parseFloat(padding.paddingTop) - parseFloat(padding.paddingBottom)
  };
}

// Once the program has placed all it places in one handler.
let firstLayoutDone = false;
let layoutPending = false;
export function layoutSoon() {
  if (layoutPending) return;
  layoutPending = true;
  if (firstLayoutDone) {
    Promise.resolve().then(() => {
      layoutPending = false;
      layout();
    });
  } else {
    setTimeout(firstLayout, 0);
  }
}

// A new pixel ratio is not always announced (an emulated screen's is not):
// each frame looks.
onEachFrame(() => {
  if (inBrowser && window.devicePixelRatio !== scaling.ratio && mainForm()) layoutSoon();
});

// The main window is shown once it is laid out at its scale: until then it
// is not part of the page's layout, so that its texts are laid out once, in
// the fonts and sizes they keep, and nothing is seen in between.
export function showWhenLaidOut(form) {
  if (firstLayoutDone) form.root.hidden = false;
  layoutSoon();
}

// The window's first layout waits for a task of its own (the program's
// start is one already), and then for the faces of its texts at its scale,
// found a face to a task, so that the layout that shows it is short too.
function firstLayout() {
  const form = mainForm();
  const host = document.getElementById('kobblet');
  if (!form || !host) {
    layoutPending = false;
    return;
  }
  findFaces(fontsUnder(form.root, scaleFor(form, host).chosen.bars), () => {
    layoutPending = false;
    firstLayoutDone = true;
    const shown = mainForm();
    if (shown) shown.root.hidden = false;
    layout();
  });
}

// What frames a window's client area (its border, its menu bar), as the
// page's style draws it at scale 1: measured once on a window with nothing
// in it, so that no text is laid out for it and zoom plays no part.
let frame = null;
function windowFrame(host) {
  if (frame) return frame;
  const empty = document.createElement('div');
  empty.className = 'kobblet-window';
  empty.style.visibility = 'hidden';
  const bar = document.createElement('div');
  bar.className = 'kobblet-menubar';
  const client = document.createElement('div');
  client.className = 'kobblet-client';
  empty.append(bar, client);
  host.appendChild(empty);
  frame = { width: empty.offsetWidth - client.offsetWidth, height: empty.offsetHeight - client.offsetHeight };
  empty.remove();
  return frame;
}

// The scale the window is shown at in the space it has now.
function scaleFor(form, host) {
  const ratio = window.devicePixelRatio || 1;
  const space = spaceForWindow(host);
  const scene = form.image !== undefined ? clientBox(form, form.image) : null;
  const sceneWidth = scene ? scene.right - scene.left : 0, sceneHeight = scene ? scene.bottom - scene.top : 0;
  // The window at scale 1: its client area and what frames it.
  const framing = windowFrame(host);
  const width = form.clientWidth + framing.width, height = form.clientHeight + framing.height;
  // Less the room the window may be moved by to lie on whole device pixels.
  const grid = pixelGrid(ratio);
  const pictured = scene !== null && form.controls[form.image].kobbletScene.width > 0;
  const chosen = chooseScale(sceneWidth, sceneHeight, width - sceneWidth, height - sceneHeight,
    space.width - grid, space.height - grid, ratio, pictured);
  return { chosen, ratio, space, grid };
}

function layout() {
  const form = mainForm();
  const host = document.getElementById('kobblet');
  if (!form || !host) return;
  const { chosen, ratio, space, grid } = scaleFor(form, host);
  scaling = { n: chosen.n, bars: chosen.bars, scene: chosen.scene, fit: chosen.fit, ratio: ratio,
              width: space.width, height: space.height, viewWidth: document.documentElement.clientWidth,
              viewHeight: window.innerHeight };
  form.sceneGrowth = chosen.scene;
  placeAll(form);
  // The bars are enlarged by zoom, which (unlike a transform) keeps the
  // window in the page's stacking order, so that its menus drop down over
  // the scene shown over it.
  const root = form.root;
  root.style.zoom = chosen.bars === 1 ? '' : String(chosen.bars);
  const shown = root.getBoundingClientRect();
  host.style.width = shown.width + grid + 'px';
  host.style.height = shown.height + grid + 'px';
  host.style.setProperty('--kobblet-least', Math.max(1, 1 / chosen.bars));
  if (form.image !== undefined) showScene(form, chosen, ratio);
  for (let id in forms) if (!forms[id].main && forms[id].root.open) fitDialog(forms[id].root);
  document.querySelectorAll('dialog.kobblet-error[open]').forEach(fitDialog);
}

// The smallest whole number of CSS pixels that is a whole number of
// device pixels too: a replaced element is painted on whole CSS pixels.
function pixelGrid(ratio) {
  for (let q = 1; q <= 16; ++q)
    if (Math.abs(q * ratio - Math.round(q * ratio)) < 1e-6) return q;
  return 1;
}

// The scene over its place in the window, n device pixels to each of its
// own: the window is moved (by less than the grid) so that the place's top
// left lies on a whole device pixel, and the scene is put there.
export function showScene(form, chosen, ratio) {
  const canvas = form.controls[form.image];
  if (canvas.kobbletScale !== chosen.n) enlarge(canvas, chosen.n);
  const root = form.root;
  const grid = pixelGrid(ratio);
  const onGrid = (x) => { return Math.round(x / grid) * grid; };
  root.style.left = '0px';
  root.style.top = '0px';
  let place = form.scenePlace.getBoundingClientRect();
  const ahead = (x) => { return Math.ceil(x / grid - 1e-6) * grid - x; };
  // Lengths on a zoomed element are zoomed too.
  root.style.left = ahead(place.left) / chosen.bars + 'px';
  root.style.top = ahead(place.top) / chosen.bars + 'px';
  place = form.scenePlace.getBoundingClientRect();
  const host = canvas.parentElement.getBoundingClientRect();
  const box = clientBox(form, form.image);
  const perPixel = chosen.fit === 1 ? chosen.n / ratio : chosen.fit;
  canvas.style.left = onGrid(place.left) - host.left + 'px';
  canvas.style.top = onGrid(place.top) - host.top + 'px';
  // Enlarged by a transform, not a size: layout rounds a size to its own
  // units (597.333 CSS pixels became 597.328 at a ratio of 3, blending the
  // last column into its neighbour), a transform keeps n device pixels a
  // pixel exactly.
  canvas.style.width = box.right - box.left + 'px';
  canvas.style.height = box.bottom - box.top + 'px';
  canvas.style.transform = perPixel === 1 ? '' : 'scale(' + perPixel + ')';
}

// A dialog grows with the window, and never past the page: it is shown
// whole, made smaller where the page is, with a margin of the page around
// it. (The browser's own limit on a dialog's size would cut it off instead:
// the page's style lifts it.)
const kDialogMargin = 8;
export function fitDialog(dialog) {
  dialog.style.zoom = '';
  const room = (space, size) => (space - 2 * kDialogMargin) / size;
  const scale = Math.min(scaling.bars, room(document.documentElement.clientWidth, dialog.offsetWidth),
    room(window.innerHeight, dialog.offsetHeight));
  dialog.style.zoom = scale === 1 ? '' : String(scale);
}

// Lays the window out again when the space or the device pixel ratio
// changes: a new ratio (the page zoomed, or moved to another screen)
// fires no resize of its own.
export function watchSpace() {
  const again = () => {
    if (document.documentElement.clientWidth !== scaling.viewWidth || window.innerHeight !== scaling.viewHeight ||
        (window.devicePixelRatio || 1) !== scaling.ratio) layoutSoon();
  };
  window.addEventListener('resize', again);
  // Observed in device pixels, the page's size changes with the ratio too.
  if (typeof ResizeObserver === 'function') {
    const observer = new ResizeObserver(again);
    try {
      observer.observe(document.documentElement, { box: 'device-pixel-content-box' });
    } catch (e) {
      observer.observe(document.documentElement);
    }
  }
  const watchRatio = () => {
    const query = matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    const changed = () => {
      query.removeEventListener('change', changed);
      watchRatio();
      layoutSoon();
    };
    query.addEventListener('change', changed);
  };
  watchRatio();
  matchMedia('(pointer: coarse)').addEventListener('change', layoutSoon);
}

// The page enlarges a window's scene by g more than the rest of the
// window: the client area stretches across the scene's columns and rows,
// so what holds the scene grows with it and what lies right of or below it
// moves along, as on a desktop window made larger.
function stretch(from, to, g) {
  return (x) => {
    if (x <= from) return x;
    if (x >= to) return x + (to - from) * (g - 1);
    return from + (x - from) * g;
  };
}

export function placeAll(form) {
  const g = form.sceneGrowth || 1;
  const scene = form.image !== undefined ? clientBox(form, form.image) : null;
  const x = scene ? stretch(scene.left, scene.right, g) : stretch(0, 0, 1);
  const y = scene ? stretch(scene.top, scene.bottom, g) : stretch(0, 0, 1);
  form.client.style.width = x(form.clientWidth) + 'px';
  form.client.style.height = y(form.clientHeight) + 'px';
  for (let index in form.places) {
    // The main window's scene is shown over its place (showScene).
    let element = Number(index) === form.image ? form.scenePlace : form.controls[index];
    const box = clientBox(form, index);
    const parent = form.parents[index] >= 0 ? clientBox(form, form.parents[index]) : null;
    const left = x(box.left) - (parent ? x(parent.left) : 0);
    const top = y(box.top) - (parent ? y(parent.top) : 0);
    // Children of a bevelled panel are placed from its outer edge, as the
    // portable form counts them.
    const inset = element.parentElement && element.parentElement.dataset.bevel
      ? -Number(element.parentElement.dataset.bevel) : 0;
    element.style.left = (left + inset) + 'px';
    element.style.top = (top + inset) + 'px';
    element.style.width = (x(box.right) - x(box.left)) + 'px';
    element.style.height = (y(box.bottom) - y(box.top)) + 'px';
  }
}
