// The clock: while a timer of the program runs, every animation frame runs
// the ticks that fell due. A hidden tab gets no frames, and when it comes
// back the program's clock drops the ticks long overdue, so there is no
// burst. Without a page (the tests under node) a short timeout stands in
// for the frame.
import { inBrowser } from './host.js';
import { padsBetweenFrames, padsOnFrame } from './input.js';
import { layoutSoon, scaling } from './layout.js';
import { mainForm } from './page.js';
import { call, program } from './program.js';

export let framesWanted = false;
let frameRequested = false;

function onFrame(now) {
  frameRequested = false;
  if (!framesWanted || program.ended) return;
  requestFrame();
  // A new ratio is not always announced (an emulated screen's is not).
  if (inBrowser && window.devicePixelRatio !== scaling.ratio && mainForm()) layoutSoon();
  padsOnFrame(now);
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
  else padsBetweenFrames();
}

// The program has ended: no more frames.
export function stopFrames() {
  framesWanted = false;
}
