// The page's part of the browser backend: the windows as HTML (a menu bar,
// a client area with its controls, a modal dialog for the about box), the
// frames that run the clock, and the events reported back to the program
// through its exported functions. The program decides; this only shows and
// reports.
import { inBrowser } from './host.js';
import { cjkFallbacks, cssFont, measure, renderText, warmUpFonts } from './fonts.js';
import { MenuBar } from './menu.js';
import { call, forms, keyCodeOf, program, shiftOf } from './program.js';
import { addTextRun, clearTextRuns, enlarge, newImage, setAlternative, showPixels } from './scene.js';

var framesWanted = false;
var frameRequested = false;

// The clock: while a timer runs, every animation frame runs the ticks that
// fell due. A hidden tab gets no frames, and when it comes back the
// program's clock drops the ticks long overdue, so there is no burst.
// Without a page (the tests under node) a short timeout stands in for the
// frame.
function onFrame(now) {
  frameRequested = false;
  if (!framesWanted || program.ended) return;
  requestFrame();
  // A new ratio is not always announced (an emulated screen's is not).
  if (inBrowser && window.devicePixelRatio !== scaling.ratio && mainForm()) layoutSoon();
  if (padWatched) pollPads(now);
  call('kobblet_frame', now);
}
function requestFrame() {
  if (frameRequested) return;
  frameRequested = true;
  if (typeof requestAnimationFrame === 'function') requestAnimationFrame(onFrame);
  else setTimeout(function () { onFrame(performance.now()); }, 1);
}
function wantFrames(wanted) {
  framesWanted = wanted;
  if (wanted && !program.ended) requestFrame();
  else if (padWatched && padTimer === null && !program.ended) padTimer = setTimeout(pollPadsIdle, kPadIdlePoll);
}

function newForm(id, main, caption, width, height, font, color) {
  if (!inBrowser) return false;
  var form = { id: id, main: main, controls: {}, parents: {}, places: {}, shown: false,
               menuBar: null, closedWaiter: null };
  if (main) {
    var host = document.getElementById('kobblet') || document.body;
    form.root = document.createElement('div');
    form.root.className = 'kobblet-window';
    form.root.hidden = true;
    host.appendChild(form.root);
    document.title = caption;
    // The page's heading, for those who find their way by headings; the
    // browser's tab shows the same caption.
    var heading = document.createElement('h1');
    heading.className = 'kobblet-unseen';
    heading.textContent = caption;
    form.root.appendChild(heading);
    form.bar = document.createElement('div');
    form.bar.className = 'kobblet-menubar';
    form.bar.setAttribute('role', 'menubar');
    form.bar.setAttribute('aria-label', caption);
    form.root.appendChild(form.bar);
    form.menuBar = new MenuBar(form, form.bar);
    form.tops = {};
  } else {
    form.root = document.createElement('dialog');
    form.root.className = 'kobblet-dialog';
    var title = document.createElement('div');
    title.className = 'kobblet-dialog-title';
    title.id = 'kobblet-title-' + id;
    title.textContent = caption;
    form.root.setAttribute('aria-labelledby', title.id);
    form.root.appendChild(title);
    (document.getElementById('kobblet') || document.body).appendChild(form.root);
    form.root.addEventListener('close', function () { closed(form); });
    form.root.addEventListener('keydown', function (e) {
      if (e.key === 'Enter' && form.defaultButton && e.target.tagName !== 'BUTTON') {
        e.preventDefault();
        form.defaultButton.click();
      }
    });
  }
  form.client = document.createElement('div');
  form.client.className = 'kobblet-client';
  form.client.style.font = font;
  form.client.style.background = color;
  form.root.appendChild(form.client);
  setClientSize(form, width, height);
  forms[id] = form;
  return true;
}

function closed(form) {
  call('kobblet_closed', form.id);
}

function setClientSize(form, width, height) {
  form.clientWidth = width;
  form.clientHeight = height;
  placeAll(form);
  if (form.main && form.shown) layoutSoon();
}

