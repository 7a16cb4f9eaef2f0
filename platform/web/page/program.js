// The program behind the page: its windows, its exported functions, called
// with what the page reports until it has ended, and a key event as the
// program is told of it.

// The program's windows on the page, by the ids it gives them.
export const forms = {};
// Whether the program has ended (退出): then nothing more reaches it.
export const program = { ended: false };

// Tells the program: calls its exported function kobblet_<what>.
export function call(name, ...args) {
  const exported = Module['_' + name];
  if (program.ended || !exported) return;
  exported(...args);
}

// A key as the program names it: the key's code (its place on the
// keyboard), or what it means where there is no code.
export const keyCodeOf = (event) => event.code || event.key || '';
