// The clock: while a timer of the program runs, every animation frame runs
// the ticks that fell due. A hidden tab gets no frames, and when it comes
// back the program's clock drops the ticks long overdue, so there is no
// burst. Without a page (the tests under node) a short timeout stands in
// for the frame. What else a frame does (the pads read, the layout checked)
// is hooked on by the modules it concerns.
import { call, program } from './program.js';

export let framesWanted = false;
let frameRequested = false;
const frameHooks = [], stopHooks = [];

// AHook(now) runs at each frame before the ticks; AStopped() when the
// frames stop.
export function onEachFrame(hook, stopped) {
  frameHooks.push(hook);
  if (stopped) stopHooks.push(stopped);
}

function onFrame(now) {
  frameRequested = false;
  if (!framesWanted || program.ended) return;
  requestFrame();
  frameHooks.forEach((hook) => hook(now));
  call('kobblet_frame', now);
}
function requestFrame() {
  if (frameRequested) return;
  frameRequested = true;
  if (typeof requestAnimationFrame === 'function') requestAnimationFrame(onFrame);
  else setTimeout(() => { onFrame(performance.now()); }, 1);
}
export function wantFrames(wanted) {
  framesWanted = wanted;
  if (wanted && !program.ended) requestFrame();
  else stopHooks.forEach((stopped) => stopped());
}

// The program has ended: no more frames.
export function stopFrames() {
  framesWanted = false;
}
