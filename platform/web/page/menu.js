// The window's menu bar, as HTML: titles that open drop-downs of items and
// lines, worked by the mouse or, as a desktop menu bar is, by F10 or Alt
// and the arrows, Enter and Escape. A chosen item is reported to the
// program.
import { call } from './program.js';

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
export function MenuBar(form, element) {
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
