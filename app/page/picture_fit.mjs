// How large the views show their pictures: never so small that the smallest text falls below
// SMALLEST_TEXT_PX CSS pixels (the panel then scrolls), otherwise as wide as the panel and as
// the window's height allow, the whole picture in sight. Pure, tested without a browser.
export const SMALLEST_TEXT_PX = 12;

// The least width in CSS pixels of a picture viewBoxWidth units wide whose smallest text is
// smallestText units high.
export function leastWidth(viewBoxWidth, smallestText) {
  return Math.ceil((viewBoxWidth * SMALLEST_TEXT_PX) / smallestText);
}

// The CSS width of a picture of this aspect (width over height), with reservedEm of the
// window's height kept for what stands above and beside it.
export function fittedWidth(leastWidthPx, aspect, reservedEm) {
  return `max(${leastWidthPx}px, min(100%, calc((100dvh - ${reservedEm}em) * ${aspect.toFixed(4)})))`;
}
