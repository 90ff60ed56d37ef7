// korvanta-calc's plain output read back: each NAME=VALUE line, a quoted value unquoted.
'use strict';
module.exports.assignments = function assignments(text) {
  const values = {};
  for (const line of text.split('\n')) {
    const m = /^([a-z0-9_]+)=(.*)$/.exec(line);
    if (m) values[m[1]] = m[2].replace(/^'(.*)'$/, '$1');
  }
  return values;
};
