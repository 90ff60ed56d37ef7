// The page in a real browser: Debian's Chromium, headless, driven through puppeteer-core. The
// steps follow the end-to-end scenarios that the two desktop programs run (tests/e2e/
// scenarios.sh): typing, Tab and the exit check, the up-down, the unit, Bereken and its access
// key, the copy buttons, the par2 hint, Info and its links, Help, the settings across a reload
// and damaged ones; then what only a page has: opening from disk, the policy that nothing leaves
// the page, and the names that screen readers get, the desktop programs' names.
//
// KORVANTA_PAGE names the built page's folder; CHROMIUM the browser (/usr/bin/chromium).
"use strict";

const { test, before, after, beforeEach, afterEach } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");
const puppeteer = require("puppeteer-core");

const pageFolder = process.env.KORVANTA_PAGE;
const StoreKey = "Software\\Huvelstam\\Korvanta";
const HelpAddress = "http://www.huvelstam.example/exe/app.php?id=4&action=1";

let browser;
let server;
let origin;
let context;
let page;
let consoleErrors;
let foreignRequests;

// The page served as any static web server would, on the loopback address only.
function serve(folder) {
  const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".png": "image/png" };
  const httpServer = http.createServer((request, response) => {
    const name = path.join(folder, path.normalize(decodeURIComponent(new URL(request.url, "http://x").pathname)));
    fs.readFile(name, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { "Content-Type": types[path.extname(name)] || "application/octet-stream" });
      response.end(data);
    });
  });
  return new Promise((resolve) => httpServer.listen(0, "127.0.0.1", () => resolve(httpServer)));
}

