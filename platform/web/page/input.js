// What the player does reaches the game: keys (to the main window's game,
// or its menu bar when that has the keyboard, and nothing while a modal box
// is open), the touch keys, swipes on the scene and gamepads.
import { framesWanted, onEachFrame } from './clock.js';
import { inBrowser } from './host.js';
import { call, forms, keyCodeOf, mainForm, openDialog, program } from './program.js';

// The browser's own keys stay the browser's: Ctrl or Meta with a letter
// (reload, find, a new tab…), F5, F11 and F12. Any other key goes to the
// game whatever is held with it, as on the desktop: Ctrl+Left shifts the
// piece as Left does.
const kBrowsersKeys = /^F(5|11|12)$/;
const browsersOwn = (event, code) =>
  kBrowsersKeys.test(code) || ((event.ctrlKey || event.metaKey) && /^Key[A-Z]$/.test(code));

// Alt pressed and let go with no other key between gives the menu bar the
// keyboard, as on the desktop; held with a key, it is that key's.
let altAlone = false;

// Keys reach the main window's game, its menu bar when that has the
// keyboard, and nothing while a modal box is open.
function onKeyDown(event) {
  altAlone = event.key === 'Alt' && !event.repeat;
  if (program.ended || openDialog()) return;
  const form = mainForm();
  if (!form) return;
  const bar = form.menuBar;
  if (bar && bar.active) {
    altAlone = false;
    if (bar.key(event)) event.preventDefault();
    return;
  }
  if (event.key === 'Alt') {
    event.preventDefault();
    return;
  }
  if (bar && event.key === 'F10') {
    event.preventDefault();
    bar.enter();
    return;
  }
  const code = keyCodeOf(event);
  if (browsersOwn(event, code)) return;
  if (/^(Arrow|Space$|Enter$|NumpadEnter$|Tab$)/.test(code)) event.preventDefault();
  const codePointer = stringToNewUTF8(code);
  call('kobblet_key', form.id, codePointer);
  _free(codePointer);
}

function onKeyUp(event) {
  if (event.key !== 'Alt' || !altAlone) return;
  altAlone = false;
  const form = mainForm();
  if (program.ended || openDialog() || !form || !form.menuBar || form.menuBar.active) return;
  event.preventDefault();
  form.menuBar.enter();
}

function onPointerDown(event) {
  for (let id in forms) {
    const bar = forms[id].menuBar;
    if (bar && bar.active && !bar.element.contains(event.target)) bar.leave();
  }
}

export function stringToNewUTF8(text) {
  const size = lengthBytesUTF8(text) + 1;
  const pointer = _malloc(size);
  stringToUTF8(text, pointer, size);
  return pointer;
}

