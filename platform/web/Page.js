// The page's part of the browser backend: the windows as HTML (a menu bar,
// a client area with its controls, a modal dialog for the about box), the
// frames that run the clock, and the events reported back to the program
// through its exported functions. The program decides; this only shows and
// reports.

var KobbletPage = (function () {
  'use strict';

  var forms = {};
  var ended = false;
  var framesWanted = false;
  var frameRequested = false;
  var inBrowser = typeof document !== 'undefined';

  // Fonts as the layouts name them, each followed by faces with the same
  // metrics, and then faces that carry the Chinese glyphs on Windows, macOS,
  // Android and Linux.
  var latinFallbacks = {
    'Arial': '"Liberation Sans", Arimo, Helvetica',
    'Verdana': '"DejaVu Sans", "Bitstream Vera Sans"',
    'MS Sans Serif': '"Microsoft Sans Serif", Tahoma, "Liberation Sans"'
  };
  var cjkFallbacks = '"Microsoft YaHei", SimSun, "PingFang SC", "Hiragino Sans GB", ' +
    '"Noto Sans CJK SC", "Source Han Sans SC", "Droid Sans Fallback", ' +
    '"WenQuanYi Micro Hei", sans-serif';

  function cssFont(name, pixels, bold) {
    var faces = '"' + name + '"';
    if (latinFallbacks[name]) faces += ', ' + latinFallbacks[name];
    return (bold ? 'bold ' : '') + pixels + 'px ' + faces + ', ' + cjkFallbacks;
  }

  function call(name) {
    var args = Array.prototype.slice.call(arguments, 1);
    if (ended || !Module['_' + name]) return;
    Module['_' + name].apply(null, args);
  }

  // The clock: while a timer runs, every animation frame runs the ticks that
  // fell due. A hidden tab gets no frames, and when it comes back the
  // program's clock drops the ticks long overdue, so there is no burst.
  // Without a page (the tests under node) a short timeout stands in for the
  // frame.
  function onFrame(now) {
    frameRequested = false;
    if (!framesWanted || ended) return;
    requestFrame();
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
    if (wanted && !ended) requestFrame();
  }

  function keyCodeOf(event) {
    return event.code || event.key || '';
  }
  function shiftOf(event) {
    return (event.shiftKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.ctrlKey ? 4 : 0);
  }

  // A menu's title or item: a button that a click does not focus, so that
  // the keys stay where they were.
  function menuButton(className, caption, index) {
    var button = document.createElement('button');
    button.type = 'button';
    button.className = className;
    button.setAttribute('role', 'menuitem');
    button.tabIndex = -1;
    button.textContent = caption;
    button.dataset.index = index;
    button.addEventListener('mousedown', function (e) { e.preventDefault(); });
    return button;
  }

  // The menu bar: opened by a click, or by F10 or Alt and then the arrows,
  // Enter and Escape, as a desktop menu bar is.
  function MenuBar(form, element) {
    this.form = form;
    this.element = element;
    this.tops = [];
    this.open = null;
    this.active = false;
  }
  MenuBar.prototype.addTop = function (index, caption) {
    var self = this;
    var button = menuButton('kobblet-menu-title', caption, index);
    var top = { index: index, button: button, menu: null, items: [] };
    button.addEventListener('click', function () {
      if (top.menu) {
        if (self.open === top) self.leave(); else self.openMenu(top, false);
      } else {
        self.leave();
        call('kobblet_menu', self.form.id, index);
      }
    });
    button.addEventListener('mouseenter', function () {
      if (self.open && self.open !== top) {
        if (top.menu) self.openMenu(top, false); else self.closeMenu();
      }
    });
    this.element.appendChild(button);
    this.tops.push(top);
    return top;
  };
  MenuBar.prototype.addItem = function (top, index, caption, line) {
    var self = this;
    if (!top.menu) {
      top.menu = document.createElement('div');
      top.menu.className = 'kobblet-menu';
      top.menu.setAttribute('role', 'menu');
      top.menu.setAttribute('aria-label', top.button.textContent);
      top.menu.id = 'kobblet-menu-' + this.form.id + '-' + top.index;
      top.menu.hidden = true;
      top.button.setAttribute('aria-haspopup', 'true');
      top.button.setAttribute('aria-expanded', 'false');
      top.button.setAttribute('aria-controls', top.menu.id);
      this.element.appendChild(top.menu);
    }
    if (line) {
      var separator = document.createElement('div');
      separator.className = 'kobblet-menu-line';
      separator.setAttribute('role', 'separator');
      top.menu.appendChild(separator);
      return;
    }
    var item = menuButton('kobblet-menu-item', caption, index);
    item.addEventListener('click', function () {
      self.leave();
      call('kobblet_menu', self.form.id, index);
    });
    item.addEventListener('mouseenter', function () { item.focus(); });
    top.items.push(item);
    top.menu.appendChild(item);
  };
  MenuBar.prototype.openMenu = function (top, focusFirst) {
    this.closeMenu();
    this.active = true;
    this.open = top;
    var left = top.button.offsetLeft;
    top.menu.style.left = left + 'px';
    top.menu.hidden = false;
    top.button.setAttribute('aria-expanded', 'true');
    top.button.classList.add('kobblet-open');
    if (focusFirst && top.items.length) top.items[0].focus(); else top.button.focus();
  };
  MenuBar.prototype.closeMenu = function () {
    if (!this.open) return;
    this.open.menu.hidden = true;
    this.open.button.setAttribute('aria-expanded', 'false');
    this.open.button.classList.remove('kobblet-open');
    this.open = null;
  };
  MenuBar.prototype.enter = function () {
    this.active = true;
    this.tops[0].button.tabIndex = 0;
    this.tops[0].button.focus();
  };
  MenuBar.prototype.leave = function () {
    this.closeMenu();
    this.active = false;
    this.tops.forEach(function (t) { t.button.tabIndex = -1; });
    if (this.element.contains(document.activeElement)) document.activeElement.blur();
  };
  MenuBar.prototype.focusedTop = function () {
    var focused = document.activeElement;
    for (var i = 0; i < this.tops.length; ++i)
      if (this.tops[i].button === focused || (this.tops[i].menu && this.tops[i].menu.contains(focused)))
        return i;
    return this.open ? this.tops.indexOf(this.open) : 0;
  };
  // The keys of a menu bar that has the keyboard; true when it took the key.
  MenuBar.prototype.key = function (event) {
    var n = this.tops.length;
    var at = this.focusedTop();
    var top = this.tops[at];
    switch (event.key) {
      case 'Escape':
        if (this.open) { var was = this.open; this.closeMenu(); was.button.focus(); } else this.leave();
        return true;
      case 'ArrowLeft':
      case 'ArrowRight':
        var next = this.tops[(at + (event.key === 'ArrowLeft' ? n - 1 : 1)) % n];
        if (this.open && next.menu) this.openMenu(next, true);
        else { this.closeMenu(); next.button.focus(); }
        return true;
      case 'ArrowDown':
      case 'ArrowUp':
        if (!this.open) {
          if (top.menu) this.openMenu(top, true);
          return true;
        }
        var items = this.open.items;
        var i = items.indexOf(document.activeElement);
        i = event.key === 'ArrowDown' ? (i + 1) % items.length : (i <= 0 ? items.length - 1 : i - 1);
        items[i].focus();
        return true;
      case 'Enter':
      case ' ':
        if (document.activeElement && this.element.contains(document.activeElement)) {
          if (!this.open && top.menu) this.openMenu(top, true);
          else document.activeElement.click();
        }
        return true;
      case 'Tab':
        return true;
    }
    return false;
  };

  function newForm(id, main, caption, width, height, font, color) {
    if (!inBrowser) return false;
    var form = { id: id, main: main, controls: {}, shown: false, menuBar: null, closedWaiter: null };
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
    var waiter = form.closedWaiter;
    form.closedWaiter = null;
    if (waiter) waiter();
  }

  function setClientSize(form, width, height) {
    form.client.style.width = width + 'px';
    form.client.style.height = height + 'px';
    if (form.main && form.shown) centre();
  }

  function addMenu(id, index, parent, caption, line) {
    var form = forms[id];
    if (parent < 0) form.tops[index] = form.menuBar.addTop(index, caption);
    else form.menuBar.addItem(form.tops[parent], index, caption, line);
  }

  var kinds = ['panel', 'image', 'statusbar', 'label', 'link', 'button', 'memo'];

  function addControl(id, index, parent, kind, name, font) {
    var form = forms[id];
    var type = kinds[kind];
    var element;
    switch (type) {
      case 'image':
        element = document.createElement('canvas');
        element.width = 0;
        element.height = 0;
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
    host.appendChild(element);
    form.controls[index] = element;
  }

  function place(id, index, left, top, width, height, visible) {
    var element = forms[id].controls[index];
    var parent = element.parentElement;
    // Children of a bevelled panel are placed from its outer edge, as the
    // portable form counts them.
    var inset = parent && parent.dataset.bevel ? -Number(parent.dataset.bevel) : 0;
    element.style.left = (left + inset) + 'px';
    element.style.top = (top + inset) + 'px';
    element.style.width = width + 'px';
    element.style.height = height + 'px';
    element.hidden = !visible;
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

  function setMemo(id, index, readOnly, flat, tabStop) {
    var element = forms[id].controls[index];
    element.readOnly = readOnly;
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

  // Copies a rectangle of the picture's pixels (0xAARRGGBB words) onto the
  // image's canvas, which takes RGBA bytes.
  function showPixels(id, index, words, width, height, x, y, w, h) {
    var canvas = forms[id].controls[index];
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    if (w <= 0 || h <= 0) return;
    var context = canvas.getContext('2d', { alpha: false });
    var image = context.createImageData(w, h);
    var rgba = image.data;
    var o = 0;
    for (var row = y; row < y + h; ++row) {
      var p = row * width + x;
      for (var col = 0; col < w; ++col, ++p, o += 4) {
        var pixel = words[p];
        rgba[o] = (pixel >>> 16) & 255;
        rgba[o + 1] = (pixel >>> 8) & 255;
        rgba[o + 2] = pixel & 255;
        rgba[o + 3] = 255;
      }
    }
    context.putImageData(image, x, y);
  }

  function setAlternative(id, index, text) {
    var element = forms[id].controls[index];
    element.setAttribute('role', 'img');
    element.setAttribute('aria-label', text);
  }

  function focus(form, index) {
    var element = index >= 0 ? form.controls[index] : null;
    if (element) element.focus();
  }

  // The main window sits centred on whole CSS pixels, so that on a screen
  // of two or three device pixels to one the scene's pixels stay crisp.
  function centre() {
    var host = document.getElementById('kobblet');
    if (!host) return;
    var width = host.getBoundingClientRect().width;
    host.style.marginLeft = Math.max(0, Math.floor((document.documentElement.clientWidth - width) / 2)) + 'px';
  }

  function show(id, focusIndex) {
    var form = forms[id];
    form.shown = true;
    form.root.hidden = false;
    if (form.main) centre();
    focus(form, focusIndex);
  }

  function showModal(id, focusIndex) {
    var form = forms[id];
    form.shown = true;
    for (var other in forms) if (forms[other].menuBar) forms[other].menuBar.leave();
    form.root.showModal();
    focus(form, focusIndex);
  }

  function waitClosed(id) {
    var form = forms[id];
    return new Promise(function (resolve) {
      if (!form || !form.root.open) resolve();
      else form.closedWaiter = resolve;
    });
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
    var waiter = form.closedWaiter;
    form.closedWaiter = null;
    if (form.root.open) form.root.close();
    form.root.remove();
    (form.objectURLs || []).forEach(function (url) { URL.revokeObjectURL(url); });
    if (waiter) waiter();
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
    if (ended || openDialog()) return;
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

  // The touch keys under the scene press the game's keys.
  function onTouchKey(event) {
    var form = mainForm();
    if (ended || openDialog() || !form) return;
    var codePointer = stringToNewUTF8(event.currentTarget.dataset.code);
    call('kobblet_key', form.id, codePointer, 0);
    _free(codePointer);
  }

  if (inBrowser) {
    document.addEventListener('keydown', onKeyDown);
    document.addEventListener('pointerdown', onPointerDown);
    window.addEventListener('resize', centre);
    document.querySelectorAll('#kobblet-touch button').forEach(function (button) {
      button.addEventListener('click', onTouchKey);
    });
  }

  // The first text a canvas draws makes the browser find its fonts, which
  // takes a few milliseconds: done while the program's code compiles, so
  // that the first Start does not wait for it.
  if (inBrowser) {
    setTimeout(function () {
      measure(cssFont('MS Sans Serif', 11, false), '得分:0123456789 失败!');
    }, 0);
  }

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
    ok.focus();
  }

  // The program has ended: nothing more reaches it, and the page says so.
  function end() {
    ended = true;
    framesWanted = false;
    if (!inBrowser) return;
    var note = document.getElementById('kobblet-ended');
    if (note) note.hidden = false;
  }

  var textCanvas = null;
  function textContext(font) {
    if (!inBrowser) return null;
    if (!textCanvas) textCanvas = document.createElement('canvas');
    var context = textCanvas.getContext('2d', { willReadFrequently: true });
    context.font = font;
    return context;
  }
  function measure(font, text) {
    var context = textContext(font);
    if (!context) return null;
    var m = context.measureText(text);
    var ascent = Math.round(m.fontBoundingBoxAscent);
    return { width: Math.round(m.width), ascent: ascent,
             height: ascent + Math.round(m.fontBoundingBoxDescent) };
  }
  // Draws the text over its background into a box of width by height and
  // writes its pixels, 0xAARRGGBB words, at words.
  function renderText(font, text, background, color, underline, width, height, words) {
    var m = measure(font, text);
    if (!m) return false;
    textCanvas.width = width;
    textCanvas.height = height;
    var context = textContext(font);
    context.fillStyle = background;
    context.fillRect(0, 0, width, height);
    context.fillStyle = color;
    context.textBaseline = 'alphabetic';
    context.fillText(text, 0, m.ascent);
    if (underline) context.fillRect(0, m.ascent + 1, m.width, 1);
    var rgba = context.getImageData(0, 0, width, height).data;
    for (var i = 0, o = 0; i < width * height; ++i, o += 4)
      words[i] = 0xFF000000 | (rgba[o] << 16) | (rgba[o + 1] << 8) | rgba[o + 2];
    return true;
  }

  // A link's target in a new tab that cannot reach back to the game's page.
  // Such a tab is not handed to the opener, so that the browser took the
  // address is all that can be known.
  function openInNewTab(url) {
    if (!inBrowser) return false;
    window.open(url, '_blank', 'noopener,noreferrer');
    return true;
  }

  return {
    openInNewTab: openInNewTab, cssFont: cssFont, wantFrames: wantFrames, newForm: newForm, addMenu: addMenu,
    addControl: addControl, place: place, setRightAligned: setRightAligned, setText: setText, setColor: setColor,
    setBevel: setBevel, setLink: setLink, setMemo: setMemo, setButton: setButton,
    setIcon: setIcon, showPixels: showPixels, setAlternative: setAlternative, show: show,
    showModal: showModal, waitClosed: waitClosed, close: close, visible: visible,
    destroy: destroy, bounds: bounds, setClientSize: function (id, w, h) {
      setClientSize(forms[id], w, h);
    }, showError: showError, end: end, measure: measure, renderText: renderText,
    newString: stringToNewUTF8
  };
})();