function addMenu(id, index, parent, caption, line) {
  var form = forms[id];
  if (parent < 0) form.tops[index] = form.menuBar.addTop(index, caption);
  else form.menuBar.addItem(form.tops[parent], index, caption, line);
}

// The controls by the names the program gives their kinds.
var kinds = { TPanel: 'panel', TImage: 'image', TStatusBar: 'statusbar', TLabel: 'label',
              TLinkLabel: 'link', TButton: 'button', TMemo: 'memo' };

function addControl(id, index, parent, kind, name, font) {
  var form = forms[id];
  var type = kinds[kind];
  if (!type) throw new Error('the page has no control of the kind ' + kind);
  var element;
  switch (type) {
    case 'image':
      element = newImage();
      if (form.main) {
        form.image = index;
        watchSwipes(element);
      }
      break;
    case 'link':
      element = document.createElement('a');
      element.target = '_blank';
      element.rel = 'noopener noreferrer';
      element.addEventListener('click', function (e) {
        e.preventDefault();
        call('kobblet_link', id, index);
      });
      break;
    case 'button':
      element = document.createElement('button');
      element.type = 'button';
      element.addEventListener('click', function () { call('kobblet_click', id, index); });
      break;
    case 'memo':
      element = document.createElement('textarea');
      element.spellcheck = false;
      break;
    case 'statusbar':
      element = document.createElement('div');
      element.setAttribute('role', 'status');
      break;
    default:
      element = document.createElement('div');
  }
  element.className = 'kobblet-control kobblet-' + type;
  element.dataset.name = name;
  if (font) element.style.font = font;
  var host = parent < 0 ? form.client : form.controls[parent];
  if (form.image === index) {
    // The main window's scene is shown over the window rather than in it,
    // at a size of its own: a canvas enlarged with the window's bars by
    // zoom or a transform is resampled. Its place in the window is kept
    // empty.
    form.scenePlace = document.createElement('div');
    form.scenePlace.className = 'kobblet-control kobblet-scene-place';
    host.appendChild(form.scenePlace);
    form.root.parentElement.appendChild(element);
  } else {
    host.appendChild(element);
  }
  form.controls[index] = element;
  form.parents[index] = parent;
}

function place(id, index, left, top, width, height, visible) {
  var form = forms[id];
  form.places[index] = { left: left, top: top, width: width, height: height };
  form.controls[index].hidden = !visible;
  placeAll(form);
  if (form.main && form.shown) layoutSoon();
}

// A control's place in the client area, as the portable form counts it.
function clientBox(form, index) {
  var box = form.places[index];
  if (!box) return null;
  var parent = form.parents[index] >= 0 ? clientBox(form, form.parents[index]) : null;
  var left = box.left + (parent ? parent.left : 0), top = box.top + (parent ? parent.top : 0);
  return { left: left, top: top, right: left + box.width, bottom: top + box.height };
}

// The page enlarges a window's scene by g more than the rest of the
// window: the client area stretches across the scene's columns and rows,
// so what holds the scene grows with it and what lies right of or below it
// moves along, as on a desktop window made larger.
function stretch(from, to, g) {
  return function (x) {
    if (x <= from) return x;
    if (x >= to) return x + (to - from) * (g - 1);
    return from + (x - from) * g;
  };
}

function placeAll(form) {
  var g = form.sceneGrowth || 1;
  var scene = form.image !== undefined ? clientBox(form, form.image) : null;
  var x = scene ? stretch(scene.left, scene.right, g) : stretch(0, 0, 1);
  var y = scene ? stretch(scene.top, scene.bottom, g) : stretch(0, 0, 1);
  form.client.style.width = x(form.clientWidth) + 'px';
  form.client.style.height = y(form.clientHeight) + 'px';
  for (var index in form.places) {
    // The main window's scene is shown over its place (showScene).
    var element = Number(index) === form.image ? form.scenePlace : form.controls[index];
    var box = clientBox(form, index);
    var parent = form.parents[index] >= 0 ? clientBox(form, form.parents[index]) : null;
    var left = x(box.left) - (parent ? x(parent.left) : 0);
    var top = y(box.top) - (parent ? y(parent.top) : 0);
    // Children of a bevelled panel are placed from its outer edge, as the
    // portable form counts them.
    var inset = element.parentElement && element.parentElement.dataset.bevel
      ? -Number(element.parentElement.dataset.bevel) : 0;
    element.style.left = (left + inset) + 'px';
    element.style.top = (top + inset) + 'px';
    element.style.width = (x(box.right) - x(box.left)) + 'px';
    element.style.height = (y(box.bottom) - y(box.top)) + 'px';
  }
}

