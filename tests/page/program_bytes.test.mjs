// The program's bytes as the page unpacks them from the text the build writes: gzip by a
// standard compressor, then base64.
import assert from "node:assert/strict";
import { randomBytes } from "node:crypto";
import { test } from "node:test";
import { gzipSync } from "node:zlib";

import { instantiateFrom, unpackProgram } from "../../app/page/program_bytes.mjs";

test("bytes packed by gzip and base64 come back byte for byte, whatever their size", async () => {
  // Random bytes do not compress, repeated ones compress a thousandfold; a line break may
  // end the text.
  const cases = [Buffer.alloc(0), randomBytes(70001), Buffer.alloc(300000, 0x5a),
                 Buffer.concat([randomBytes(1000), Buffer.alloc(5000, 7), randomBytes(3)])];
  for (const bytes of cases) {
    const text = gzipSync(bytes, { level: 9 }).toString("base64") + "\n";
    const unpacked = await unpackProgram(text);
    assert.equal(unpacked.length, bytes.length);
    assert.ok(Buffer.from(unpacked).equals(bytes), `${bytes.length} bytes differ`);
  }
});

test("damaged packed bytes are refused, not handed on as a program", async () => {
  const packed = gzipSync(randomBytes(5000));
  packed[packed.length - 6] ^= 0xff;  // the trailer's check value no longer fits
  await assert.rejects(unpackProgram(packed.toString("base64")));
});

// The smallest module there is: its magic number and version, and one exported function
// that returns 42.
const answerModule = Buffer.from([
  0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00, 0x01, 0x05, 0x01, 0x60, 0x00, 0x01, 0x7f,
  0x03, 0x02, 0x01, 0x00, 0x07, 0x0a, 0x01, 0x06, 0x61, 0x6e, 0x73, 0x77, 0x65, 0x72, 0x00,
  0x00, 0x0a, 0x06, 0x01, 0x04, 0x00, 0x41, 0x2a, 0x0b]);

test("the packed program is instantiated and handed to the runtime's receiver", async () => {
  const text = gzipSync(answerModule).toString("base64");
  const instance = await new Promise((receive, fail) => {
    assert.deepEqual(instantiateFrom(text, {}, receive, fail), {});
  });
  assert.equal(instance.exports.answer(), 42);
});

test("a program that cannot be unpacked reaches the failure path", async () => {
  const outcome = await new Promise((settle) => {
    instantiateFrom("not base64 at all!", {}, () => settle("received"), (reason) => settle(reason));
  });
  assert.notEqual(outcome, "received");
  assert.match(String(outcome), /character/);
});
