// A folder of many empty files, 1000 to a subfolder, on tmpfs where there is one: for the page's
// walk of a large pick (page.test.js) and its picture (pictures.js). The caller removes it.
"use strict";

const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");

function manyFiles(count, prefix = "korvanta-many-") {
  const base = fs.existsSync("/dev/shm") ? "/dev/shm" : os.tmpdir();
  const root = fs.mkdtempSync(path.join(base, prefix));
  for (let i = 0; i < count; ++i) {
    const folder = path.join(root, String(Math.floor(i / 1000)));
    if (i % 1000 === 0) fs.mkdirSync(folder);
    fs.closeSync(fs.openSync(path.join(folder, String(i)), "w"));
  }
  return root;
}

module.exports = { manyFiles };
