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

function faces(name) {
  return latinFallbacks[name] ? `"${name}", ${latinFallbacks[name]}` : `"${name}"`;
}
export function cssFont(name, pixels, bold) {
  return `${bold ? 'bold ' : ''}${pixels}px ${faces(name)}, ${cjkFallbacks}`;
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

// The faces of a font's list, in order: "A", B, "C D" gives "A", B and
// "C D".
function familyList(families) {
  return (families.match(/"[^"]*"|'[^']*'|[^,\s][^,]*/g) || []).map((f) => f.trim());
}

// Finding a face costs the browser a round trip to the system's font
// service, a few milliseconds on Linux, the first time a face is asked for
// and again for each size and weight it is drawn at. A layout that finds
// all of a window's faces at once is one long task, in which a tap or a key
// waits. findFaces finds them ahead, one face to a task, each by measuring a
// space in it alone (a space, which every face has, so that the browser
// looks for no other face to draw it), and the browser keeps what it found
// for the layout. fonts are { style, family } with style the font's other
// parts ("bold 12px") and family its list of faces.
export function findFaces(fonts, then) {
  const faces = new Set();
  for (const font of fonts)
    for (const face of familyList(font.family)) faces.add(`${font.style} ${face}`);
  const steps = [...faces];
  const next = () => {
    const step = steps.shift();
    if (!step) {
      if (then) then();
      return;
    }
    try {
      measure(step, ' ');
    } catch (e) {
      // A face not found ahead is found by the layout: the window waits
      // for this, and it must never stop the window from being shown.
    }
    setTimeout(next, 0);
  };
  setTimeout(next, 0);
}

// The fonts the texts under root are drawn in, zoomed by zoom.
export function fontsUnder(root, zoom) {
  const fonts = new Map();
  const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    if (!node.textContent.trim()) continue;
    const css = getComputedStyle(node.parentElement);
    const style = `${css.fontStyle} ${css.fontWeight} ${parseFloat(css.fontSize) * zoom}px`;
    const key = `${style} ${css.fontFamily}`;
    fonts.set(key, { style, family: css.fontFamily });
  }
  return [...fonts.values()];
}

// The canvas's first texts, the score and the game's end, have their faces
// found while the program's code compiles, so that neither the program's
// start nor the first Start waits for them.
export function warmUpFonts() {
  if (!inBrowser) return;
  findFaces([{ style: '11px', family: `${faces('MS Sans Serif')}, ${cjkFallbacks}` }]);
}