function setText(id, index, text) {
  var element = forms[id].controls[index];
  if (element.tagName !== 'TEXTAREA') {
    element.textContent = text;
    return;
  }
  element.value = text;
  // A memo is named by its first line, which says what it holds.
  element.setAttribute('aria-label', text.split('\n')[0].trim());
}

function setRightAligned(id, index) {
  forms[id].controls[index].classList.add('kobblet-label-right');
}

function setColor(id, index, color) {
  forms[id].controls[index].style.color = color;
}

function setBevel(id, index, width) {
  var element = forms[id].controls[index];
  element.dataset.bevel = width;
  element.classList.add('kobblet-lowered');
  element.style.borderWidth = width + 'px';
}

function setLink(id, index, url) {
  forms[id].controls[index].href = url;
}

function setMemo(id, index, readOnly, flat, tabStop, chineseFace) {
  var element = forms[id].controls[index];
  element.readOnly = readOnly;
  if (chineseFace) element.style.fontFamily = cjkFallbacks;
  if (flat) element.classList.add('kobblet-flat');
  element.tabIndex = tabStop ? 0 : -1;
}

function setButton(id, index, isDefault) {
  if (isDefault) forms[id].defaultButton = forms[id].controls[index];
}

function setIcon(id, index, bytes) {
  var form = forms[id];
  var old = form.controls[index];
  var image = document.createElement('img');
  image.className = old.className;
  image.dataset.name = old.dataset.name;
  image.alt = '';
  image.src = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
  (form.objectURLs = form.objectURLs || []).push(image.src);
  old.replaceWith(image);
  form.controls[index] = image;
}

function focus(form, index) {
  var element = index >= 0 ? form.controls[index] : null;
  if (element) element.focus();
}

// The window fills the space it has: its scene N device pixels to each of
// the scene's pixels, N as large as lets the window fit, and the menu bar
// and status bar grown by as much as the scene, or by less where the space
// is short, but never made smaller. Where even N = 1 does not fit, the
// whole window is made smaller to fit. The scene's top left lies on a
// whole device pixel, so its pixels are crisp blocks.
var scaling = { n: 1, bars: 1, scene: 1, fit: 1, ratio: 1, width: -1, height: -1, viewWidth: -1, viewHeight: -1 };

// How large the window is shown: with the scene's size, the rest of the
// window's at scale 1, the space and the device pixel ratio.
function chooseScale(sceneWidth, sceneHeight, restWidth, restHeight, width, height, ratio) {
  var fits = function (s, b) {
    return sceneWidth * s + restWidth * b <= width + 1e-9 && sceneHeight * s + restHeight * b <= height + 1e-9;
  };
  if (sceneWidth > 0 && sceneHeight > 0) {
    for (var n = Math.floor(height * ratio / sceneHeight); n >= 1; --n) {
      var s = n / ratio;
      if (!fits(s, 1)) continue;
      var most = Math.min((width - sceneWidth * s) / restWidth, (height - sceneHeight * s) / restHeight);
      var bars = Math.max(1, Math.min(s, most));
      return { n: n, bars: bars, scene: s / bars, fit: 1 };
    }
  }
  var fit = Math.min(1, width / (sceneWidth + restWidth), height / (sceneHeight + restHeight));
  return { n: 1, bars: fit, scene: 1, fit: fit };
}

