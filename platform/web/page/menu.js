// The window's menu bar, as HTML: titles that open drop-downs of items and
// lines, worked by the mouse or, as a desktop menu bar is, by F10 or Alt
// and the arrows, Enter and Escape. A chosen item is reported to the
// program.
import { call } from './program.js';

// A menu's title or item: a button that a click does not focus, so that
// the keys stay where they were.
function menuButton(className, caption, index) {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = className;
  button.setAttribute('role', 'menuitem');
  button.tabIndex = -1;
  button.textContent = caption;
  button.dataset.index = index;
  button.addEventListener('mousedown', (e) => e.preventDefault());
  return button;
}

// The menu bar: opened by a click, or by F10 or Alt and then the arrows,
// Enter and Escape, as a desktop menu bar is.
export class MenuBar {
  constructor(form, element) {
    this.form = form;
    this.element = element;
    this.tops = [];
    this.open = null;
    this.active = false;
  }

  addTop(index, caption) {
    const button = menuButton('kobblet-menu-title', caption, index);
    const top = { index, button, menu: null, items: [] };
    button.addEventListener('click', () => {
      if (top.menu) {
        if (this.open === top) this.leave(); else this.openMenu(top, false);
      } else {
        this.leave();
        call('kobblet_menu', this.form.id, index);
      }
    });
    button.addEventListener('mouseenter', () => {
      if (this.open && this.open !== top) {
        if (top.menu) this.openMenu(top, false); else this.closeMenu();
      }
    });
    this.element.appendChild(button);
    this.tops.push(top);
    return top;
  }

  addItem(top, index, caption, line) {
    if (!top.menu) {
      top.menu = document.createElement('div');
      top.menu.className = 'kobblet-menu';
      top.menu.setAttribute('role', 'menu');
      top.menu.setAttribute('aria-label', top.button.textContent);
      top.menu.id = `kobblet-menu-${this.form.id}-${top.index}`;
      top.menu.hidden = true;
      top.button.setAttribute('aria-haspopup', 'true');
      top.button.setAttribute('aria-expanded', 'false');
      top.button.setAttribute('aria-controls', top.menu.id);
      this.element.appendChild(top.menu);
    }
    if (line) {
      const separator = document.createElement('div');
      separator.className = 'kobblet-menu-line';
      separator.setAttribute('role', 'separator');
      top.menu.appendChild(separator);
      return;
    }
    const item = menuButton('kobblet-menu-item', caption, index);
    item.addEventListener('click', () => {
      this.leave();
      call('kobblet_menu', this.form.id, index);
    });
    item.addEventListener('mouseenter', () => item.focus());
    top.items.push(item);
    top.menu.appendChild(item);
  }

  openMenu(top, focusFirst) {
    this.closeMenu();
    this.active = true;
    this.open = top;
    top.menu.style.left = `${top.button.offsetLeft}px`;
    top.menu.hidden = false;
    top.button.setAttribute('aria-expanded', 'true');
    top.button.classList.add('kobblet-open');
    if (focusFirst && top.items.length) top.items[0].focus(); else top.button.focus();
  }

  closeMenu() {
    if (!this.open) return;
    this.open.menu.hidden = true;
    this.open.button.setAttribute('aria-expanded', 'false');
    this.open.button.classList.remove('kobblet-open');
    this.open = null;
  }

  enter() {
    this.active = true;
    this.tops[0].button.tabIndex = 0;
    this.tops[0].button.focus();
  }

  leave() {
    this.closeMenu();
    this.active = false;
    for (const top of this.tops) top.button.tabIndex = -1;
    if (this.element.contains(document.activeElement)) document.activeElement.blur();
  }

  // The title whose button or drop-down has the focus, else the open one.
  focusedTop() {
    const focused = document.activeElement;
    const at = this.tops.findIndex((top) => top.button === focused || (top.menu && top.menu.contains(focused)));
    if (at >= 0) return at;
    return this.open ? this.tops.indexOf(this.open) : 0;
  }

  // The keys of a menu bar that has the keyboard; true when it took the key.
  key(event) {
    const n = this.tops.length;
    const at = this.focusedTop();
    const top = this.tops[at];
    switch (event.key) {
      case 'Escape':
        if (this.open) {
          const was = this.open;
          this.closeMenu();
          was.button.focus();
        } else {
          this.leave();
        }
        return true;
      case 'ArrowLeft':
      case 'ArrowRight': {
        const next = this.tops[(at + (event.key === 'ArrowLeft' ? n - 1 : 1)) % n];
        if (this.open && next.menu) this.openMenu(next, true);
        else { this.closeMenu(); next.button.focus(); }
        return true;
      }
      case 'ArrowDown':
      case 'ArrowUp': {
        if (!this.open) {
          if (top.menu) this.openMenu(top, true);
          return true;
        }
        const items = this.open.items;
        const i = items.indexOf(document.activeElement);
        const next = event.key === 'ArrowDown' ? (i + 1) % items.length : (i <= 0 ? items.length - 1 : i - 1);
        items[next].focus();
        return true;
      }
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
  }
}
