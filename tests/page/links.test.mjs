// A link's values for the program, and the link to what is on screen.
import assert from "node:assert/strict";
import { test } from "node:test";

import { linkArguments, linkNotes, linkTo, predictAsked } from "../../app/page/links.mjs";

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

test("a views value other than 1 or 0 and every unknown name are named, once each", () => {
  const notes = linkNotes("?slots=36&views=2&colour=red&speed=99&pause=-1&views=1");
  assert.equal(notes.length, 2, notes.join(" | "));
  assert.match(notes[0], /^The link's views=2 was not used: /);
  assert.match(notes[1], /^The link's colour=red was not used: /);
  // The program's values are its own to judge; the page's own known values pass.
  assert.deepEqual(linkNotes("?slots=36&poles=4&speed=99&pitch=0&pause=-1&views=0&predict=1"), []);
  assert.match(linkNotes("?predict=yes")[0], /^The link's predict=yes was not used: /);
  assert.deepEqual(linkNotes(""), []);
});

test("a note shows the link's text as printable characters on one line, cut when long", () => {
  const [note] = linkNotes("?views=%0A%3Cb%3E" + "9".repeat(40));
  assert.doesNotMatch(note, /\n/);
  assert.match(note, /^The link's views=<b>9{21}\.\.\. was not used: /);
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