// A key of the game pressed by other means than the keyboard: the touch
// keys, a swipe, a gamepad.
function pressKey(code) {
  const form = mainForm();
  if (program.ended || openDialog() || !form) return;
  const codePointer = stringToNewUTF8(code);
  call('kobblet_key', form.id, codePointer);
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
const kTile = 16;
let swipe = null;
function tileOnScreen(canvas) {
  const r = canvas.getBoundingClientRect();
  const scene = canvas.kobbletScene;
  return scene.width > 0 ? kTile * r.width / scene.width : kTile;
}
function onScenePointerDown(event) {
  if (event.pointerType === 'mouse') return;
  const canvas = event.currentTarget;
  canvas.setPointerCapture(event.pointerId);
  swipe = { id: event.pointerId, x: event.clientX, y: event.clientY, columns: 0, rows: 0,
            tile: tileOnScreen(canvas) };
  event.preventDefault();
}
function onScenePointerMove(event) {
  if (!swipe || event.pointerId !== swipe.id) return;
  const columns = Math.trunc((event.clientX - swipe.x) / swipe.tile);
  const rows = Math.max(0, Math.trunc((event.clientY - swipe.y) / swipe.tile));
  for (; swipe.columns < columns; ++swipe.columns) pressKey('ArrowRight');
  for (; swipe.columns > columns; --swipe.columns) pressKey('ArrowLeft');
  for (; swipe.rows < rows; ++swipe.rows) pressKey('ArrowDown');
}
function onScenePointerUp(event) {
  if (!swipe || event.pointerId !== swipe.id) return;
  onScenePointerMove(event);
  const still = Math.abs(event.clientX - swipe.x) < swipe.tile / 2 && Math.abs(event.clientY - swipe.y) < swipe.tile / 2;
  if (event.type === 'pointerup' && still && swipe.columns === 0 && swipe.rows === 0) pressKey('ArrowUp');
  swipe = null;
}
export function watchSwipes(canvas) {
  canvas.tabIndex = 0;
  canvas.addEventListener('pointerdown', onScenePointerDown);
  canvas.addEventListener('pointermove', onScenePointerMove);
  canvas.addEventListener('pointerup', onScenePointerUp);
  canvas.addEventListener('pointercancel', onScenePointerUp);
  // A click on the scene gives the keys to the page (an iframe's too).
  canvas.addEventListener('mousedown', () => { canvas.focus(); });
}

// Gamepads, in the standard mapping: the d-pad and the left stick move
// (up turns, as the Up key does), button 0 turns, Start pauses. Held
// directions repeat as a held key does. Pads are read every frame while
// the game runs and a few times a second otherwise, and only once one has
// been connected.
const kPadButtons = [[12, 'ArrowUp'], [13, 'ArrowDown'], [14, 'ArrowLeft'], [15, 'ArrowRight'],
                   [0, 'ArrowUp'], [9, 'Enter']];
const kDeadZone = 0.5, kRepeatDelay = 500, kRepeatEvery = 33, kPadIdlePoll = 100;
const padHeld = {};
let padWatched = false, padTimer = null;
function padCodes(pad) {
  const codes = {};
  kPadButtons.forEach((b) => { if (pad.buttons[b[0]] && pad.buttons[b[0]].pressed) codes[b[1]] = true; });
  const x = pad.axes[0] || 0, y = pad.axes[1] || 0;
  if (x <= -kDeadZone) codes.ArrowLeft = true;
  if (x >= kDeadZone) codes.ArrowRight = true;
  if (y >= kDeadZone) codes.ArrowDown = true;
  if (y <= -kDeadZone) codes.ArrowUp = true;
  return codes;
}
function pollPads(now) {
  const pads = navigator.getGamepads ? navigator.getGamepads() : [];
  let down = {}, any = false;
  for (let i = 0; i < pads.length; ++i) {
    if (!pads[i]) continue;
    any = true;
    const codes = padCodes(pads[i]);
    for (let code in codes) down[code] = true;
  }
  for (const code in down) {
    const held = padHeld[code];
    if (!held) {
      padHeld[code] = { next: now + kRepeatDelay };
      pressKey(code);
    } else if (code !== 'Enter' && now >= held.next) {
      held.next = now + kRepeatEvery;
      pressKey(code);
    }
  }
  for (let was in padHeld) if (!down[was]) delete padHeld[was];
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

// Read every frame while frames come, once a pad has been connected; when
// the frames stop, the slow timer reads them again.
function padsOnFrame(now) {
  if (padWatched) pollPads(now);
}
function padsBetweenFrames() {
  if (padWatched && padTimer === null && !program.ended) padTimer = setTimeout(pollPadsIdle, kPadIdlePoll);
}
onEachFrame(padsOnFrame, padsBetweenFrames);

// The page's listeners: keys and pointers anywhere, the touch keys, pads.
export function listen() {
  if (!inBrowser) return;
  document.addEventListener('keydown', onKeyDown);
  document.addEventListener('keyup', onKeyUp);
  document.addEventListener('pointerdown', onPointerDown);
  document.querySelectorAll('#kobblet-touch button').forEach((button) => {
    button.addEventListener('click', onTouchKey);
  });
  watchForPads();
}

// A page that listens for gamepads makes the browser start its gamepad
// service, which holds the page up for up to tens of milliseconds; the page
// listens from the player's first key, click or tap, which a game needs to
// be started anyway, so that its load does not wait for it.
const kFirstInputs = ['keydown', 'pointerdown'];
function watchForPads() {
  const start = () => {
    kFirstInputs.forEach((type) => document.removeEventListener(type, start, true));
    window.addEventListener('gamepadconnected', watchPads);
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    for (let i = 0; i < pads.length; ++i) if (pads[i]) watchPads();
  };
  kFirstInputs.forEach((type) => document.addEventListener(type, start, true));
}
