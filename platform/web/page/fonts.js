// The canvas's text service: the faces a layout's font name stands for, and
// text measured and drawn on a canvas of the page's own, for the program's
// text service (platform/web/Text.cpp).
import { inBrowser } from './host.js';

// Fonts as the layouts name them, each followed by faces with the same
// metrics, and then faces that carry the Chinese glyphs on Windows, macOS,
// Android and Linux.
const latinFallbacks = {
  'Arial': '"Liberation Sans", Arimo, Helvetica',
  'Verdana': '"DejaVu Sans", "Bitstream Vera Sans"',
  'MS Sans Serif': '"Microsoft Sans Serif", Tahoma, "Liberation Sans"'
};
export const cjkFallbacks = '"Microsoft YaHei", SimSun, "PingFang SC", "Hiragino Sans GB", ' +
  '"Noto Sans CJK SC", "Source Han Sans SC", "Droid Sans Fallback", ' +
  '"WenQuanYi Micro Hei", sans-serif';

export function cssFont(name, pixels, bold) {
  const faces = latinFallbacks[name] ? `"${name}", ${latinFallbacks[name]}` : `"${name}"`;
  return `${bold ? 'bold ' : ''}${pixels}px ${faces}, ${cjkFallbacks}`;
}

let textCanvas = null;
function textContext(font) {
  if (!inBrowser) return null;
  if (!textCanvas) textCanvas = document.createElement('canvas');
  const context = textCanvas.getContext('2d', { willReadFrequently: true });
  context.font = font;
  return context;
}
export function measure(font, text) {
  const context = textContext(font);
  if (!context) return null;
  const m = context.measureText(text);
  const ascent = Math.round(m.fontBoundingBoxAscent);
  return { width: Math.round(m.width), ascent, height: ascent + Math.round(m.fontBoundingBoxDescent) };
}
// Draws the text over its background into a box of width by height and
// writes its pixels, 0xAARRGGBB words, at words.
export function renderText(font, text, background, color, underline, width, height, words) {
  const m = measure(font, text);
  if (!m) return false;
  textCanvas.width = width;
  textCanvas.height = height;
  const context = textContext(font);
  context.fillStyle = background;
  context.fillRect(0, 0, width, height);
  context.fillStyle = color;
  context.textBaseline = 'alphabetic';
  context.fillText(text, 0, m.ascent);
  if (underline) context.fillRect(0, m.ascent + 1, m.width, 1);
  const rgba = context.getImageData(0, 0, width, height).data;
  for (let i = 0, o = 0; i < width * height; ++i, o += 4)
    words[i] = 0xFF000000 | (rgba[o] << 16) | (rgba[o + 1] << 8) | rgba[o + 2];
  return true;
}

// The first text a canvas draws makes the browser find its fonts, which
// takes a few milliseconds: done while the program's code compiles, so
// that the first Start does not wait for it; its Latin faces and its
// Chinese one in tasks of their own, each short enough that a tap waits
// for neither.
export function warmUpFonts() {
  if (!inBrowser) return;
  const scoreFont = cssFont('MS Sans Serif', 11, false);
  setTimeout(() => {
    measure(scoreFont, '0123456789:!');
    setTimeout(() => measure(scoreFont, '得分 失败'), 0);
  }, 0);
}