// The space for the window: the page's, less what goes under the window
// (the touch keys, the line of help) and the stage's padding.
function spaceForWindow(host) {
  var stage = host.parentElement;
  var used = 0;
  for (var e = stage.parentElement.firstElementChild; e; e = e.nextElementSibling) {
    if (e === stage || e.tagName === 'SCRIPT' || e.tagName === 'NOSCRIPT' || e.hidden) continue;
    var style = getComputedStyle(e);
    if (style.display === 'none' || style.position === 'absolute' || style.position === 'fixed') continue;
    used += e.offsetHeight + parseFloat(style.marginTop) + parseFloat(style.marginBottom);
  }
  var padding = getComputedStyle(stage);
  return {
    width: document.documentElement.clientWidth,
    height: window.innerHeight - used - parseFloat(padding.paddingTop) - parseFloat(padding.paddingBottom)
  };
}

// Once the program has placed all it places in one handler.
var layoutPending = false;
function layoutSoon() {
  if (layoutPending) return;
  layoutPending = true;
  var run = function () {
    layoutPending = false;
    layout();
  };
  if (firstLayoutDone) Promise.resolve().then(run);
  else setTimeout(run, 0);
}

// The window's first layout is spread over tasks of its own, the window
// unseen until it is whole: the program's start, the page laid out with
// the window in it and laid out again with the window at its scale each
// take up to a tenth of a second on a slow phone, and a tap or a key then
// waits for one of them at most, not for all three in a row.
var firstLayoutDone = false;
function hideUntilLaidOut(host) {
  if (host && !firstLayoutDone) host.style.opacity = '0';
}

function layout() {
  var form = mainForm();
  var host = document.getElementById('kobblet');
  if (!form || !host) return;
  var ratio = window.devicePixelRatio || 1;
  var space = spaceForWindow(host);
  var scene = form.image !== undefined ? clientBox(form, form.image) : null;
  var sceneWidth = scene ? scene.right - scene.left : 0, sceneHeight = scene ? scene.bottom - scene.top : 0;
  // The window at scale 1: its client area and what frames it.
  var frameWidth = form.root.offsetWidth - form.client.offsetWidth;
  var frameHeight = form.root.offsetHeight - form.client.offsetHeight;
  var width = form.clientWidth + frameWidth, height = form.clientHeight + frameHeight;
  // Less the room the window may be moved by to lie on whole device pixels.
  var grid = pixelGrid(ratio);
  var chosen = chooseScale(sceneWidth, sceneHeight, width - sceneWidth, height - sceneHeight,
    space.width - grid, space.height - grid, ratio);
  scaling = { n: chosen.n, bars: chosen.bars, scene: chosen.scene, fit: chosen.fit, ratio: ratio,
              width: space.width, height: space.height, viewWidth: document.documentElement.clientWidth,
              viewHeight: window.innerHeight };
  form.sceneGrowth = chosen.scene;
  placeAll(form);
  // The bars are enlarged by zoom, which (unlike a transform) keeps the
  // window in the page's stacking order, so that its menus drop down over
  // the scene shown over it.
  var root = form.root;
  root.style.zoom = chosen.bars === 1 ? '' : String(chosen.bars);
  if (!firstLayoutDone) {
    setTimeout(function () {
      firstLayoutDone = true;
      layout();
      host.style.opacity = '';
    }, 0);
    return;
  }
  var shown = root.getBoundingClientRect();
  host.style.width = shown.width + grid + 'px';
  host.style.height = shown.height + grid + 'px';
  host.style.setProperty('--kobblet-least', Math.max(1, 1 / chosen.bars));
  if (form.image !== undefined) showScene(form, chosen, ratio);
  for (var id in forms) if (!forms[id].main && forms[id].root.open) fitDialog(forms[id].root);
  document.querySelectorAll('dialog.kobblet-error[open]').forEach(fitDialog);
}

