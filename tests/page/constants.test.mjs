// The numbers the program hands the page: every name the page uses must come.
import assert from "node:assert/strict";
import { test } from "node:test";

import { checkSharedConstants, shared, takeSharedConstants } from "../../app/page/constants.mjs";

test("a group missing one of its names stops the page and names it", () => {
  assert.throws(() => takeSharedConstants({ suspensions: { yield: 0, until_key: 2 } }),
                /suspensions\.sleep/);
  assert.throws(() => takeSharedConstants({ parts: { prompts: 0, drawing: "1", finished: 2 } }),
                /parts\.drawing/);
  assert.throws(() => takeSharedConstants({ colours: {} }), /no use for colours/);
});

test("a run cannot start before every group has come; then the names hold the numbers", () => {
  takeSharedConstants({ suspensions: { yield: 0, sleep: 1, until_key: 2 } });
  assert.throws(() => checkSharedConstants(), /commands/);
  takeSharedConstants({ commands: { hold: 5, resume: 6, forward: 7, back: 8, new_numbers: 9 },
                        parts: { prompts: 0, drawing: 1, finished: 2 } });
  checkSharedConstants();
  assert.equal(shared.commands.back, 8);
  assert.equal(shared.suspensions.until_key, 2);
});
