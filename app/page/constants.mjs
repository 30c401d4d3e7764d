// The numbers that the page and the program both use (the page's commands, the kinds of
// suspension, the parts of a run) are written once, in the program, which hands them to the
// page as it starts: the web host its suspensions, the page's program its commands and
// parts. A name missing there stops the page at once instead of breaking it in silence.
export const shared = { commands: null, suspensions: null, parts: null };

const required = {
  commands: ["hold", "resume", "forward", "back", "new_numbers"],
  suspensions: ["yield", "sleep", "until_key"],
  parts: ["prompts", "drawing", "finished"],
};

// table: some of the groups, each whole.
export function takeSharedConstants(table) {
  for (const [group, values] of Object.entries(table)) {
    const names = required[group];
    if (!names) throw new Error(`lapscheme: the page has no use for ${group}`);
    for (const name of names) {
      if (!Number.isInteger(values[name])) {
        throw new Error(`lapscheme: the program does not name ${group}.${name}`);
      }
    }
    shared[group] = Object.freeze({ ...values });
  }
}

// Before a run: every group has come.
export function checkSharedConstants() {
  for (const group of Object.keys(required)) {
    if (!shared[group]) throw new Error(`lapscheme: the program has not named its ${group}`);
  }
}