// The smallest whole number of CSS pixels that is a whole number of
// device pixels too: a replaced element is painted on whole CSS pixels.
function pixelGrid(ratio) {
  for (var q = 1; q <= 16; ++q)
    if (Math.abs(q * ratio - Math.round(q * ratio)) < 1e-6) return q;
  return 1;
}

// The scene over its place in the window, n device pixels to each of its
// own: the window is moved (by less than the grid) so that the place's top
// left lies on a whole device pixel, and the scene is put there.
function showScene(form, chosen, ratio) {
  var canvas = form.controls[form.image];
  if (canvas.kobbletScale !== chosen.n) enlarge(canvas, chosen.n);
  var root = form.root;
  var grid = pixelGrid(ratio);
  var onGrid = function (x) { return Math.round(x / grid) * grid; };
  root.style.left = '0px';
  root.style.top = '0px';
  var place = form.scenePlace.getBoundingClientRect();
  var ahead = function (x) { return Math.ceil(x / grid - 1e-6) * grid - x; };
  // Lengths on a zoomed element are zoomed too.
  root.style.left = ahead(place.left) / chosen.bars + 'px';
  root.style.top = ahead(place.top) / chosen.bars + 'px';
  place = form.scenePlace.getBoundingClientRect();
  var host = canvas.parentElement.getBoundingClientRect();
  var box = clientBox(form, form.image);
  var perPixel = chosen.fit === 1 ? chosen.n / ratio : chosen.fit;
  canvas.style.left = onGrid(place.left) - host.left + 'px';
  canvas.style.top = onGrid(place.top) - host.top + 'px';
  canvas.style.width = (box.right - box.left) * perPixel + 'px';
  canvas.style.height = (box.bottom - box.top) * perPixel + 'px';
}

// A dialog grows with the window, and never past the page.
function fitDialog(dialog) {
  dialog.style.zoom = '';
  var scale = Math.min(scaling.bars, (document.documentElement.clientWidth - 8) / dialog.offsetWidth,
    (window.innerHeight - 8) / dialog.offsetHeight);
  dialog.style.zoom = scale === 1 ? '' : String(scale);
}

// Lays the window out again when the space or the device pixel ratio
// changes: a new ratio (the page zoomed, or moved to another screen)
// fires no resize of its own.
function watchSpace() {
  var again = function () {
    if (document.documentElement.clientWidth !== scaling.viewWidth || window.innerHeight !== scaling.viewHeight ||
        (window.devicePixelRatio || 1) !== scaling.ratio) layoutSoon();
  };
  window.addEventListener('resize', again);
  // Observed in device pixels, the page's size changes with the ratio too.
  if (typeof ResizeObserver === 'function') {
    var observer = new ResizeObserver(again);
    try {
      observer.observe(document.documentElement, { box: 'device-pixel-content-box' });
    } catch (e) {
      observer.observe(document.documentElement);
    }
  }
  var watchRatio = function () {
    var query = matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    var changed = function () {
      query.removeEventListener('change', changed);
      watchRatio();
      layoutSoon();
    };
    query.addEventListener('change', changed);
  };
  watchRatio();
  matchMedia('(pointer: coarse)').addEventListener('change', layoutSoon);
}

function show(id, focusIndex) {
  var form = forms[id];
  form.shown = true;
  form.root.hidden = false;
  if (form.main) {
    hideUntilLaidOut(document.getElementById('kobblet'));
    layoutSoon();
  }
  focus(form, focusIndex);
}

function showModal(id, focusIndex) {
  var form = forms[id];
  form.shown = true;
  for (var other in forms) if (forms[other].menuBar) forms[other].menuBar.leave();
  form.root.showModal();
  fitDialog(form.root);
  focus(form, focusIndex);
}

function close(id) {
  var form = forms[id];
  if (!form) return;
  if (form.main) {
    form.shown = false;
    form.root.hidden = true;
    if (form.menuBar) form.menuBar.leave();
  } else if (form.root.open) {
    form.root.close();
  }
}

function visible(id) {
  var form = forms[id];
  if (!form) return false;
  return form.main ? form.shown : form.root.open;
}

