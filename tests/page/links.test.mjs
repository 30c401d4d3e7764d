// A link's values for the program, and the link to what is on screen.
import assert from "node:assert/strict";
import { test } from "node:test";

import { linkArguments, linkTo, predictAsked } from "../../app/page/links.mjs";

test("only the values the program reads go to it, decoded, in its order", () => {
  assert.deepEqual(linkArguments("?poles=4&x=1&slots=36&pause=end&speed=2&views=1"),
                   ["slots", "36", "poles", "4", "speed", "2", "pause", "end"]);
  assert.deepEqual(linkArguments("?slots=%3Cb%3E36"), ["slots", "<b>36"]);
  assert.deepEqual(linkArguments(""), []);
});

test("the link to what is on screen keeps the page's address and drops its own query", () => {
  const query = "slots=36&poles=4&pause=57";
  assert.equal(linkTo("https://example.org/w/index.html?slots=12#top", query, false),
               "https://example.org/w/index.html?" + query);
  assert.equal(linkTo("file:///home/s/index.html", query, true),
               "file:///home/s/index.html?" + query + "&views=1");
  assert.equal(linkTo("https://example.org/", "", false), "https://example.org/");
  assert.equal(linkTo("https://example.org/", "", true), "https://example.org/?views=1");
});

test("the predict mode stays the page's: its link value never goes to the program", () => {
  assert.deepEqual(linkArguments("?slots=36&poles=4&predict=1&pitch=7"),
                   ["slots", "36", "poles", "4", "pitch", "7"]);
  assert.equal(predictAsked("?slots=36&poles=4&predict=1"), true);
  assert.equal(predictAsked("?slots=36&predict=0"), false);
  assert.equal(predictAsked("?slots=36&predict=yes"), false);
  assert.equal(predictAsked(""), false);
});

test("the link to what is on screen keeps the predict mode after the views", () => {
  const query = "slots=36&poles=4&pitch=7&pause=12";
  assert.equal(linkTo("https://example.org/i.html?predict=1", query, false, true),
               "https://example.org/i.html?" + query + "&predict=1");
  assert.equal(linkTo("https://example.org/i.html?predict=1", query, true, false),
               "https://example.org/i.html?" + query + "&views=1");
  assert.equal(linkTo("https://example.org/", "", true, true), "https://example.org/?views=1&predict=1");
});
