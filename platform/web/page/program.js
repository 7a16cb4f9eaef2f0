// The program behind the page: its windows and the lookups the other
// modules make in them, its exported functions, called with what the page
// reports until it has ended, and a key event as the program is told of it.
// It imports nothing, so that every module can import it.

// The program's windows on the page, by the ids it gives them.
export const forms = {};
// Whether the program has ended (退出): then nothing more reaches it. What
// shows the page's own errors (the page's error box, once the page is up).
export const program = { ended: false, showError: (message) => console.error(message) };

// Tells the program: calls its exported function kobblet_<what>. A name it
// does not export is the page's mistake, shown, not a click that does
// nothing.
export function call(name, ...args) {
  if (program.ended) return;
  const exported = Module['_' + name];
  if (!exported) {
    const message = `the page calls ${name}, which the program does not export`;
    program.showError(message);
    throw new Error(message);
  }
  exported(...args);
}

// A key as the program names it: the key's code (its place on the
// keyboard), or what it means where there is no code.
export const keyCodeOf = (event) => event.code || event.key || '';

// The about box or an error box.
export function openDialog() {
  return document.querySelector('dialog[open]') !== null;
}

export function mainForm() {
  for (let id in forms) if (forms[id].main && forms[id].shown) return forms[id];
  return null;
}

// A control's place in the client area, as the portable form counts it.
export function clientBox(form, index) {
  const box = form.places[index];
  if (!box) return null;
  const parent = form.parents[index] >= 0 ? clientBox(form, form.parents[index]) : null;
  const left = box.left + (parent ? parent.left : 0), top = box.top + (parent ? parent.top : 0);
  return { left: left, top: top, right: left + box.width, bottom: top + box.height };
}