function destroy(id) {
  var form = forms[id];
  if (!form) return;
  delete forms[id];
  if (form.image !== undefined) form.controls[form.image].remove();
  if (form.root.open) form.root.close();
  form.root.remove();
  (form.objectURLs || []).forEach(function (url) { URL.revokeObjectURL(url); });
}

function bounds(id) {
  var r = forms[id].root.getBoundingClientRect();
  return [Math.round(r.left), Math.round(r.top), Math.round(r.right), Math.round(r.bottom)];
}

// The about box or an error box.
function openDialog() {
  return document.querySelector('dialog[open]') !== null;
}

function mainForm() {
  for (var id in forms) if (forms[id].main && forms[id].shown) return forms[id];
  return null;
}

// Keys reach the main window's game, its menu bar when that has the
// keyboard, and nothing while a modal box is open.
function onKeyDown(event) {
  if (program.ended || openDialog()) return;
  var form = mainForm();
  if (!form) return;
  var bar = form.menuBar;
  if (bar && bar.active) {
    if (bar.key(event)) event.preventDefault();
    return;
  }
  if (bar && (event.key === 'F10' || (event.key === 'Alt' && !event.repeat))) {
    event.preventDefault();
    bar.enter();
    return;
  }
  if (event.metaKey || event.ctrlKey) return;
  var code = keyCodeOf(event);
  if (/^(Arrow|Space$|Enter$|NumpadEnter$|Tab$)/.test(code)) event.preventDefault();
  var codePointer = stringToNewUTF8(code);
  call('kobblet_key', form.id, codePointer, shiftOf(event));
  _free(codePointer);
}

function onPointerDown(event) {
  for (var id in forms) {
    var bar = forms[id].menuBar;
    if (bar && bar.active && !bar.element.contains(event.target)) bar.leave();
  }
}

function stringToNewUTF8(text) {
  var size = lengthBytesUTF8(text) + 1;
  var pointer = _malloc(size);
  stringToUTF8(text, pointer, size);
  return pointer;
}

// A key of the game pressed by other means than the keyboard: the touch
// keys, a swipe, a gamepad.
function pressKey(code) {
  var form = mainForm();
  if (program.ended || openDialog() || !form) return;
  var codePointer = stringToNewUTF8(code);
  call('kobblet_key', form.id, codePointer, 0);
  _free(codePointer);
}

// The touch keys under the scene press the game's keys.
function onTouchKey(event) {
  pressKey(event.currentTarget.dataset.code);
}

// Swipes on the scene, by finger or pen: a tap turns the piece, a drag
// sideways moves it a column for every tile's width dragged, a drag down
// a row for every tile's height. A mouse plays by the keys, as on the
// desktop.
var kTile = 16;
var swipe = null;
function tileOnScreen(canvas) {
  var r = canvas.getBoundingClientRect();
  var scene = canvas.kobbletScene;
  return scene.width > 0 ? kTile * r.width / scene.width : kTile;
}
function onScenePointerDown(event) {
  if (event.pointerType === 'mouse') return;
  var canvas = event.currentTarget;
  canvas.setPointerCapture(event.pointerId);
  swipe = { id: event.pointerId, x: event.clientX, y: event.clientY, columns: 0, rows: 0,
            tile: tileOnScreen(canvas) };
  event.preventDefault();
}
function onScenePointerMove(event) {
  if (!swipe || event.pointerId !== swipe.id) return;
  var columns = Math.trunc((event.clientX - swipe.x) / swipe.tile);
  var rows = Math.max(0, Math.trunc((event.clientY - swipe.y) / swipe.tile));
  for (; swipe.columns < columns; ++swipe.columns) pressKey('ArrowRight');
  for (; swipe.columns > columns; --swipe.columns) pressKey('ArrowLeft');
  for (; swipe.rows < rows; ++swipe.rows) pressKey('ArrowDown');
}
function onScenePointerUp(event) {
  if (!swipe || event.pointerId !== swipe.id) return;
  onScenePointerMove(event);
  var still = Math.abs(event.clientX - swipe.x) < swipe.tile / 2 && Math.abs(event.clientY - swipe.y) < swipe.tile / 2;
  if (event.type === 'pointerup' && still && swipe.columns === 0 && swipe.rows === 0) pressKey('ArrowUp');
  swipe = null;
}
function watchSwipes(canvas) {
  canvas.tabIndex = 0;
  canvas.addEventListener('pointerdown', onScenePointerDown);
  canvas.addEventListener('pointermove', onScenePointerMove);
  canvas.addEventListener('pointerup', onScenePointerUp);
  canvas.addEventListener('pointercancel', onScenePointerUp);
  // A click on the scene gives the keys to the page (an iframe's too).
  canvas.addEventListener('mousedown', function () { canvas.focus(); });
}