before(async () => {
  assert.ok(pageFolder && fs.existsSync(path.join(pageFolder, "index.html")), "KORVANTA_PAGE names no built page");
  server = await serve(pageFolder);
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    // No name resolves: an address that a link or Help opens goes nowhere.
    args: ["--no-sandbox", "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1"],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// Each test in a fresh profile, with the clipboard allowed and the browser's languages given.
// prelude: a function run in the page before its scripts, to take a browser's feature away.
async function openPage({ languages = "nl-NL,nl", url = `${origin}/index.html`, store, prelude } = {}) {
  context = await browser.createBrowserContext();
  await context.overridePermissions(origin, ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
  page = await context.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send("Emulation.setUserAgentOverride", { userAgent: await browser.userAgent(), acceptLanguage: languages });
  page.on("console", (message) => message.type() === "error" && consoleErrors.push(message.text()));
  page.on("pageerror", (error) => consoleErrors.push(error.message));
  page.on("request", (request) => {
    const address = request.url();
    if (!address.startsWith(origin) && !address.startsWith("file:")) foreignRequests.push(address);
  });
  if (prelude) await page.evaluateOnNewDocument(prelude);
  let storing = null;
  if (store !== undefined) {
    // Stored values as an earlier visit (or something else) left them, before the page starts.
    storing = await page.evaluateOnNewDocument((key, value) => localStorage.setItem(key, value), StoreKey, store);
  }
  await page.goto(url);
  await page.waitForSelector("body.ready");
  // Only before the first visit: a reload finds what the page itself stored.
  if (storing) await page.removeScriptToEvaluateOnNewDocument(storing.identifier);
  return page;
}

beforeEach(() => {
  consoleErrors = [];
  foreignRequests = [];
});

async function closePage() {
  const closing = context;
  context = null;
  await closing?.close();
}

afterEach(async () => {
  await closePage();
  assert.deepEqual(consoleErrors, [], "the page reported errors");
  assert.deepEqual(foreignRequests, [], "the page made requests beyond itself");
});

const value = (id) => page.$eval(`#${id}`, (element) => element.value);
const focused = () => page.evaluate(() => document.activeElement.id);
const isRed = (id) => page.$eval(`#${id}`, (element) => element.classList.contains("red"));
const beeps = () => page.evaluate(() => window.KorvantaView.beeps);
const unit = () => page.$eval("#CbFilesizeType", (element) => element.value);
const errorShown = () => page.$eval("#ErrorBox", (dialog) => (dialog.open ? dialog.textContent.trim().split(/\s*\n\s*/)[0] : null));

async function typeInto(id, text) {
  await page.click(`#${id}`, { clickCount: 3 });
  await page.keyboard.down("Control");
  await page.keyboard.press("a");
  await page.keyboard.up("Control");
  if (text === "") await page.keyboard.press("Backspace");
  else await page.keyboard.type(text);
}

async function alt(key) {
  await page.keyboard.down("Alt");
  await page.keyboard.press(key);
  await page.keyboard.up("Alt");
}

async function results() {
  return [await value("EMeestEfficientRAR"), await value("EMeestEfficientPAR"), await value("LSegmentenPerBlock")];
}

async function clipboardAfter(click) {
  await page.evaluate(() => navigator.clipboard.writeText("marker"));
  await click();
  await page.waitForFunction(async () => (await navigator.clipboard.readText()) !== "marker");
  return page.evaluate(() => navigator.clipboard.readText());
}

// Defaults 15 MB and 3000 lines: block 3000 x 128 = 384000, 15728640 / 384000 = 40.96 -> 41
// blocks, 41 x 384000 = 15744000.
test("first start shows the defaults; Alt+B calculates, the copy buttons copy the last results", async () => {
  await openPage();
  assert.deepEqual([await value("CbGewensteRar"), await unit(), await value("CbyEncLines")], ["15", "MB", "3000"]);
  assert.deepEqual(await results(), ["", "", "---"]);
  assert.equal(await focused(), "CbGewensteRar");
  // Before any calculation both copy buttons hand out 0.
  assert.equal(await clipboardAfter(() => page.click("#BnCopyRarFilesize")), "0");
  await alt("b");
  assert.deepEqual(await results(), ["15744000", "384000", "41"]);
  assert.equal(await clipboardAfter(() => page.click("#BnCopyRarFilesize")), "15744000");
  assert.equal(await clipboardAfter(() => page.click("#BnCopyParBlocksize")), "384000");
  assert.equal(await focused(), "CbGewensteRar", "the copy buttons took the focus");
});

test("Tab goes through the form in the desktop programs' order; Enter clicks the focused button", async () => {
  await openPage();
  const order = ["CbGewensteRar"];
  for (let i = 0; i < 8; ++i) {
    await page.keyboard.press("Tab");
    order.push(await focused());
  }
  assert.deepEqual(order, ["CbGewensteRar", "CbFilesizeType", "CbyEncLines", "BnCalcRarPar", "EMeestEfficientRAR",
    "EMeestEfficientPAR", "Button3", "Button4", "Button2"]);
  // 25 MB: 26214400 / 384000 = 68.3 -> 68 blocks, 26112000.
  await typeInto("CbGewensteRar", "25");
  for (let i = 0; i < 3; ++i) await page.keyboard.press("Tab");
  await page.keyboard.press("Enter");
  assert.deepEqual(await results(), ["26112000", "384000", "68"]);
});

test("a box that is no whole number beeps, turns red and keeps the focus; a key typed mends the colour", async () => {
  await openPage();
  for (const [box, next] of [["CbGewensteRar", "CbFilesizeType"], ["CbyEncLines", "BnCalcRarPar"]]) {
    await typeInto(box, "12a");
    const before = await beeps();
    await page.keyboard.press("Tab");
    assert.equal(await focused(), box);
    assert.ok(await isRed(box));
    assert.equal(await beeps(), before + 1);
    await page.keyboard.press("Backspace");
    assert.ok(!(await isRed(box)), "a change left the box red");
    await page.keyboard.press("Tab");
    assert.equal(await focused(), next);
    assert.equal(await beeps(), before + 1);
  }
  // A click on Bereken with a bad size gives the focus back and is not a click: no result.
  await typeInto("CbGewensteRar", "+");
  await page.click("#BnCalcRarPar");
  assert.equal(await focused(), "CbGewensteRar");
  assert.deepEqual(await results(), ["", "", "---"]);
  // Eleven nines pass the check; the calculation then shows the conversion error.
  await typeInto("CbGewensteRar", "99999999999");
  await page.keyboard.press("Tab");
  assert.ok(!(await isRed("CbGewensteRar")));
  await alt("b");
  assert.equal(await errorShown(), "'99999999999' is not a valid integer value.");
  await page.keyboard.press("Enter");
  assert.equal(await errorShown(), null);
  assert.equal(await focused(), "CbFilesizeType", "the error box did not give the focus back");
});

test("Alt+B runs without moving the focus: no exit check, the conversion error instead", async () => {
  await openPage();
  await typeInto("CbGewensteRar", "abc");
  await alt("b");
  assert.equal(await beeps(), 0);
  assert.equal(await errorShown(), "'abc' is not a valid integer value.");
  await page.keyboard.press("Escape");
  assert.equal(await focused(), "CbGewensteRar");
  assert.deepEqual(await results(), ["", "", "---"]);
});

test("the up-down steps by 1000 within 1 to 10000, from the box's text, and mends a red box", async () => {
  await openPage();
  await page.click("#UpButton");
  assert.equal(await value("CbyEncLines"), "4000");
  for (let i = 0; i < 8; ++i) await page.click("#UpButton");
  assert.equal(await value("CbyEncLines"), "10000");
  await typeInto("CbyEncLines", "2500");
  await page.click("#DownButton");
  assert.equal(await value("CbyEncLines"), "1500");
  for (let i = 0; i < 3; ++i) await page.click("#DownButton");
  assert.equal(await value("CbyEncLines"), "1");
  await typeInto("CbyEncLines", "x");
  await page.keyboard.press("Tab");
  assert.ok(await isRed("CbyEncLines"));
  await page.click("#UpButton");
  assert.ok(!(await isRed("CbyEncLines")));
  assert.equal(await value("CbyEncLines"), "1001");
  // A line count outside 1 to 10000 is refused as a text that is no number is: by the exit check
  // and by Alt+B, which calculates nothing, so the results of the count last used stay.
  await typeInto("CbyEncLines", "5000");
  await alt("b");
  assert.equal(await value("EMeestEfficientPAR"), "640000");
  for (const outside of ["20000", "0"]) {
    await typeInto("CbyEncLines", outside);
    const before = await beeps();
    await alt("b");
    assert.equal(await beeps(), before + 1, `Alt+B took ${outside} lines`);
    assert.ok(await isRed("CbyEncLines"));
    assert.equal(await focused(), "CbyEncLines");
    assert.equal(await value("EMeestEfficientPAR"), "640000");
    assert.equal(await value("CbyEncLines"), outside);
    await page.keyboard.press("Tab");
    assert.equal(await focused(), "CbyEncLines", `the exit check let ${outside} lines pass`);
    assert.equal(await beeps(), before + 2);
  }
});

// The longest texts the boxes are meant for stand whole in them, on a screen of 1 and of 2
// device pixels to the CSS pixel: a box that must scroll its text to show the caret behind it
// looks otherwise with the caret in front. The caret itself is not drawn, so that only the
// text's place is compared.
test("a six-digit size and the highest line count are shown whole at 1x and 2x", async () => {
  await openPage();
  await page.$$eval("input", (inputs) => inputs.forEach((input) => (input.style.caretColor = "transparent")));
  for (const deviceScaleFactor of [1, 2]) {
    await page.setViewport({ width: 1280, height: 800, deviceScaleFactor });
    for (const [box, text] of [["CbGewensteRar", "512000"], ["CbyEncLines", "10000"]]) {
      await typeInto(box, text);
      const element = await page.$(`#${box}`);
      const atEnd = await element.screenshot();
      await page.keyboard.press("Home");
      const atStart = await element.screenshot();
      assert.ok(atEnd.equals(atStart), `"${text}" does not fit ${box} at ${deviceScaleFactor}x`);
    }
  }
});

test("the unit box is pick-only and a change of an input changes no result until Bereken", async () => {
  await openPage();
  await alt("b");
  await page.focus("#CbFilesizeType");
  await page.keyboard.press("k");
  assert.equal(await unit(), "KB");
  assert.deepEqual(await results(), ["15744000", "384000", "41"]);
  // 15 KB = 15360 bytes: 0.04 blocks -> 0, shown as 0 after an earlier result, and "---".
  await alt("b");
  assert.deepEqual(await results(), ["0", "384000", "---"]);
});

test("a block count beyond par2's limit shows red, its tooltip saying from which line count it fits", async () => {
  for (const [languages, start] of [["nl", "Meer dan 32768 PAR2 blocks per RAR bestand"], ["en-GB", "More than 32768 PAR2 blocks"]]) {
    await openPage({ languages });
    // 50 MB with 1 line: 52428800 / 128 = 409600 blocks; one volume fits from 13 lines.
    await typeInto("CbGewensteRar", "50");
    await typeInto("CbyEncLines", "1");
    await alt(languages === "nl" ? "b" : "c");
    const hint = await page.$eval("#LSegmentenPerBlock", (element) => [element.value, element.classList.contains("red"), element.title]);
    assert.equal(hint[0], "409600");
    assert.ok(hint[1]);
    assert.ok(hint[2].startsWith(start) && hint[2].includes("13"), hint[2]);
    await typeInto("CbyEncLines", "3000");
    await alt(languages === "nl" ? "b" : "c");
    assert.deepEqual(await page.$eval("#LSegmentenPerBlock", (element) => [element.classList.contains("red"), element.title]), [false, ""]);
    await closePage();
  }
});

test("Info opens by Ctrl+F1 and Alt+I with the version and both links; Esc and OK close it", async () => {
  await openPage();
  await page.keyboard.down("Control");
  await page.keyboard.press("F1");
  await page.keyboard.up("Control");
  const info = await page.$eval("#FmInfo", (dialog) => ({
    open: dialog.open,
    title: document.getElementById("InfoTitle").textContent,
    version: document.getElementById("InfoVersion").textContent,
    mail: [document.getElementById("UrlLabel2").href, document.getElementById("UrlLabel2").textContent],
    site: [document.getElementById("UrlLabel1").href, document.getElementById("UrlLabel1").textContent],
  }));
  assert.deepEqual(info, {
    open: true,
    title: "Korvanta 1.0",
    version: "Versie: 1.0.0.0",
    mail: ["mailto:info@huvelstam.example", "info@huvelstam.example"],
    site: ["http://www.huvelstam.example/", "www.huvelstam.example"],
  });
  // The web site opens in a new tab and the dialog stays.
  const opened = browser.waitForTarget((target) => target.url() === "http://www.huvelstam.example/", { timeout: 5000 });
  await page.click("#UrlLabel1");
  await (await opened).page().then((tab) => tab?.close());
  assert.ok(await page.$eval("#FmInfo", (dialog) => dialog.open));
  await page.keyboard.press("Escape");
  assert.ok(!(await page.$eval("#FmInfo", (dialog) => dialog.open)));
  assert.equal(await focused(), "CbGewensteRar");
  // Main-window keys do nothing while the dialog is open.
  await alt("i");
  await alt("b");
  assert.deepEqual(await results(), ["", "", "---"]);
  await page.click("#OKButton");
  assert.ok(!(await page.$eval("#FmInfo", (dialog) => dialog.open)));
});

test("Help (F1, Alt+H, the button) opens the help page in a new tab", async () => {
  await openPage();
  for (const press of [() => page.keyboard.press("F1"), () => alt("h"), () => page.click("#Button4")]) {
    const opened = browser.waitForTarget((target) => target.url() === HelpAddress, { timeout: 5000 });
    await press();
    const tab = await (await opened).page();
    await tab?.close();
  }
  assert.equal(await focused(), "Button4");
});

// A page has no place on a screen: it stores no position, and leaves one stored before (by an
// earlier version of the page) as it was.
test("the inputs are stored when the page goes and come back on the next visit", async () => {
  const earlier = { RarFilesize: 40, yEncLines: 5000, RarFilesizeType: 2, MainWindowPosTop: 10, MainWindowPosLeft: -20 };
  await openPage({ store: JSON.stringify(earlier) });
  // 5000 KB with 4000 lines: block 512000, 5120000 / 512000 = 10 blocks exactly.
  await typeInto("CbGewensteRar", "5000");
  await page.keyboard.press("Tab");
  await page.keyboard.press("k");
  await typeInto("CbyEncLines", "4000");
  await page.keyboard.press("Tab");
  await page.reload();
  await page.waitForSelector("body.ready");
  assert.deepEqual([await value("CbGewensteRar"), await unit(), await value("CbyEncLines")], ["5000", "KB", "4000"]);
  await alt("b");
  assert.deepEqual(await results(), ["5120000", "512000", "10"]);
  const stored = JSON.parse(await page.evaluate((key) => localStorage.getItem(key), StoreKey));
  assert.deepEqual(stored, { ...earlier, RarFilesize: 5000, RarFilesizeType: 1, yEncLines: 4000 });
});

test("stored values: all of them or the defaults, each in the form's range", async (t) => {
  const all = { RarFilesize: 40, yEncLines: 5000, RarFilesizeType: 1, MainWindowPosTop: 10, MainWindowPosLeft: 20 };
  const without = (...names) => Object.fromEntries(Object.entries(all).filter(([key]) => !names.includes(key)));
  const cases = [
    ["all five", JSON.stringify(all), ["40", "KB", "5000"]],
    ["one missing", JSON.stringify(without("yEncLines")), ["15", "MB", "3000"]],
    ["no position", JSON.stringify(without("MainWindowPosTop", "MainWindowPosLeft")), ["40", "KB", "5000"]],
    ["a position that is no number", JSON.stringify({ ...all, MainWindowPosTop: "x" }), ["40", "KB", "5000"]],
    ["a text instead of a number", JSON.stringify({ ...all, RarFilesize: "40" }), ["15", "MB", "3000"]],
    ["a fraction", JSON.stringify({ ...all, yEncLines: 4000.5 }), ["15", "MB", "3000"]],
    ["beyond 32 bits", JSON.stringify({ ...all, RarFilesize: 2 ** 31 }), ["15", "MB", "3000"]],
    ["no JSON", "{RarFilesize: 40", ["15", "MB", "3000"]],
    ["no object", "[40, 5000, 1, 10, 20]", ["15", "MB", "3000"]],
    ["an unknown unit code", JSON.stringify({ ...all, RarFilesizeType: 7 }), ["40", "MB", "5000"]],
    ["a line count beyond the range", JSON.stringify({ ...all, yEncLines: 20000 }), ["40", "KB", "10000"]],
    ["a line count below the range", JSON.stringify({ ...all, yEncLines: -3 }), ["40", "KB", "1"]],
    ["a line count's low 16 bits", JSON.stringify({ ...all, yEncLines: 65536 + 2000 }), ["40", "KB", "2000"]],
    ["a negative size", JSON.stringify({ ...all, RarFilesize: -5 }), ["-5", "KB", "5000"]],
  ];
  for (const [name, store, expected] of cases) {
    await t.test(name, async () => {
      await openPage({ store });
      assert.deepEqual([await value("CbGewensteRar"), await unit(), await value("CbyEncLines")], expected);
      await closePage();
    });
  }
});

test("Sluiten saves and closes; a size that can't be saved keeps the page open with the error", async () => {
  await openPage();
  await typeInto("CbyEncLines", "4000");
  await typeInto("CbGewensteRar", "abc");
  await alt("s");
  assert.equal(await errorShown(), "'abc' is not a valid integer value.");
  await page.keyboard.press("Enter");
  assert.ok(await page.$eval("#Form", (form) => !form.hidden));
  // 20 MB with 4000 lines: 20971520 / 512000 = 40.96 -> 41 blocks, 20992000.
  await typeInto("CbGewensteRar", "20");
  await alt("b");
  assert.deepEqual(await results(), ["20992000", "512000", "41"]);
  await alt("s");
  assert.ok(await page.$eval("#Form", (form) => form.hidden));
  assert.ok(await page.$eval("#Closed", (text) => !text.hidden));
  const stored = JSON.parse(await page.evaluate((key) => localStorage.getItem(key), StoreKey));
  assert.deepEqual([stored.RarFilesize, stored.RarFilesizeType, stored.yEncLines], [20, 2, 4000]);
  // A command after the close does nothing.
  await page.evaluate(() => document.getElementById("BnCalcRarPar").click());
  assert.equal(await errorShown(), null);
});

test("the page opens from disk, with the same numbers, also where the browser has no base64 decoder", async () => {
  const fromDisk = "file://" + path.resolve(pageFolder, "index.html");
  const cases = [
    ["from disk", { url: fromDisk }],
    // Browsers before 2025 lack Uint8Array.fromBase64: the core's bytes then come through atob.
    ["without Uint8Array.fromBase64", { url: fromDisk, prelude: () => delete Uint8Array.fromBase64 }],
  ];
  for (const [name, options] of cases) {
    await openPage(options);
    assert.equal(await page.evaluate(() => typeof Uint8Array.fromBase64), options.prelude ? "undefined" : "function", name);
    await alt("b");
    assert.deepEqual(await results(), ["15744000", "384000", "41"], name);
    await closePage();
  }
});

test("the language follows the browser's: English only where English comes before Dutch", async () => {
  const cases = [
    ["nl-NL,en", "nl", "Bereken meest efficiënte instellingen"],
    ["en-US,en", "en", "Calculate most efficient settings"],
    ["de-DE,en-GB,nl", "en", "Calculate most efficient settings"],
    ["de-DE,nl,en", "nl", "Bereken meest efficiënte instellingen"],
    ["fr-FR,de", "nl", "Bereken meest efficiënte instellingen"],
  ];
  for (const [languages, lang, caption] of cases) {
    await openPage({ languages });
    const shown = await page.evaluate(() => [document.documentElement.lang, document.getElementById("BnCalcRarPar").textContent]);
    assert.deepEqual(shown, [lang, caption], languages);
    await closePage();
  }
});

// The names as the desktop programs give them to screen readers (tests/ui/AccessibilityTest.cpp).
const Names = [
  ["CbGewensteRar", "combobox", "Gewenste grootte RAR bestanden:", "Desired size of the RAR files:"],
  ["CbFilesizeType", "combobox", "Eenheid van de gewenste grootte", "Unit of the desired size"],
  ["CbyEncLines", "combobox", "Aantal yEnc lines:", "Number of yEnc lines:"],
  ["BnCalcRarPar", "button", "Bereken meest efficiënte instellingen", "Calculate most efficient settings"],
  ["EMeestEfficientRAR", "textbox", "RAR bestandsgrootte (bytes):", "RAR file size (bytes):"],
  ["EMeestEfficientPAR", "textbox", "PAR2 block size:", "PAR2 block size:"],
  ["Button3", "button", "Info", "Info"],
  ["Button4", "button", "Help", "Help"],
  ["Button2", "button", "Sluiten", "Close"],
  ["UdLines", "spinbutton", "Aantal yEnc lines:", "Number of yEnc lines:"],
  ["UpButton", "button", "Meer", "More"],
  ["DownButton", "button", "Minder", "Less"],
  ["BnCopyRarFilesize", "button", "Kopieer de RAR bestandsgrootte", "Copy the RAR file size"],
  ["BnCopyParBlocksize", "button", "Kopieer de PAR2 block size", "Copy the PAR2 block size"],
  ["FmInfo", "dialog", "Info", "Info"],
  ["OKButton", "button", "OK", "OK"],
];

// The role and name that Chromium's accessibility tree gives the element with this id.
async function accessible(cdp, id) {
  const { root } = await cdp.send("DOM.getDocument", { depth: 0 });
  const { nodeId } = await cdp.send("DOM.querySelector", { nodeId: root.nodeId, selector: `#${id}` });
  const { nodes } = await cdp.send("Accessibility.getPartialAXTree", { nodeId, fetchRelatives: false });
  return [id, nodes[0].role?.value, nodes[0].name?.value];
}

test("Chromium's accessibility tree names every control as the desktop programs do", async () => {
  for (const [languages, column] of [["nl", 2], ["en", 3]]) {
    await openPage({ languages });
    const cdp = await page.createCDPSession();
    await cdp.send("Accessibility.enable");
    const shown = [];
    // The main window's controls first: an open modal dialog hides them from screen readers.
    for (const row of Names) {
      if (row[0] === "FmInfo") {
        await page.keyboard.down("Control");
        await page.keyboard.press("F1");
        await page.keyboard.up("Control");
      }
      shown.push(await accessible(cdp, row[0]));
    }
    assert.deepEqual(shown, Names.map((row) => [row[0], row[1], row[column]]), languages);
    await closePage();
  }
});
