// A window's scene on the page: the picture at one pixel a pixel, which is
// the truth, shown enlarged by a whole factor without smoothing, and the
// texts it still shows drawn again at the enlarged size.
import { cssFont, measure } from './fonts.js';
import { forms } from './program.js';

// An image is shown by two canvases: its scene, the picture at one pixel
// a pixel, which is the truth, and the canvas on the page, which shows the
// scene enlarged by a whole factor without smoothing, its texts drawn
// again at the enlarged size.
export function newImage() {
  const canvas = document.createElement('canvas');
  canvas.width = 0;
  canvas.height = 0;
  canvas.kobbletScene = document.createElement('canvas');
  canvas.kobbletScene.width = 0;
  canvas.kobbletScene.height = 0;
  canvas.kobbletScale = 1;
  canvas.kobbletRuns = [];
  return canvas;
}

// Puts a rectangle of the picture (rgba: its w x h pixels as a canvas's
// bytes, a view of the program's memory) onto the image's scene, and shows
// it.
export function showPixels(id, index, rgba, width, height, x, y, w, h) {
  const canvas = forms[id].controls[index];
  const scene = canvas.kobbletScene;
  if (scene.width !== width || scene.height !== height) {
    scene.width = width;
    scene.height = height;
    canvas.kobbletRuns = [];
    enlarge(canvas, canvas.kobbletScale);
  }
  if (w <= 0 || h <= 0) return;
  scene.getContext('2d', { alpha: false }).putImageData(new ImageData(rgba, w, h), x, y);
  present(canvas, x, y, w, h);
}

// Shows a rectangle of the scene on the page's canvas, and the texts that
// lie in it.
function present(canvas, x, y, w, h) {
  const n = canvas.kobbletScale;
  const context = canvas.getContext('2d', { alpha: false });
  context.imageSmoothingEnabled = false;
  context.drawImage(canvas.kobbletScene, x, y, w, h, x * n, y * n, w * n, h * n);
  if (n === 1) return;
  canvas.kobbletRuns.forEach((run) => {
    if (run.left < x + w && x < run.left + run.width && run.top < y + h && y < run.top + run.height)
      drawRun(canvas, run);
  });
}

// Draws a text of the scene again at n device pixels to the scene's one,
// over its box, as the program's text service drew it at one.
function drawRun(canvas, run) {
  const n = canvas.kobbletScale;
  const font = cssFont(run.font, run.pixels * n, run.bold);
  const m = measure(font, run.text);
  const context = canvas.getContext('2d', { alpha: false });
  context.save();
  context.beginPath();
  context.rect(run.left * n, run.top * n, run.width * n, run.height * n);
  context.clip();
  context.fillStyle = run.background;
  context.fillRect(run.left * n, run.top * n, run.width * n, run.height * n);
  context.font = font;
  context.fillStyle = run.color;
  context.textBaseline = 'alphabetic';
  context.fillText(run.text, run.left * n, run.top * n + m.ascent);
  if (run.underline) context.fillRect(run.left * n, run.top * n + m.ascent + n, m.width, n);
  context.restore();
}

export function clearTextRuns(id, index) {
  forms[id].controls[index].kobbletRuns = [];
}

export function addTextRun(id, index, run) {
  const canvas = forms[id].controls[index];
  canvas.kobbletRuns.push(run);
  if (canvas.kobbletScale > 1) drawRun(canvas, run);
}

// Shows the whole scene n times enlarged.
export function enlarge(canvas, n) {
  const scene = canvas.kobbletScene;
  canvas.kobbletScale = n;
  if (canvas.width !== scene.width * n) canvas.width = scene.width * n;
  if (canvas.height !== scene.height * n) canvas.height = scene.height * n;
  if (scene.width > 0 && scene.height > 0) present(canvas, 0, 0, scene.width, scene.height);
}

export function setAlternative(id, index, text) {
  const element = forms[id].controls[index];
  element.setAttribute('role', 'img');
  element.setAttribute('aria-label', text);
}
