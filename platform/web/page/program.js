// The program behind the page: its windows, its exported functions, called
// with what the page reports until it has ended, and a key event as the
// program is told of it.

// The program's windows on the page, by the ids it gives them.
export const forms = {};
// Whether the program has ended (退出): then nothing more reaches it.
export const program = { ended: false };

export function call(name) {
  var args = Array.prototype.slice.call(arguments, 1);
  if (program.ended || !Module['_' + name]) return;
  Module['_' + name].apply(null, args);
}

export function keyCodeOf(event) {
  return event.code || event.key || '';
}
export function shiftOf(event) {
  return (event.shiftKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.ctrlKey ? 4 : 0);
}
