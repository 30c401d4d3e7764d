// The page tests on node's test runner: starts one headless Chromium for them all, runs the
// test files (tests/web/*.test.mjs) with `node --test`, and closes the browser at the end.
//
//   node tests/web/run.mjs --page build-web/index.html --render build/lapscheme-render
//     [--jobs N] [--only TEXT] [--chromium PATH] [FILE.test.mjs ...]
//
// Ends with node's summary (# pass N, # fail N) and a non-zero exit code when a test failed.
import { spawn } from "node:child_process";
import { readdirSync } from "node:fs";
import http from "node:http";
import { availableParallelism } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { CHROMIUM, launchBrowser } from "./page_driver.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const valued = ["--page", "--render", "--chromium", "--jobs", "--only"];
const options = {};
const files = [];
for (let i = 2; i < process.argv.length; i += 1) {
  const arg = process.argv[i];
  if (valued.includes(arg)) options[arg] = process.argv[++i];
  else if (arg.endsWith(".test.mjs")) files.push(path.resolve(arg));
  else {
    console.error(`run.mjs: unknown argument ${arg}; give --page, --render, --chromium, --jobs, --only or test files`);
    process.exit(2);
  }
}
if (files.length === 0) {
  files.push(...readdirSync(here).filter((name) => name.endsWith(".test.mjs")).map((name) => path.join(here, name)));
}
const atOnce = Math.max(1, Number(options["--jobs"] || process.env.LAPSCHEME_PAGE_JOBS || 2 * availableParallelism()));

// The tests of all files share `atOnce` slots, as the pages share the cores: a test holds one
// for as long as its request here stays open, and gives it back when it closes it (or when
// its process ends). A waiting test that draws a whole run gets a free slot first.
function slotServer(count) {
  let free = count;
  const waiting = [];
  const grant = () => {
    while (free > 0 && waiting.length > 0) {
      const [next] = waiting.splice(Math.max(0, waiting.findIndex((entry) => entry.long)), 1);
      free -= 1;
      next.held = true;
      next.response.writeHead(200, { "content-type": "text/plain" });
      next.response.write("go\n");
    }
  };
  const server = http.createServer((request, response) => {
    const entry = { response, long: request.url.endsWith("long=1"), held: false };
    waiting.push(entry);
    response.on("close", () => {
      if (entry.held) free += 1;
      else waiting.splice(waiting.indexOf(entry), 1);
      grant();
    });
    grant();
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

const browser = await launchBrowser(options["--chromium"] || CHROMIUM);
const slots = await slotServer(atOnce);
let exitCode = 1;
try {
  const env = {
    ...process.env,
    LAPSCHEME_PAGE: path.resolve(options["--page"] || "build-web/index.html"),
    LAPSCHEME_RENDER: path.resolve(options["--render"] || "build/lapscheme-render"),
    LAPSCHEME_BROWSER: browser.wsEndpoint(),
    LAPSCHEME_PAGE_SLOTS: `http://127.0.0.1:${slots.address().port}/slot`,
    LAPSCHEME_PAGE_STARTED: String(Date.now()),
  };
  // Every file at once: the slots, not the files, say how many tests run side by side.
  const args = ["--test", "--test-reporter=tap", `--test-concurrency=${files.length}`];
  if (options["--only"]) {
    // The tests whose name holds the text as it is.
    args.push(`--test-name-pattern=${options["--only"].replace(/[\\^$.*+?()[\]{}|/]/g, "\\$&")}`);
  }
  const runner = spawn(process.execPath, [...args, ...files], { env, stdio: "inherit" });
  exitCode = await new Promise((resolve) => runner.on("exit", (code, signal) => resolve(signal ? 1 : code)));
} finally {
  slots.closeAllConnections();
  slots.close();
  await browser.close();
}
process.exitCode = exitCode;
