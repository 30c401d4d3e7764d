// The touch keypad's "More" key: it shows and hides the characters of hexadecimal and octal
// numbers and the exponent's "+", so that the keys a student types first stand alone.
export function setupKeypad(more, extra) {
  function show(open) {
    extra.hidden = !open;
    more.setAttribute("aria-expanded", String(open));
  }
  more.addEventListener("click", () => show(extra.hidden));
  show(false);
}