// Gamepads, in the standard mapping: the d-pad and the left stick move
// (up turns, as the Up key does), button 0 turns, Start pauses. Held
// directions repeat as a held key does. Pads are read every frame while
// the game runs and a few times a second otherwise, and only once one has
// been connected.
var kPadButtons = [[12, 'ArrowUp'], [13, 'ArrowDown'], [14, 'ArrowLeft'], [15, 'ArrowRight'],
                   [0, 'ArrowUp'], [9, 'Enter']];
var kDeadZone = 0.5, kRepeatDelay = 500, kRepeatEvery = 33, kPadIdlePoll = 100;
var padHeld = {};
var padWatched = false, padTimer = null;
function padCodes(pad) {
  var codes = {};
  kPadButtons.forEach(function (b) { if (pad.buttons[b[0]] && pad.buttons[b[0]].pressed) codes[b[1]] = true; });
  var x = pad.axes[0] || 0, y = pad.axes[1] || 0;
  if (x <= -kDeadZone) codes.ArrowLeft = true;
  if (x >= kDeadZone) codes.ArrowRight = true;
  if (y >= kDeadZone) codes.ArrowDown = true;
  if (y <= -kDeadZone) codes.ArrowUp = true;
  return codes;
}
function pollPads(now) {
  var pads = navigator.getGamepads ? navigator.getGamepads() : [];
  var down = {}, any = false;
  for (var i = 0; i < pads.length; ++i) {
    if (!pads[i]) continue;
    any = true;
    var codes = padCodes(pads[i]);
    for (var code in codes) down[code] = true;
  }
  for (var code in down) {
    var held = padHeld[code];
    if (!held) {
      padHeld[code] = { next: now + kRepeatDelay };
      pressKey(code);
    } else if (code !== 'Enter' && now >= held.next) {
      held.next = now + kRepeatEvery;
      pressKey(code);
    }
  }
  for (var was in padHeld) if (!down[was]) delete padHeld[was];
  return any;
}
// Between frames (before Start, paused, over) the pads are read by a slow
// timer; it stops once no pad is left.
function pollPadsIdle() {
  padTimer = null;
  if (program.ended || !padWatched) return;
  if (!pollPads(performance.now())) {
    padWatched = false;
    return;
  }
  if (!framesWanted) padTimer = setTimeout(pollPadsIdle, kPadIdlePoll);
}
function watchPads() {
  padWatched = true;
  if (!framesWanted && padTimer === null) padTimer = setTimeout(pollPadsIdle, kPadIdlePoll);
}

if (inBrowser) {
  document.addEventListener('keydown', onKeyDown);
  document.addEventListener('pointerdown', onPointerDown);
  watchSpace();
  document.querySelectorAll('#kobblet-touch button').forEach(function (button) {
    button.addEventListener('click', onTouchKey);
  });
  window.addEventListener('gamepadconnected', watchPads);
}

// The canvas finds its fonts while the program's code compiles
// (fonts.js).
warmUpFonts();

