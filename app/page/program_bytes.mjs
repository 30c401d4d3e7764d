// The compiled program travels inside the page as gzip-compressed bytes written in base64:
// a third of the page that plain base64 of the program would need once the page is served
// gzipped. The browser's own DecompressionStream unpacks it; nothing is fetched, so the page
// still opens from disk.

// The program's bytes from the text the build wrote into the page.
export async function unpackProgram(text) {
  const packed = Uint8Array.from(atob(text.trim()), (c) => c.charCodeAt(0));
  const unpacked = new Blob([packed]).stream().pipeThrough(new DecompressionStream("gzip"));
  return new Uint8Array(await new Response(unpacked).arrayBuffer());
}

// emscripten's hook for handing it the program's instance: it waits until receive is called.
export function instantiateFrom(text, imports, receive, fail) {
  unpackProgram(text)
    .then((bytes) => WebAssembly.instantiate(bytes, imports))
    .then((result) => receive(result.instance, result.module), fail);
  return {};
}
