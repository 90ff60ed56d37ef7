// The page's budgets: its size as a server would send it (gzip) and the time from navigation to
// a usable form in headless Chromium, against two anchors: the same form over a plain JavaScript
// core (the page's own HTML, style and view; what the page costs beyond it is the WebAssembly's
// cost), and a bare form in plain HTML with the arithmetic in JavaScript (plain.html). Prints
// figures and the goals beside them; asserts nothing.
//   node page-bench.js PAGE_FOLDER ANCHOR_FOLDER PLAIN_FOLDER [--runs N]
// Each run opens the three from disk in a fresh browser profile each, one after the other; the
// medians count.
"use strict";

const fs = require("node:fs");
const path = require("node:path");
const zlib = require("node:zlib");
const puppeteer = require("puppeteer-core");

const [pageFolder, anchorFolder, plainFolder] = process.argv.slice(2, 5);
const runsAt = process.argv.indexOf("--runs");
const runs = runsAt > 0 ? Number(process.argv[runsAt + 1]) : 21;

function gzipSizes(folder) {
  return fs
    .readdirSync(folder)
    .sort()
    .map((name) => {
      const data = fs.readFileSync(path.join(folder, name));
      return [name, data.length, zlib.gzipSync(data, { level: 9 }).length];
    });
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function usableAfter(browser, file) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.goto("file://" + path.resolve(file));
    await page.waitForFunction(() => performance.getEntriesByName("korvanta-usable").length > 0);
    return await page.evaluate(() => performance.getEntriesByName("korvanta-usable")[0].startTime);
  } finally {
    await context.close();
  }
}

(async () => {
  const files = gzipSizes(pageFolder);
  let raw = 0;
  let gzip = 0;
  console.log("file                     bytes     gzip");
  for (const [name, bytes, zipped] of files) {
    console.log(`${name.padEnd(20)} ${String(bytes).padStart(9)} ${String(zipped).padStart(8)}`);
    raw += bytes;
    gzip += zipped;
  }
  console.log(`${"page, total".padEnd(20)} ${String(raw).padStart(9)} ${String(gzip).padStart(8)}` +
    `   (goal: under 150 KB gzip = ${150 * 1024})`);

  const forms = [
    ["page", path.join(pageFolder, "index.html")],
    ["same form, JavaScript core", path.join(anchorFolder, "index.html")],
    ["bare form", path.join(plainFolder, "plain.html")],
  ];
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox"],
  });
  try {
    const times = forms.map(() => []);
    // One of each first, unmeasured: the browser's own first-use costs.
    for (const [, file] of forms) await usableAfter(browser, file);
    for (let run = 0; run < runs; ++run)
      for (const [index, [, file]] of forms.entries()) times[index].push(await usableAfter(browser, file));
    const medians = times.map(median);
    console.log(`navigation to usable form, median of ${runs}:`);
    for (const [index, [name]] of forms.entries()) {
      const ratio = index === 0 ? "" : `   ratio ${(medians[0] / medians[index]).toFixed(2)}`;
      const goal = index === 1 ? " (goal: at most 1.20)" : "";
      console.log(`  ${name.padEnd(27)} ${medians[index].toFixed(1).padStart(6)} ms${ratio}${goal}`);
    }
  } finally {
    await browser.close();
  }
})();