// The page's own error box: the message, and the game goes on behind it.
function showError(message) {
  if (!inBrowser) { err(message); return; }
  var box = document.createElement('dialog');
  box.className = 'kobblet-dialog kobblet-error';
  box.setAttribute('role', 'alertdialog');
  var text = document.createElement('p');
  text.id = 'kobblet-error-' + Date.now();
  text.textContent = message;
  box.setAttribute('aria-label', document.title || 'Kobblet');
  box.setAttribute('aria-describedby', text.id);
  var ok = document.createElement('button');
  ok.type = 'button';
  ok.textContent = '确定';
  ok.addEventListener('click', function () { box.close(); });
  box.addEventListener('close', function () { box.remove(); });
  box.appendChild(text);
  box.appendChild(ok);
  (document.getElementById('kobblet') || document.body).appendChild(box);
  box.showModal();
  fitDialog(box);
  ok.focus();
}

// The program has ended: nothing more reaches it, and the page says so
// and offers to play again, which starts the program afresh as at load.
function end() {
  program.ended = true;
  framesWanted = false;
  if (!inBrowser) return;
  var note = document.getElementById('kobblet-ended');
  if (note) note.hidden = false;
  document.body.classList.add('kobblet-has-ended');
  var again = document.getElementById('kobblet-again');
  if (again) {
    again.addEventListener('click', function () { location.reload(); });
    again.focus();
  }
}

// How to play, under the window: how to start, then the keys in Chinese
// and in English (on a touch screen, the gestures instead of the keys).
function setHelp(text) {
  if (!inBrowser) return;
  var lines = text.split('\n');
  var phrases = lines[0].split(' · ');
  var parts = { 'kobblet-help-start': phrases[0], 'kobblet-help-zh': phrases.slice(1).join(' · '),
                'kobblet-help-en': lines.slice(1).join(' ') };
  for (var part in parts) {
    var element = document.getElementById(part);
    if (element) element.textContent = parts[part];
  }
  layoutSoon();
}

// A link's target in a new tab that cannot reach back to the game's page.
// Such a tab is not handed to the opener, so that the browser took the
// address is all that can be known.
function openInNewTab(url) {
  if (!inBrowser) return false;
  window.open(url, '_blank', 'noopener,noreferrer');
  return true;
}

export default {
  openInNewTab: openInNewTab, cssFont: cssFont, wantFrames: wantFrames, newForm: newForm, addMenu: addMenu,
  addControl: addControl, place: place, setRightAligned: setRightAligned, setText: setText, setColor: setColor,
  setBevel: setBevel, setLink: setLink, setMemo: setMemo, setButton: setButton,
  setIcon: setIcon, showPixels: showPixels, setAlternative: setAlternative, show: show,
  showModal: showModal, close: close, visible: visible,
  setHelp: setHelp, clearTextRuns: clearTextRuns, addTextRun: addTextRun, scaling: function () { return scaling; },
  destroy: destroy, bounds: bounds, setClientSize: function (id, w, h) {
    setClientSize(forms[id], w, h);
  }, showError: showError, end: end, measure: measure, renderText: renderText,
  newString: stringToNewUTF8
};

// The page carries the program's WebAssembly compressed, in a data block
// before its script (see finish-page.js): it is read through a data:
// address, unpacked and compiled here, and the program starts when it is.
(function () {
  var packed = typeof document !== 'undefined' && document.getElementById('kobblet-code');
  if (!packed) return;
  Module['instantiateWasm'] = function (imports, started) {
    var failed = function (error) {
      KobbletPage.showError('这个浏览器无法运行游戏 (this browser cannot run the game): ' + error);
    };
    if (typeof DecompressionStream !== 'function') {
      failed('it cannot unpack it (no DecompressionStream)');
      return {};
    }
    fetch('data:application/gzip;base64,' + packed.textContent.trim())
      .then(function (response) {
        return new Response(response.body.pipeThrough(new DecompressionStream('gzip'))).arrayBuffer();
      })
      .then(function (bytes) { return WebAssembly.instantiate(bytes, imports); })
      .then(function (result) { started(result.instance, result.module); }, failed);
    return {};
  };
})();
