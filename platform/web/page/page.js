// The page's part of the browser backend, and the entry of its modules: the
// windows as HTML (a menu bar, a client area with its controls, a modal
// dialog for the about box), the error box, the help under the window, the
// program's start, and what the program calls (the default export, which
// is KobbletPage). The other modules: the canvas's text (fonts.js), the
// menu bar (menu.js), the scene (scene.js), the layout on the page
// (layout.js), the clock (clock.js), the player's keys, touches and pads
// (input.js), and the program behind the page (program.js). The program
// decides; the page only shows and reports.
import { inBrowser } from './host.js';
import { cjkFallbacks, cssFont, findFaces, fontsUnder, measure, renderText, warmUpFonts } from './fonts.js';
import { MenuBar } from './menu.js';
import { call, forms, program } from './program.js';
import { wantFrames, stopFrames } from './clock.js';
import { listen, stringToNewUTF8, watchSwipes } from './input.js';
import { fitDialog, layoutSoon, placeAll, scaling, showScene, showWhenLaidOut, watchSpace } from './layout.js';
import { addTextRun, clearTextRuns, newImage, setAlternative, showPixels } from './scene.js';


function newForm(id, main, caption, width, height, font, color) {
  if (!inBrowser) return false;
  const form = { id: id, main: main, controls: {}, parents: {}, places: {}, shown: false,
               menuBar: null, closedWaiter: null };
  if (main) {
    const host = document.getElementById('kobblet') || document.body;
    form.root = document.createElement('div');
    form.root.className = 'kobblet-window';
    form.root.hidden = true;
    host.appendChild(form.root);
    document.title = caption;
    // The page's heading, for those who find their way by headings; the
    // browser's tab shows the same caption.
    const heading = document.createElement('h1');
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
    const title = document.createElement('div');
    title.className = 'kobblet-dialog-title';
    title.id = 'kobblet-title-' + id;
    title.textContent = caption;
    form.root.setAttribute('aria-labelledby', title.id);
    form.root.appendChild(title);
    (document.getElementById('kobblet') || document.body).appendChild(form.root);
    form.root.addEventListener('close', () => { closed(form); });
    form.root.addEventListener('keydown', (e) => {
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
  placeSoon(form);
}

// A window's controls are placed once the program has placed all it
// places in one handler, not once for each of them: the main window by its
// layout, which places them at its scale, a dialog before it is shown.
function placeSoon(form) {
  if (form.main) {
    if (form.shown) layoutSoon();
    return;
  }
  if (form.placing) return;
  form.placing = true;
  Promise.resolve().then(() => {
    form.placing = false;
    placeAll(form);
  });
}

function addMenu(id, index, parent, caption, line) {
  const form = forms[id];
  if (parent < 0) form.tops[index] = form.menuBar.addTop(index, caption);
  else form.menuBar.addItem(form.tops[parent], index, caption, line);
}

// The controls by the names the program gives their kinds.
const kinds = { TPanel: 'panel', TImage: 'image', TStatusBar: 'statusbar', TLabel: 'label',
              TLinkLabel: 'link', TButton: 'button', TMemo: 'memo' };

function addControl(id, index, parent, kind, name, font) {
  const form = forms[id];
  const type = kinds[kind];
  if (!type) throw new Error('the page has no control of the kind ' + kind);
  let element;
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
      element.addEventListener('click', (e) => {
        e.preventDefault();
        call('kobblet_link', id, index);
      });
      break;
    case 'button':
      element = document.createElement('button');
      element.type = 'button';
      element.addEventListener('click', () => { call('kobblet_click', id, index); });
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
  const host = parent < 0 ? form.client : form.controls[parent];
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
  const form = forms[id];
  form.places[index] = { left: left, top: top, width: width, height: height };
  form.controls[index].hidden = !visible;
  placeSoon(form);
}

function setText(id, index, text) {
  let element = forms[id].controls[index];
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
  let element = forms[id].controls[index];
  element.dataset.bevel = width;
  element.classList.add('kobblet-lowered');
  element.style.borderWidth = width + 'px';
}

function setLink(id, index, url) {
  forms[id].controls[index].href = url;
}

function setMemo(id, index, readOnly, flat, tabStop, chineseFace) {
  let element = forms[id].controls[index];
  element.readOnly = readOnly;
  if (chineseFace) element.style.fontFamily = cjkFallbacks;
  if (flat) element.classList.add('kobblet-flat');
  element.tabIndex = tabStop ? 0 : -1;
}

function setButton(id, index, isDefault) {
  if (isDefault) forms[id].defaultButton = forms[id].controls[index];
}

function setIcon(id, index, bytes) {
  const form = forms[id];
  const old = form.controls[index];
  const image = document.createElement('img');
  image.className = old.className;
  image.dataset.name = old.dataset.name;
  image.alt = '';
  image.src = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
  (form.objectURLs = form.objectURLs || []).push(image.src);
  old.replaceWith(image);
  form.controls[index] = image;
}

function focus(form, index) {
  let element = index >= 0 ? form.controls[index] : null;
  if (element) element.focus();
}

function show(id, focusIndex) {
  const form = forms[id];
  form.shown = true;
  if (form.main) showWhenLaidOut(form);
  else form.root.hidden = false;
  focus(form, focusIndex);
}

function showModal(id, focusIndex) {
  const form = forms[id];
  form.shown = true;
  for (let other in forms) if (forms[other].menuBar) forms[other].menuBar.leave();
  placeAll(form);
  form.root.showModal();
  fitDialog(form.root);
  focus(form, focusIndex);
}

function close(id) {
  const form = forms[id];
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
  const form = forms[id];
  if (!form) return false;
  return form.main ? form.shown : form.root.open;
}

function destroy(id) {
  const form = forms[id];
  if (!form) return;
  delete forms[id];
  if (form.image !== undefined) form.controls[form.image].remove();
  if (form.root.open) form.root.close();
  form.root.remove();
  (form.objectURLs || []).forEach((url) => { URL.revokeObjectURL(url); });
}

function bounds(id) {
  const r = forms[id].root.getBoundingClientRect();
  return [Math.round(r.left), Math.round(r.top), Math.round(r.right), Math.round(r.bottom)];
}

program.showError = showError;
if (inBrowser) watchSpace();
listen();

// The canvas finds its fonts while the program's code compiles
// (fonts.js), and so does the line of help, whose text the program sets as
// it starts.
warmUpFonts();
if (inBrowser) {
  setTimeout(() => {
    const help = document.getElementById('kobblet-help');
    if (help) findFaces(fontsUnder(help, 1));
  }, 0);
}

// The page's own error box: the message, and the game goes on behind it.
function showError(message) {
  if (!inBrowser) { err(message); return; }
  const box = document.createElement('dialog');
  box.className = 'kobblet-dialog kobblet-error';
  box.setAttribute('role', 'alertdialog');
  const text = document.createElement('p');
  text.id = 'kobblet-error-' + Date.now();
  text.textContent = message;
  box.setAttribute('aria-label', document.title || 'Kobblet');
  box.setAttribute('aria-describedby', text.id);
  const ok = document.createElement('button');
  ok.type = 'button';
  ok.textContent = '确定';
  ok.addEventListener('click', () => { box.close(); });
  box.addEventListener('close', () => { box.remove(); });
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
  stopFrames();
  if (!inBrowser) return;
  const note = document.getElementById('kobblet-ended');
  if (note) note.hidden = false;
  document.body.classList.add('kobblet-has-ended');
  const again = document.getElementById('kobblet-again');
  if (again) {
    again.addEventListener('click', () => { location.reload(); });
    again.focus();
  }
}

// How to play, under the window: how to start, then the keys in Chinese
// and in English (on a touch screen, the gestures instead of the keys).
function setHelp(text) {
  if (!inBrowser) return;
  const lines = text.split('\n');
  const phrases = lines[0].split(' · ');
  const parts = { 'kobblet-help-start': phrases[0], 'kobblet-help-zh': phrases.slice(1).join(' · '),
                'kobblet-help-en': lines.slice(1).join(' ') };
  for (let part in parts) {
    let element = document.getElementById(part);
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
  setHelp: setHelp, clearTextRuns: clearTextRuns, addTextRun: addTextRun, scaling: () => { return scaling; },
  destroy: destroy, bounds: bounds, setClientSize: (id, w, h) => {
    setClientSize(forms[id], w, h);
  }, showError: showError, end: end, measure: measure, renderText: renderText,
  newString: stringToNewUTF8
};

// The packed bytes, as a stream: decoded by the browser's own base64 where
// it has one; elsewhere read through a data: address, whose first fetch
// holds the page's script up for a few milliseconds more.
function packedBytes(base64) {
  if (typeof Uint8Array.fromBase64 === 'function')
    return Promise.resolve(new Blob([Uint8Array.fromBase64(base64)]).stream());
  return fetch('data:application/gzip;base64,' + base64).then((response) => response.body);
}

// The page carries the program's WebAssembly compressed, in a data block
// before its script (see finish-page.js): it is decoded, unpacked and
// compiled here, and the program starts when it is.
(() => {
  const packed = typeof document !== 'undefined' && document.getElementById('kobblet-code');
  if (!packed) return;
  Module['instantiateWasm'] = (imports, started) => {
    const failed = (error) => {
      KobbletPage.showError('这个浏览器无法运行游戏 (this browser cannot run the game): ' + error);
    };
    if (typeof DecompressionStream !== 'function') {
      failed('it cannot unpack it (no DecompressionStream)');
      return {};
    }
    packedBytes(packed.textContent.trim())
      .then((stream) => new Response(stream.pipeThrough(new DecompressionStream('gzip'))).arrayBuffer())
      .then((bytes) => { return WebAssembly.instantiate(bytes, imports); })
      .then((result) => { started(result.instance, result.module); }, failed);
    return {};
  };
})();
