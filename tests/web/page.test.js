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
let permissions; // the browser's session that denies a permission, while a test needs it

// The page served as any static web server would, on the loopback address only; /away is
// another page of the same site, to leave the page for.
function serve(folder) {
  const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".png": "image/png", ".svg": "image/svg+xml" };
  const httpServer = http.createServer((request, response) => {
    if (request.url === "/away") {
      response.writeHead(200, { "Content-Type": "text/html" }).end('<!DOCTYPE html><title>away</title><link rel="icon" href="data:,">');
      return;
    }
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
// prelude: a function run in the page before its scripts, to take a browser's feature away;
// viewport: a window's or a phone's (puppeteer's form); clipboard: false to deny writing to it.
async function openPage({ languages = "nl-NL,nl", url = `${origin}/index.html`, store, prelude, viewport, clipboard = true } = {}) {
  context = await browser.createBrowserContext();
  await context.overridePermissions(origin, clipboard ? ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"] : ["clipboard-read"]);
  if (!clipboard) {
    // The browser's session, which keeps the setting while it stays attached.
    permissions = await browser.target().createCDPSession();
    await permissions.send("Browser.setPermission", {
      origin, browserContextId: context.id, permission: { name: "clipboard-write" }, setting: "denied",
    });
  }
  page = await context.newPage();
  if (viewport) await page.setViewport(viewport);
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
  await permissions?.detach();
  permissions = null;
}

afterEach(async () => {
  await closePage();
  assert.deepEqual(consoleErrors, [], "the page reported errors");
  assert.deepEqual(foreignRequests, [], "the page made requests beyond itself");
});

const value = (id) => page.$eval(`#${id}`, (element) => element.value);
const focused = () => page.evaluate(() => document.activeElement.id);
// A box painted red, as the user sees it.
const isRed = (id) => page.$eval(`#${id}`, (element) => getComputedStyle(element).backgroundColor === "rgb(255, 0, 0)");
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
  for (let i = 0; i < 9; ++i) {
    await page.keyboard.press("Tab");
    order.push(await focused());
  }
  assert.deepEqual(order, ["CbGewensteRar", "CbFilesizeType", "CbyEncLines", "BnCalcRarPar", "EMeestEfficientRAR",
    "EMeestEfficientPAR", "Button3", "Button4", "Button5", "Button2"]);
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
  for (const [languages, start] of [["nl", "Meer dan 32.768 PAR2 blocks per RAR bestand"], ["en-GB", "More than 32,768 PAR2 blocks"]]) {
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
  // The post dialog's values beside them: its defaults, as it was not opened.
  assert.deepEqual(stored, { ...earlier, RarFilesize: 5000, RarFilesizeType: 1, yEncLines: 4000, ...PostDefaults });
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

const PostDefaults = { PostSize: "4", PostSizeType: 3, PostName: "post", Redundancy: 10, RecoveryTool: 0 };
const storedItem = async () => page.evaluate((key) => localStorage.getItem(key), StoreKey);

// The browser keeps a page that is left (its back/forward cache) and shows it again on Back:
// the window closed when the page went, so it must open anew, and save again when it goes.
test("a page that the browser keeps on leaving comes back working, and saves again when it goes", async () => {
  await openPage();
  // 25 MB with 4000 lines: 26214400 / 512000 = 51.2 -> 51 blocks, 26112000.
  await typeInto("CbGewensteRar", "25");
  await typeInto("CbyEncLines", "4000");
  await alt("b");
  assert.deepEqual(await results(), ["26112000", "512000", "51"]);
  // Registered after the page's own, so it runs once the page has handled the event.
  await page.evaluate(() => window.addEventListener("pageshow", (event) => (window.shownAgain = event.persisted)));
  for (const [size, blocks] of [["30", "61"], ["35", "72"]]) {
    await page.evaluate(() => delete window.shownAgain);
    await page.goto(`${origin}/away`);
    await page.goBack();
    await page.waitForFunction(() => "shownAgain" in window, { timeout: 10000 }).catch(() => {});
    assert.equal(await page.evaluate(() => window.shownAgain), true, "the browser did not keep the page");
    assert.deepEqual(JSON.parse(await storedItem()), { RarFilesize: size === "30" ? 25 : 30, yEncLines: 4000, RarFilesizeType: 2, ...PostDefaults });
    // The window that came back: the stored inputs, no results of the last one, every command.
    assert.deepEqual([await value("CbGewensteRar"), await value("CbyEncLines")], [size === "30" ? "25" : "30", "4000"]);
    assert.deepEqual(await results(), ["", "", "---"]);
    assert.equal(await focused(), "CbGewensteRar");
    await typeInto("CbGewensteRar", size);
    await alt("b");
    assert.equal(await value("LSegmentenPerBlock"), blocks);
    assert.equal(await clipboardAfter(() => page.click("#BnCopyParBlocksize")), "512000");
  }
  await alt("s");
  assert.deepEqual(JSON.parse(await storedItem()), { RarFilesize: 35, yEncLines: 4000, RarFilesizeType: 2, ...PostDefaults });
});

// Chromium with cookies and site data blocked for the page: reading localStorage throws.
function blockSiteData() {
  Object.defineProperty(window, "localStorage", {
    get() {
      throw new DOMException("Failed to read the 'localStorage' property from 'Window': Access is denied for this document.", "SecurityError");
    },
  });
}

test("after Sluiten the page says whether the settings were saved, and opens Korvanta again", async (t) => {
  const cases = [
    ["nl", undefined, "Korvanta is gesloten; de instellingen zijn bewaard.", "Korvanta opnieuw openen"],
    ["nl", blockSiteData, "Korvanta is gesloten, maar de instellingen konden niet worden bewaard: de browser staat deze pagina niet toe gegevens op te slaan (cookies en sitegegevens zijn geblokkeerd).", "Korvanta opnieuw openen"],
    ["en", undefined, "Korvanta is closed; the settings have been saved.", "Open Korvanta again"],
    ["en", blockSiteData, "Korvanta is closed, but the settings could not be saved: the browser does not let this page store data (cookies and site data are blocked).", "Open Korvanta again"],
  ];
  for (const [languages, prelude, said, reopen] of cases) {
    await t.test(`${languages}${prelude ? ", site data blocked" : ""}`, async () => {
      await openPage({ languages, prelude });
      // 20 MB with 5000 lines: 20971520 / 640000 = 32.8 -> 33 blocks.
      await typeInto("CbGewensteRar", "20");
      await typeInto("CbyEncLines", "5000");
      await page.click("#BnCalcRarPar");
      await page.click("#Button2");
      assert.deepEqual(await page.$eval("#Closed", (closed) => [closed.hidden, closed.querySelector("p").textContent]), [false, said]);
      assert.equal(await focused(), "Reopen");
      assert.equal(await page.$eval("#Reopen", (button) => button.textContent), reopen);
      // Opened again: the inputs as stored (none where the browser refused to store them), no
      // results of the last window, and a window that works and closes again.
      await page.keyboard.press("Enter");
      assert.ok(await page.$eval("#Form", (form) => !form.hidden));
      assert.equal(await focused(), "CbGewensteRar");
      const inputs = prelude ? ["15", "3000"] : ["20", "5000"];
      assert.deepEqual([await value("CbGewensteRar"), await value("CbyEncLines")], inputs);
      assert.deepEqual(await results(), ["", "", "---"]);
      assert.equal(await clipboardAfter(() => page.click("#BnCopyRarFilesize")), "0");
      await alt(languages === "nl" ? "b" : "c");
      assert.equal(await value("LSegmentenPerBlock"), prelude ? "41" : "33");
      await typeInto("CbGewensteRar", "10");
      await alt(languages === "nl" ? "s" : "o");
      assert.ok(await page.$eval("#Form", (form) => form.hidden));
      if (!prelude) assert.equal(JSON.parse(await storedItem()).RarFilesize, 10);
      await closePage();
    });
  }
});

// A save that ends at the size (not a number) writes nothing at all: what was stored stays,
// and where nothing was, nothing is.
test("leaving with a size that can't be saved keeps what was stored, or stores nothing", async (t) => {
  const earlier = JSON.stringify({ RarFilesize: 40, yEncLines: 5000, RarFilesizeType: 1 });
  for (const [name, store, size] of [
    ["nothing stored, the size box empty", undefined, ""],
    ["nothing stored, a size that is no number", undefined, "abc"],
    ["inputs stored, the size box empty", earlier, ""],
  ]) {
    await t.test(name, async () => {
      await openPage({ store });
      await typeInto("CbyEncLines", "4000");
      await typeInto("CbGewensteRar", size);
      await page.reload();
      await page.waitForSelector("body.ready");
      assert.equal(await storedItem(), store ?? null);
      assert.deepEqual([await value("CbGewensteRar"), await unit(), await value("CbyEncLines")], store ? ["40", "KB", "5000"] : ["15", "MB", "3000"]);
      await closePage();
    });
  }
});

test("a paste of millions of characters gives the error box, and the page goes on working", async () => {
  await openPage();
  // Made in the page, so that five megabytes do not cross the DevTools connection.
  const length = 5000000;
  await page.evaluate((length) => navigator.clipboard.writeText("9".repeat(length)), length);
  await typeInto("CbGewensteRar", "");
  await page.keyboard.down("Control");
  await page.keyboard.press("v");
  await page.keyboard.up("Control");
  assert.equal(await page.$eval("#CbGewensteRar", (box) => box.value.length), length);
  await page.click("#BnCalcRarPar");
  const shown = await page.$eval("#ErrorText", (message, length) => {
    const text = message.textContent;
    return text === `'${"9".repeat(length)}' is not a valid integer value.` ? "the usual message" : text.slice(0, 40);
  }, length);
  assert.equal(shown, "the usual message");
  await page.keyboard.press("Enter");
  await typeInto("CbGewensteRar", "15");
  await alt("b");
  assert.deepEqual(await results(), ["15744000", "384000", "41"]);
});

test("the error box wraps a long unbroken word; a refused clipboard is told in the page's language", async (t) => {
  for (const [languages, width, refused] of [
    ["nl", 1280, "De browser stond niet toe dat Korvanta naar het klembord kopieerde."],
    ["en", 320, "The browser did not allow Korvanta to copy to the clipboard."],
  ]) {
    await t.test(`${languages}, ${width} px wide`, async () => {
      await openPage({ languages, clipboard: false, viewport: { width, height: 640 } });
      await typeInto("CbGewensteRar", "1".repeat(300));
      await page.click("#BnCalcRarPar");
      const box = await page.$eval("#ErrorBox", (dialog) => {
        const text = document.getElementById("ErrorText");
        const frame = dialog.getBoundingClientRect();
        return { open: dialog.open, overflow: text.scrollWidth - text.clientWidth, left: frame.left, right: frame.right };
      });
      assert.deepEqual(box, { open: true, overflow: 0, left: box.left, right: box.right });
      assert.ok(box.left >= 0 && box.right <= width, JSON.stringify(box));
      await page.keyboard.press("Enter");
      await page.click("#BnCopyParBlocksize");
      await page.waitForSelector("#ErrorBox[open]");
      assert.equal(await errorShown(), refused);
      await closePage();
    });
  }
});

// The boxes, buttons and texts that a user reads or touches, with the dialogs' when open.
async function layout() {
  return page.evaluate(() => {
    const shown = (element) => element.getClientRects().length > 0 && getComputedStyle(element).visibility !== "hidden";
    const targets = [...document.querySelectorAll("input, select, button, a")].filter(shown);
    const texts = [...document.querySelectorAll("h1, label, legend, output, button, #Label5, dialog p")].filter(shown);
    const box = (element) => {
      const rect = element.getBoundingClientRect();
      return { id: element.id || element.textContent.trim(), left: rect.left, right: rect.right, top: rect.top, bottom: rect.bottom, width: rect.width, height: rect.height };
    };
    return {
      width: window.innerWidth,
      scrollWidth: document.documentElement.scrollWidth,
      targets: targets.map(box),
      cut: texts.filter((element) => element.scrollWidth > element.clientWidth + 1 || element.scrollHeight > element.clientHeight + 1).map(box),
      outside: [...targets, ...texts].map(box).filter((rect) => rect.left < 0 || rect.right > window.innerWidth + 0.5),
    };
  });
}

test("phones: the page fits any width from 320 px without sideways scrolling, its targets 44 px", async (t) => {
  const phone = (width, deviceScaleFactor) => ({ width, height: 720, deviceScaleFactor, isMobile: true, hasTouch: true });
  for (const [name, viewport, languages] of [
    ["320 px", phone(320, 2), "nl"],
    ["360 px", phone(360, 3), "nl"],
    ["360 px, English", phone(360, 3), "en"],
    ["412 px", phone(412, 2.625), "nl"],
    ["a desktop window of 330 px", { width: 330, height: 600 }, "nl"],
  ]) {
    await t.test(name, async () => {
      await openPage({ viewport, languages });
      for (const open of [null, "#Button3", "#Button5"]) {
        if (open) {
          await page.keyboard.press("Escape");
          await page.click(open);
        }
        const shown = await layout();
        assert.equal(shown.scrollWidth, shown.width, "the page scrolls sideways");
        assert.deepEqual(shown.outside, [], "beyond the page's width");
        assert.deepEqual(shown.cut, [], "texts not wholly visible");
        assert.deepEqual(shown.targets.filter((rect) => rect.height < 44 || rect.width < 44), [], "targets smaller than 44 px");
        if (!open) {
          // The line count's box beneath the size's, its arrows at the right edge as the unit's.
          const at = (id) => shown.targets.find((rect) => rect.id === id);
          assert.equal(at("CbyEncLines").left, at("CbGewensteRar").left, "the line count's box moved");
          assert.equal(at("DownButton").right, at("CbFilesizeType").right, "the arrows moved");
        }
      }
      await closePage();
    });
  }
});

test("wide screens keep the desktop window's layout: each label beside its box", async () => {
  await openPage({ viewport: { width: 1280, height: 800 } });
  const shown = await layout();
  assert.equal(shown.scrollWidth, 1280);
  assert.deepEqual(shown.cut, []);
  const at = (id) => shown.targets.find((rect) => rect.id === id) ?? null;
  const form = await page.$eval("#FmMain", (main) => main.getBoundingClientRect().width);
  assert.equal(form, 414);
  for (const [label, box] of [["Label1", "CbGewensteRar"], ["Label2", "CbyEncLines"], ["Label3", "EMeestEfficientRAR"], ["Label4", "EMeestEfficientPAR"]]) {
    const [labelRect, boxRect] = await page.evaluate((label, box) => [label, box].map((id) => {
      const rect = document.getElementById(id).getBoundingClientRect();
      return { right: rect.right, left: rect.left, middle: (rect.top + rect.bottom) / 2 };
    }), label, box);
    assert.ok(labelRect.right <= boxRect.left && Math.abs(labelRect.middle - boxRect.middle) < 4, `${label} is not beside ${box}`);
  }
  assert.deepEqual([at("CbGewensteRar").height, at("BnCalcRarPar").height, at("BnCopyRarFilesize").width], [24, 28, 26]);
  // The up-down's arrows are targets of 24 x 24 px at least (WCAG 2.2), the line count's box as
  // wide as the size's, the arrows within the window's group.
  const small = (rects) => rects.filter((rect) => rect.width < 24 || rect.height < 24).map((rect) => rect.id);
  assert.deepEqual(small([at("UpButton"), at("DownButton")]), []);
  assert.equal(at("CbyEncLines").width, at("CbGewensteRar").width);
  const group = await page.$eval("#GroupBox1", (box) => box.getBoundingClientRect().right);
  assert.ok(at("DownButton").right <= group, "the arrows stand beyond their group");
  // The post dialog too, with the advice beneath the block count: 20 GB in RAR files of 15 MB.
  await alt("p");
  await typeInto("CbPostSize", "20");
  const post = await layout();
  assert.deepEqual([post.scrollWidth, post.cut, post.outside], [1280, [], []]);
  assert.deepEqual(small(post.targets.filter((rect) => ["PostUpButton", "PostDownButton"].includes(rect.id))), []);
  for (const [label, box] of [["PostLabel1", "CbPostSize"], ["PostLabel2", "EPostName"], ["PostLabel3", "ERedundancy"], ["PostLabel5", "LPostPar2Blocks"], ["PostLabel9", "EPar2Command"]]) {
    const [labelRect, boxRect] = await page.evaluate((label, box) => [label, box].map((id) => {
      const rect = document.getElementById(id).getBoundingClientRect();
      return { right: rect.right, left: rect.left, top: rect.top };
    }), label, box);
    assert.ok(labelRect.right <= boxRect.left && Math.abs(labelRect.top - boxRect.top) < 8, `${label} is not beside ${box}`);
  }
});

// The colours of a screenshot's pixels, row by row, read back in a blank page of the same
// browser (the page's own policy takes no pictures but its own). inset: device pixels left out
// at each edge, where a picture standing between two device pixels meets what is beside it.
async function pixels(clip, inset = 0) {
  const shot = await page.screenshot({ clip, encoding: "base64" });
  const blank = await context.newPage();
  try {
    return await blank.evaluate(async (data, inset) => {
      const image = new Image();
      image.src = "data:image/png;base64," + data;
      await image.decode();
      const canvas = document.createElement("canvas");
      [canvas.width, canvas.height] = [image.width, image.height];
      const drawing = canvas.getContext("2d");
      drawing.drawImage(image, 0, 0);
      const bytes = drawing.getImageData(inset, inset, image.width - 2 * inset, image.height - 2 * inset).data;
      const colours = [];
      for (let i = 0; i < bytes.length; i += 4) colours.push((bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2]);
      return colours;
    }, shot, inset);
  } finally {
    await blank.close();
  }
}

test("the copy glyph and the lists' arrows are sharp at every scale, the two arrows alike", async (t) => {
  // The glyph's own colours (black, navy, white) on the group's face: a picture scaled up
  // blends them. Where the layout puts the glyph between two device pixels (1.5x), its edges
  // share theirs with the face.
  const glyph = new Set([0x000000, 0x000084, 0xffffff, 0xf0f0f0]);
  for (const deviceScaleFactor of [1, 1.5, 2, 3]) {
    await t.test(`${deviceScaleFactor}x`, async () => {
      await openPage({ viewport: { width: 1280, height: 800, deviceScaleFactor } });
      await page.evaluate(() => document.activeElement.blur());
      const copy = await page.$eval("#BnCopyRarFilesize img", (image) => {
        const rect = image.getBoundingClientRect();
        return { x: rect.left, y: rect.top, width: rect.width, height: rect.height };
      });
      const blended = (await pixels(copy, 1)).filter((colour) => !glyph.has(colour));
      assert.equal(blended.length, 0, `${blended.length} blended pixels in the copy glyph`);
      // The same stretch at the right end of each box, where its arrow is.
      const arrows = [];
      for (const id of ["CbGewensteRar", "CbFilesizeType"]) {
        const clip = await page.$eval(`#${id}`, (box) => {
          const rect = box.getBoundingClientRect();
          return { x: rect.right - 18, y: rect.top + 4, width: 16, height: rect.height - 8 };
        });
        arrows.push(await pixels(clip));
      }
      assert.deepEqual(arrows[0], arrows[1], "the size box's arrow is not the unit list's");
      assert.deepEqual([...new Set(arrows[0])].sort(), [0x000000, 0xffffff], "the arrow is not drawn sharply");
      await closePage();
    });
  }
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

test("the language follows the browser's: the first it speaks, else English", async () => {
  const cases = [
    ["nl-NL,en", "nl", "Bereken meest efficiënte instellingen"],
    ["en-US,en", "en", "Calculate most efficient settings"],
    ["fr-FR,en-GB,nl", "en", "Calculate most efficient settings"],
    ["fr-FR,nl,en", "nl", "Bereken meest efficiënte instellingen"],
    ["de-AT,en", "de", "Effizienteste Einstellungen berechnen"],
    ["fr-FR,de", "de", "Effizienteste Einstellungen berechnen"],
    ["fr-FR,pl", "en", "Calculate most efficient settings"],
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
  // The first group has no caption on the screen, but a name all the same.
  ["GroupBox1", "group", "Invoer", "Input", "Eingabe"],
  ["CbGewensteRar", "combobox", "Gewenste grootte RAR bestanden:", "Desired size of the RAR files:", "Gewünschte RAR-Dateigröße:"],
  ["CbFilesizeType", "combobox", "Eenheid van de gewenste grootte", "Unit of the desired size", "Einheit der gewünschten Größe"],
  ["CbyEncLines", "combobox", "Aantal yEnc lines:", "Number of yEnc lines:", "Anzahl yEnc-Zeilen:"],
  ["BnCalcRarPar", "button", "Bereken meest efficiënte instellingen", "Calculate most efficient settings", "Effizienteste Einstellungen berechnen"],
  ["EMeestEfficientRAR", "textbox", "RAR bestandsgrootte (bytes):", "RAR file size (bytes):", "RAR-Dateigröße (Bytes):"],
  ["EMeestEfficientPAR", "textbox", "PAR2 block size:", "PAR2 block size:", "PAR2-Blockgröße:"],
  ["Button3", "button", "Info", "Info", "Info"],
  ["Button4", "button", "Help", "Help", "Hilfe"],
  ["Button2", "button", "Sluiten", "Close", "Schließen"],
  ["UdLines", "spinbutton", "Aantal yEnc lines:", "Number of yEnc lines:", "Anzahl yEnc-Zeilen:"],
  ["UpButton", "button", "Meer", "More", "Mehr"],
  ["DownButton", "button", "Minder", "Less", "Weniger"],
  ["BnCopyRarFilesize", "button", "Kopieer de RAR bestandsgrootte", "Copy the RAR file size", "RAR-Dateigröße kopieren"],
  ["BnCopyParBlocksize", "button", "Kopieer de PAR2 block size", "Copy the PAR2 block size", "PAR2-Blockgröße kopieren"],
  ["Button5", "button", "Post...", "Post...", "Post..."],
  ["FmInfo", "dialog", "Info", "Info", "Info"],
  ["OKButton", "button", "OK", "OK", "OK"],
  // The post dialog's (tests/ui/AccessibilityTest.cpp), from here on with the dialog open.
  ["FmPost", "dialog", "Post plannen", "Plan a post", "Post planen"],
  ["CbPostSize", "textbox", "Grootte van de post:", "Size of the post:", "Größe des Posts:"],
  ["CbPostSizeType", "combobox", "Eenheid van de grootte van de post", "Unit of the size of the post", "Einheit der Größe des Posts"],
  ["BnChooseFiles", "button", "Bestanden...", "Files...", "Dateien..."],
  ["BnChooseFolder", "button", "Map...", "Folder...", "Ordner..."],
  ["EPostName", "textbox", "Naam:", "Name:", "Name:"],
  ["ERedundancy", "textbox", "Herstel (%):", "Recovery (%):", "Redundanz (%):"],
  ["UdRedundancy", "spinbutton", "Herstel (%):", "Recovery (%):", "Redundanz (%):"],
  ["CbRecoveryTool", "combobox", "Hersteltool:", "Recovery tool:", "Werkzeug:"],
  ["ERarCommand", "textbox", "rar:", "rar:", "rar:"],
  ["BnCopyRarCommand", "button", "Kopieer de rar opdracht", "Copy the rar command", "rar-Befehl kopieren"],
  ["EPar2Command", "textbox", "par2:", "par2:", "par2:"],
  ["BnCopyPar2Command", "button", "Kopieer de par2 opdracht", "Copy the par2 command", "par2-Befehl kopieren"],
  ["ENyuuCommand", "textbox", "nyuu:", "nyuu:", "nyuu:"],
  ["BnCopyNyuuCommand", "button", "Kopieer de nyuu opdracht", "Copy the nyuu command", "nyuu-Befehl kopieren"],
  ["BnCopyPlan", "button", "Kopieer het plan", "Copy plan", "Plan kopieren"],
  ["BnClose", "button", "Sluiten", "Close", "Schließen"],
];

// The role and name that Chromium's accessibility tree gives the element with this id.
async function accessible(cdp, id) {
  const { root } = await cdp.send("DOM.getDocument", { depth: 0 });
  const { nodeId } = await cdp.send("DOM.querySelector", { nodeId: root.nodeId, selector: `#${id}` });
  const { nodes } = await cdp.send("Accessibility.getPartialAXTree", { nodeId, fetchRelatives: false });
  return [id, nodes[0].role?.value, nodes[0].name?.value];
}

test("Chromium's accessibility tree names every control as the desktop programs do", async () => {
  for (const [languages, column] of [["nl", 2], ["en", 3], ["de-AT", 4]]) {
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
      if (row[0] === "FmPost") {
        await page.keyboard.press("Escape");
        await alt("p");
      }
      shown.push(await accessible(cdp, row[0]));
    }
    assert.deepEqual(shown, Names.map((row) => [row[0], row[1], row[column]]), languages);
    await closePage();
  }
});

// What of a text the page cannot show: beyond the window's edges, or cut off by its box.
function clippedTexts() {
  const clipped = [];
  for (const element of document.querySelectorAll("[data-text], legend, label, button, p")) {
    if (element.getClientRects().length === 0 || element.closest("[hidden], dialog:not([open])")) continue;
    const box = element.getBoundingClientRect();
    const name = element.dataset.text || element.id || element.tagName;
    if (box.left < 0 || box.right > document.documentElement.clientWidth) clipped.push(`${name} beyond the window`);
    if (element.clientWidth > 0 && element.scrollWidth > element.clientWidth + 1) clipped.push(`${name} cut off`);
  }
  return clipped;
}

// Every text whole in each language, on a wide screen and on a phone's.
test("every text is whole in each language, wide and on a phone", async () => {
  for (const width of [1280, 360])
    for (const languages of ["nl", "en", "de-AT"]) {
      await openPage({ languages });
      await page.setViewport({ width, height: 800 });
      assert.deepEqual(await page.evaluate(clippedTexts), [], `${languages} at ${width}`);
      await page.keyboard.down("Control");
      await page.keyboard.press("F1");
      await page.keyboard.up("Control");
      await page.waitForSelector("#FmInfo[open]");
      assert.deepEqual(await page.evaluate(clippedTexts), [], `${languages} at ${width}, Info`);
      // The post dialog, with the advice and its button beneath the block count (15 GB in RAR
      // files of 15 MB): beside the form on a wide screen, beneath it on a phone, come into view;
      // neither covers the other.
      await page.keyboard.press("Escape");
      await alt("p");
      await page.waitForSelector("#FmPost[open]");
      await typeInto("CbPostSize", "15GB");
      assert.notEqual(await page.$eval("#LPostPar2Advice", (line) => line.textContent), "");
      assert.ok(await visible("BnUseAdvice"));
      assert.deepEqual(await page.evaluate(clippedTexts), [], `${languages} at ${width}, Post`);
      const [main, post, title] = await page.evaluate(() => ["FmMain", "FmPost", "PostTitle"].map((id) => {
        const rect = document.getElementById(id).getBoundingClientRect();
        return { left: rect.left, right: rect.right, top: rect.top, bottom: rect.bottom };
      }));
      if (width === 1280) assert.ok(post.left >= main.right && post.top === main.top, `${languages}: the dialog is not beside the form`);
      else assert.ok(post.top >= main.bottom && post.left === main.left, `${languages}: the dialog is not beneath the form`);
      assert.ok(title.top >= 0 && title.bottom <= 800, `${languages} at ${width}: the dialog's title is out of view`);
      if (width === 360) assert.ok(await page.$eval("#BnUseAdvice", (button) => button.getBoundingClientRect().height >= 44), "the advice's button is no 44 px target");
      // A long name: each command box shows its whole command, wrapped, within the dialog; a
      // red box's reason is whole too.
      await typeInto("EPostName", "My Holiday 2026 in the mountains of the south");
      await typeInto("ERedundancy", "150");
      assert.deepEqual(await page.evaluate(clippedTexts), [], `${languages} at ${width}, Post with a long name`);
      const commands = await page.$$eval("#ERarCommand, #EPar2Command", (boxes) => boxes.map((box) => {
        const dialog = document.getElementById("FmPost").getBoundingClientRect();
        const rect = box.getBoundingClientRect();
        return [box.id, box.scrollWidth <= box.clientWidth, box.scrollHeight <= box.clientHeight + 1, rect.right <= dialog.right];
      }));
      assert.deepEqual(commands, [["ERarCommand", true, true, true], ["EPar2Command", true, true, true]], `${languages} at ${width}`);
      await closePage();
    }
});

// ---------------------------------------------------------------------------------------------
// The post dialog (FmPost), over the main window's RAR file and PAR2 block. Its figures are
// korvanta-calc's for the same inputs (--post SIZE --redundancy R --name NAME --commands ...), as
// the core's table of the post presenter has them; the end-to-end steps compare the page with
// korvanta-calc itself.

// A field as the user reads it: a box's value, a result's text.
const shownIn = (id) => page.$eval(`#${id}`, (element) => (element instanceof HTMLInputElement || element instanceof HTMLTextAreaElement ? element.value : element.textContent));
const postOpen = () => page.$eval("#FmPost", (dialog) => dialog.open);
const PostResults = ["LPostRarFiles", "LPostPar2Blocks", "LPostRecovery", "LPostUpload", "ERarCommand", "EPar2Command"];
const postResults = async () => Promise.all(PostResults.map(shownIn));
const postInputs = async () => [await shownIn("CbPostSize"), await page.$eval("#CbPostSizeType", (unit) => unit.value), await shownIn("EPostName"), await shownIn("ERedundancy")];
const advice = () => page.$eval("#LPostPar2Advice", (line) => (line.hidden ? "" : line.textContent));

async function openPost() {
  await alt("p");
  await page.waitForSelector("#FmPost[open]");
}

async function pickPostUnit(letter) {
  await page.focus("#CbPostSizeType");
  await page.keyboard.press(letter);
}

test("Alt+P opens the post dialog over the main window's figures; the plan follows what is typed", async (t) => {
  const Windows = "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/140.0.0.0 Safari/537.36";
  const cases = [
    ["a decimal comma and a name to quote", { size: "4,7", unit: "g", name: "my post", redundancy: "5" }, null,
      ["321 files, the last one 8,506,573 bytes (8.1\u00a0MB)", "13,143", "10 files, 657 blocks, 270,623,188 bytes (258.1\u00a0MB)",
        "13,853 articles, 5,501,792,422 bytes (5.1\u00a0GB) on the wire; payload 5,317,209,761 bytes (5.0\u00a0GB)",
        "rar a -v15744000b -- 'my post.rar'", "par2 create -s384000 -r5 -- 'my post'.par2 'my post'.part*.rar"]],
    // par2's blocks as its command gives them: 2 articles each.
    ["beyond par2's limit at one article a block, in RAR files of 100 MB", { main: "100", size: "20", unit: "g", name: "post", redundancy: "10" }, null,
      ["205 files, the last one 89,108,480 bytes (85.0\u00a0MB)", "28,065", "12 files, 2,807 blocks, 2,202,856,300 bytes (2.1\u00a0GB)",
        "61,667 articles, 24,499,758,819 bytes (22.8\u00a0GB) on the wire; payload 23,677,692,780 bytes (22.1\u00a0GB)",
        "rar a -v104832000b -- post.rar", "par2 create -s768000 -r10 -- post.par2 post.part*.rar"]],
    // A browser on Windows: the commands as cmd takes them.
    ["no recovery, in Bytes, for cmd", { size: "1000", unit: "b", name: "my post", redundancy: "0" }, Windows,
      ["1 file of 1,000 bytes", "1", "0 files, 0 blocks, 436 bytes", "2 articles, 3,815 bytes on the wire; payload 1,436 bytes",
        'rar a -v15744000b -- "my post.rar"', 'par2 create -s384000 -c0 -- "my post.par2" "my post.part*.rar"']],
  ];
  for (const [name, typed, userAgent, expected] of cases) {
    await t.test(name, async () => {
      await openPage({ languages: "en", prelude: userAgent ? new Function(`Object.defineProperty(navigator, "userAgent", { get: () => ${JSON.stringify(userAgent)} })`) : undefined });
      if (typed.main) await typeInto("CbGewensteRar", typed.main);
      await openPost();
      assert.equal(await focused(), "CbPostSize");
      assert.equal(await shownIn("LPostVolume"), typed.main ? "RAR files of 104,832,000 bytes (100.0\u00a0MB), PAR2 blocks of 384,000 bytes" : "RAR files of 15,744,000 bytes (15.0\u00a0MB), PAR2 blocks of 384,000 bytes");
      // The stored defaults' plan first: 4 GB, "post", 10 %.
      assert.deepEqual(await postInputs(), ["4", "GB", "post", "10"]);
      await typeInto("CbPostSize", typed.size);
      await pickPostUnit(typed.unit);
      await typeInto("EPostName", typed.name);
      await typeInto("ERedundancy", typed.redundancy);
      assert.deepEqual(await postResults(), expected);
      // Blocks of whole articles: not red, and the words beneath the count say so.
      const articles = expected[1] === "28,065";
      assert.deepEqual(await page.$eval("#LPostPar2Blocks", (count) => [getComputedStyle(count).color === "rgb(255, 0, 0)", count.title !== ""]), [false, articles]);
      if (articles) {
        const line = await advice();
        assert.ok(line.startsWith("The par2 command takes PAR2 blocks of 2 whole articles") && line.includes("at no line count"), line);
        assert.equal(await visible("BnUseAdvice"), false);
        assert.equal(await page.$eval("#LPostPar2Blocks", (count) => count.title), line);
        assert.equal(await page.$eval("#LPostPar2Advice", (words) => getComputedStyle(words).color === "rgb(255, 0, 0)"), false);
      } else {
        assert.equal(await advice(), "");
      }
      assert.equal(await clipboardAfter(() => page.click("#BnCopyPar2Command")), expected[5]);
      assert.equal(await clipboardAfter(() => page.click("#BnCopyRarCommand")), expected[4]);
      assert.equal(await focused(), "ERedundancy", "a copy button took the focus");
      await closePage();
    });
  }
});

test("the post dialog by keyboard: its Tab order, a red box's reason, the up-down, Esc and Sluiten", async () => {
  await openPage();
  await openPost();
  const order = ["CbPostSize"];
  for (let i = 0; i < 15; ++i) {
    await page.keyboard.press("Tab");
    order.push(await focused());
  }
  assert.deepEqual(order, ["CbPostSize", "CbPostSizeType", "BnChooseFiles", "BnChooseFolder", "EPostName", "ERedundancy",
    "CbRecoveryTool", "ERarCommand", "BnCopyRarCommand", "EPar2Command", "BnCopyPar2Command", "ENyuuCommand",
    "BnCopyNyuuCommand", "BnCopyPlan", "BnClose", "CbPostSize"]);
  // A size that is no number: red and "---" while typing, with its reason beside it, and the
  // focus moves on without a beep.
  await typeInto("CbPostSize", "4x");
  assert.ok(await isRed("CbPostSize"));
  assert.deepEqual(await postResults(), ["---", "---", "---", "---", "rar a -v15744000b -- post.rar", "---"]);
  await page.keyboard.press("Tab");
  assert.equal(await focused(), "CbPostSizeType");
  assert.equal(await beeps(), 0);
  await page.focus("#CbPostSize");
  await page.keyboard.press("End");
  await page.keyboard.press("Backspace");
  assert.ok(!(await isRed("CbPostSize")));
  // The redundancy's up-down steps by one within 0 to 100, and mends a red box.
  assert.equal(await clipboardAfter(async () => {
    await typeInto("ERedundancy", "99");
    await page.click("#PostUpButton");
    await page.click("#PostUpButton");
    await page.click("#BnCopyPar2Command");
  }), "par2 create -s384000 -r100 -- post.par2 post.part*.rar");
  assert.equal(await shownIn("ERedundancy"), "100");
  // A text beyond the range: it steps from its last position, as the desktop's up-down does.
  await typeInto("ERedundancy", "101");
  assert.ok(await isRed("ERedundancy"));
  await page.click("#PostDownButton");
  assert.deepEqual([await shownIn("ERedundancy"), await isRed("ERedundancy")], ["99", false]);
  // Esc closes it; what it held comes back at the next opening, and the focus is where it was.
  await page.keyboard.press("Escape");
  assert.ok(!(await postOpen()));
  assert.equal(await focused(), "CbGewensteRar");
  await openPost();
  assert.deepEqual(await postInputs(), ["4", "GB", "post", "99"]);
  // Enter in a box presses Sluiten, the default button, as on the desktop.
  await typeInto("EPostName", "x");
  await page.keyboard.press("Enter");
  assert.ok(!(await postOpen()));
  await openPost();
  assert.deepEqual(await postInputs(), ["4", "GB", "x", "99"]);
  await page.click("#BnClose");
  assert.ok(!(await postOpen()));
  // Alt+P is refused, as Bereken is, for a size that is no whole number.
  await typeInto("CbGewensteRar", "15,5");
  await alt("p");
  assert.equal(await errorShown(), "'15,5' is not a valid integer value.");
  assert.ok(!(await postOpen()));
});

// Every red box says why beside it, in the user's language, and a screen reader reads the reason
// as the box's description; "4.7 GB" typed moves the unit list; Copy plan copies what is shown.
test("a red box's reason beside it and as its description; a unit typed moves the list; Copy plan", async (t) => {
  const description = async (cdp, id) => {
    const { root } = await cdp.send("DOM.getDocument", { depth: 0 });
    const { nodeId } = await cdp.send("DOM.querySelector", { nodeId: root.nodeId, selector: `#${id}` });
    const { nodes } = await cdp.send("Accessibility.getPartialAXTree", { nodeId, fetchRelatives: false });
    return nodes[0].description?.value ?? "";
  };
  const reasons = [
    ["nl", "CbPostSize", "4,700", "'4,700 GB' is dubbelzinnig: schrijf '4.700 GB' voor decimalen of '4700 GB' voor duizendtallen", "PostSizeReason"],
    ["en", "CbPostSize", "-3", "'-3 GB' is negative", "PostSizeReason"],
    ["de-AT", "ERedundancy", "150", "'150' liegt nicht zwischen 0 und 100", "PostRedundancyReason"],
    ["en", "EPostName", "a*", "'a*' holds a * or ?, which par2 reads as wildcards", "PostNameReason"],
  ];
  for (const [languages, box, text, reason, shown] of reasons) {
    await t.test(`${languages}: ${text}`, async () => {
      await openPage({ languages });
      const cdp = await page.createCDPSession();
      await cdp.send("Accessibility.enable");
      await openPost();
      assert.equal(await description(cdp, box), "");
      await typeInto(box, text);
      assert.ok(await isRed(box));
      assert.deepEqual(await page.$eval(`#${shown}`, (line) => [line.hidden, line.textContent, line.getBoundingClientRect().height > 0]), [false, reason, true]);
      assert.equal(await description(cdp, box), reason);
      await closePage();
    });
  }
  await t.test("the unit list and a pick button work while the size box is red; a typed unit wins", async () => {
    await openPage({ languages: "en" });
    await openPost();
    await typeInto("CbPostSize", "4.7");
    await page.select("#CbPostSizeType", "Bytes");
    assert.ok(await isRed("CbPostSize"));
    assert.match(await shownIn("PostSizeReason"), /choose KB, MB, GB or TB in the list, or type the unit with it, as in '4\.7 GB'/);
    await page.select("#CbPostSizeType", "GB");
    assert.ok(!(await isRed("CbPostSize")));
    assert.equal(await page.$eval("#PostSizeReason", (line) => line.hidden), true);
    await typeInto("CbPostSize", "4,700");
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click("#BnChooseFiles")]);
    await chooser.cancel();
    // The chooser's cancel is not the dialog's: it goes on planning.
    assert.ok(await postOpen());
    for (const typed of ["4.7MB", "4.7 MB"]) {
      await typeInto("CbPostSize", typed);
      assert.equal(await page.$eval("#CbPostSizeType", (units) => units.value), "MB");
      assert.equal(await shownIn("LPostRarFiles"), "1 file of 4,928,307 bytes (4.7\u00A0MB)");
    }
    // Copy plan, by its access key: the inputs, every figure and every command as shown.
    const plan = await clipboardAfter(() => alt("c"));
    assert.equal(plan, [
      "Size of the post: 4.7 MB", "Name: post", "Recovery (%): 10",
      await shownIn("LPostVolume"),
      `RAR files: ${await shownIn("LPostRarFiles")}`, `PAR2 blocks in the set: ${await shownIn("LPostPar2Blocks")}`,
      `Recovery files: ${await shownIn("LPostRecovery")}`, `To upload: ${await shownIn("LPostUpload")}`,
      `rar: ${await shownIn("ERarCommand")}`, "Recovery tool: par2", `par2: ${await shownIn("EPar2Command")}`,
      `nyuu: ${await shownIn("ENyuuCommand")}`, ""].join("\n"));
    await closePage();
  });
});

// The post dialog is not modal: it stands beside the form, which goes on taking input, and plans
// over each of the form's calculations. Its advice's button puts in the form the line count from
// which one article per PAR2 block fits, or where no line count does the smallest desired size
// that fits at the form's lines, and calculates: 15 GB at 15 MB and 3000 lines fits from 3840
// lines (RAR files of 15728640 bytes, 32 blocks of 491520); 1 TB in 15 MB files is more files
// than par2's limit, and fits from 33 MB (34560000 bytes, 90 blocks of 384000), one block a file.
const visible = (id) => page.$eval(`#${id}`, (element) => !element.hidden && element.getClientRects().length > 0);

test("the post dialog beside the form follows its Bereken; the advice's button sets the form and calculates", async (t) => {
  await t.test("the form calculates and copies while the dialog is open, and the dialog follows", async () => {
    await openPage({ viewport: { width: 1280, height: 800 } });
    await openPost();
    await typeInto("EPostName", "beside");
    const before = [await shownIn("LPostVolume"), await shownIn("LPostRarFiles")];
    await typeInto("CbGewensteRar", "20");
    await alt("b");
    assert.deepEqual(await results(), ["21120000", "384000", "55"]);
    assert.equal(await clipboardAfter(() => page.click("#BnCopyRarFilesize")), "21120000");
    assert.ok(await postOpen());
    const after = [await shownIn("LPostVolume"), await shownIn("LPostRarFiles")];
    assert.equal(after[0], "RAR bestanden van 21.120.000 bytes (20,1\u00a0MB), PAR2 blocks van 384.000 bytes");
    assert.notDeepEqual(after, before);
    assert.equal(await shownIn("EPar2Command"), "par2 create -s384000 -r10 -- beside.par2 beside.part*.rar");
    // The form's error box over both; once it is gone, both are as they were.
    await typeInto("CbGewensteRar", "15,5");
    await alt("b");
    assert.equal(await errorShown(), "'15,5' is not a valid integer value.");
    await page.keyboard.press("Enter");
    assert.deepEqual([await errorShown(), await postOpen(), await focused()], [null, true, "CbGewensteRar"]);
    assert.equal(await shownIn("LPostVolume"), after[0]);
    await typeInto("CbGewensteRar", "20");
    // Post... again brings the open dialog forward, its focus where it was, its inputs kept.
    await page.click("#Button5");
    assert.equal(await focused(), "EPostName");
    assert.equal(await shownIn("EPostName"), "beside");
    // Its keys are its own; the form's are the form's again once the focus is back there.
    await page.click("#PostTitle");
    await alt("b");
    assert.equal(await focused(), "FmPost");
    await page.focus("#CbGewensteRar");
    await typeInto("CbGewensteRar", "15");
    await alt("b");
    assert.deepEqual(await results(), ["15744000", "384000", "41"]);
    assert.equal(await shownIn("LPostVolume"), "RAR bestanden van 15.744.000 bytes (15,0\u00a0MB), PAR2 blocks van 384.000 bytes");
    // The recovery command's label and its copy button follow the tool picked.
    await page.select("#CbRecoveryTool", "ParPar");
    assert.deepEqual(await page.$eval("#BnCopyPar2Command", (button) => [document.getElementById("PostLabel9").textContent, button.title, button.getAttribute("aria-label")]),
      ["parpar:", "Kopieer de parpar opdracht", "Kopieer de parpar opdracht"]);
    // The form's Sluiten closes the dialog first, whose values are saved with the form's.
    await page.click("#Button2");
    assert.ok(!(await postOpen()));
    assert.ok(await page.$eval("#Form", (form) => form.hidden));
    assert.deepEqual(JSON.parse(await storedItem()), { RarFilesize: 15, yEncLines: 3000, RarFilesizeType: 2, ...PostDefaults, PostName: "beside", RecoveryTool: 1 });
    await closePage();
  });
  const cases = [
    // languages, the post, the button's caption, the box it sets and to what, the form's results,
    // the dialog's par2 command after
    ["nl", "15GB", "3.840 lines gebruiken", "CbyEncLines", "3840", ["15728640", "491520", "32"], "par2 create -s491520 -r10 -- post.par2 post.part*.rar"],
    ["en", "15GB", "Use 3,840 lines", "CbyEncLines", "3840", ["15728640", "491520", "32"], "par2 create -s491520 -r10 -- post.par2 post.part*.rar"],
    ["de-AT", "15GB", "3.840 Zeilen verwenden", "CbyEncLines", "3840", ["15728640", "491520", "32"], "par2 create -s491520 -r10 -- post.par2 post.part*.rar"],
    ["en", "1TB", "Use 33 MB", "CbGewensteRar", "33", ["34560000", "384000", "90"], "par2 create -s34560000 -r10 -- post.par2 post.part*.rar"],
  ];
  for (const [languages, post, caption, box, set, expected, command] of cases) {
    await t.test(`${languages}: ${post}`, async () => {
      await openPage({ languages, viewport: { width: 1280, height: 800 } });
      await openPost();
      assert.equal(await visible("BnUseAdvice"), false);
      await typeInto("CbPostSize", post);
      assert.deepEqual([await visible("BnUseAdvice"), await shownIn("BnUseAdvice")], [true, caption]);
      // In the Tab order after the recovery tool, before the rar command.
      await page.focus("#CbRecoveryTool");
      await page.keyboard.press("Tab");
      assert.equal(await focused(), "BnUseAdvice");
      await page.keyboard.press("Tab");
      assert.equal(await focused(), "ERarCommand");
      await page.click("#BnUseAdvice");
      assert.equal(await value(box), set);
      assert.deepEqual(await results(), expected);
      assert.ok(await postOpen());
      assert.equal(await shownIn("EPar2Command"), command);
      // Followed, the advice has nothing more to offer; the focus goes on to the next control.
      assert.equal(await visible("BnUseAdvice"), false);
      assert.equal(await focused(), "ERarCommand");
      await closePage();
    });
  }
});

// A drop on the form while the dialog is open goes to the dialog, which comes forward with it.
test("a drop on the form brings the open post dialog forward with what was dropped", async () => {
  const folder = fs.mkdtempSync(path.join(require("node:os").tmpdir(), "korvanta-beside-"));
  const file = path.join(folder, "notes");
  fs.writeFileSync(file, "x".repeat(1234));
  try {
    await openPage({ languages: "en", viewport: { width: 1280, height: 800 } });
    await openPost();
    await page.focus("#CbGewensteRar");
    await dropOn("FmMain", [file]);
    await page.waitForFunction(() => document.getElementById("CbPostSize").value === "1234");
    assert.deepEqual(await postInputs(), ["1234", "Bytes", "notes", "10"]);
    assert.equal(await focused(), "CbPostSize");
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

// Sparse files: the browser reads no byte of them, and only their sizes are summed.
function sparseFolder() {
  const root = fs.mkdtempSync(path.join(require("node:os").tmpdir(), "korvanta-post-"));
  const folder = path.join(root, "holiday");
  fs.mkdirSync(path.join(folder, "day 2"), { recursive: true });
  const files = [[path.join(folder, "day 1.mkv"), 3000000000], [path.join(folder, "day 2", "day 2.mkv"), 1000], [path.join(root, "notes.txt"), 7]];
  for (const [file, size] of files) {
    fs.writeFileSync(file, "");
    fs.truncateSync(file, size);
  }
  return { root, folder, files: files.map(([file]) => file) };
}

// The file chooser that a step opens (a key, a click). Puppeteer has the browser intercept
// choosers as the wait for one begins, by a message that a busy page may take after the key or
// click sent right behind it, since a renderer runs input first: the chooser then opens before
// the interception, unseen, and the wait runs out. A round trip through the page first makes
// sure that the interception is on.
async function chooserOpenedBy(step) {
  const chooser = page.waitForFileChooser();
  await page.evaluate(() => undefined);
  await step();
  return chooser;
}

test("a pick of files or of a folder puts the exact sum of their sizes in bytes and their name in", async () => {
  const picked = sparseFolder();
  try {
    await openPage({ languages: "en" });
    await openPost();
    // The folder by its access key: every file below it, the folder's name for the set.
    const folderChooser = await chooserOpenedBy(() => alt("o"));
    await folderChooser.accept([picked.folder]);
    await page.waitForFunction(() => document.getElementById("CbPostSize").value !== "4");
    assert.deepEqual(await postInputs(), ["3000001000", "Bytes", "holiday", "10"]);
    assert.equal(await shownIn("EPar2Command"), "par2 create -s384000 -r10 -- holiday.par2 holiday.part*.rar");
    assert.equal(await shownIn("LPostRarFiles"), "191 files, the last one 8,641,000 bytes (8.2\u00a0MB)");
    // Files, several: their sum, and the first one's name.
    await pickPostUnit("g");
    const filesChooser = await chooserOpenedBy(() => page.click("#BnChooseFiles"));
    assert.ok(filesChooser.isMultiple());
    await filesChooser.accept([picked.files[2], picked.files[1]]);
    await page.waitForFunction(() => document.getElementById("CbPostSize").value === "1007");
    assert.deepEqual(await postInputs(), ["1007", "Bytes", "notes", "10"]);
    // A pick cancelled changes nothing.
    const cancelled = await chooserOpenedBy(() => page.click("#BnChooseFolder"));
    await cancelled.cancel();
    assert.deepEqual(await postInputs(), ["1007", "Bytes", "notes", "10"]);
    // A folder of no file is said so, and changes nothing either; the dialog still takes picks
    // after the cancelled one, whose cancel event was the chooser's, not the dialog's.
    const empty = fs.mkdtempSync(path.join(picked.root, "empty-"));
    const emptyChooser = await chooserOpenedBy(() => page.click("#BnChooseFolder"));
    await emptyChooser.accept([empty]);
    await page.waitForSelector("#ErrorBox[open]");
    assert.equal(await errorShown(), "The folder picked holds no file.");
    await page.keyboard.press("Enter");
    assert.deepEqual(await postInputs(), ["1007", "Bytes", "notes", "10"]);
  } finally {
    fs.rmSync(picked.root, { recursive: true, force: true });
  }
});

// Files and folders dropped at the middle of an element, scrolled into view as a user would, as
// dragged there from the desktop: the browser's own drag events over the real files
// (Input.dispatchDragEvent).
async function dropOn(id, files) {
  const [x, y] = await page.$eval(`#${id}`, (element) => {
    element.scrollIntoView({ block: "nearest" });
    const r = element.getBoundingClientRect();
    return [r.x + r.width / 2, r.y + r.height / 2];
  });
  const cdp = await page.createCDPSession();
  const data = { items: [], files, dragOperationsMask: 1 };
  for (const type of ["dragEnter", "dragOver", "drop"]) await cdp.send("Input.dispatchDragEvent", { type, x, y, data });
  await cdp.detach();
}

test("files and folders dropped on the form open the post dialog with them, and on the dialog are picked", async () => {
  const picked = sparseFolder();
  // More files than the browser's folder reader hands over in one batch (100).
  const many = path.join(picked.folder, "day 2", "many");
  fs.mkdirSync(many);
  for (let i = 0; i < 250; ++i) fs.writeFileSync(path.join(many, `part ${i}`), "x");
  try {
    await openPage({ languages: "en" });
    // On the form: the folder's every file, the folder's name.
    await dropOn("FmMain", [picked.folder]);
    await page.waitForSelector("#FmPost[open]");
    await page.waitForFunction(() => document.getElementById("CbPostSize").value !== "4");
    assert.deepEqual(await postInputs(), ["3000001250", "Bytes", "holiday", "10"]);
    assert.equal(await shownIn("EPar2Command"), "par2 create -s384000 -r10 -- holiday.par2 holiday.part*.rar");
    assert.equal(await shownIn("LPostPick"), "folder holiday: 252 files");
    // On the dialog: files, their sum and the first one's name, as a pick of them.
    await dropOn("FmPost", [picked.files[2], picked.files[1]]);
    await page.waitForFunction(() => document.getElementById("CbPostSize").value === "1007");
    assert.deepEqual(await postInputs(), ["1007", "Bytes", "notes", "10"]);
    assert.equal(await shownIn("LPostPick"), "2 files");
    // On the form while its own line count is refused: the open dialog takes nothing.
    await typeInto("CbyEncLines", "0");
    await dropOn("FmMain", [picked.folder]);
    await new Promise((resolve) => setTimeout(resolve, 300));
    assert.deepEqual(await postInputs(), ["1007", "Bytes", "notes", "10"]);
    assert.equal(await shownIn("LPostPick"), "2 files");
    await typeInto("CbyEncLines", "3000");
    await page.focus("#CbPostSize");
    // A link inside a folder adds nothing, a broken one too, as on the desktop.
    fs.symlinkSync(path.join(picked.root, "gone"), path.join(many, "broken"));
    fs.symlinkSync(picked.files[0], path.join(many, "link"));
    await dropOn("FmPost", [picked.folder]);
    await page.waitForFunction(() => document.getElementById("CbPostSize").value !== "1007");
    assert.deepEqual(await postInputs(), ["3000001250", "Bytes", "holiday", "10"]);
    // Closed, and with Info open over the form, a drop opens nothing; the page stays itself.
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => !document.getElementById("FmPost").open);
    await page.keyboard.down("Control");
    await page.keyboard.press("F1");
    await page.keyboard.up("Control");
    await page.waitForSelector("#FmInfo[open]");
    await dropOn("FmInfo", [picked.folder]);
    await new Promise((resolve) => setTimeout(resolve, 300));
    assert.equal(await postOpen(), false);
    assert.equal(page.url(), `${origin}/index.html`);
  } finally {
    fs.rmSync(picked.root, { recursive: true, force: true });
  }
});

// A folder of many empty files (tests/web/many-files.js).
const { manyFiles } = require("./many-files");

// The browser's first read of each file's size is slow, and a drop's folders hand their entries
// over one request at a time: the walk goes in slices, and the page runs its next tasks while the
// walk goes on (a frozen page would answer only once it ended); how long it took to answer is
// printed, a figure of the machine's load as much as of the page. The count shows from half a
// second on; Esc stops the walk with every input as it was and the dialog open, Stop does the
// same, and a second Esc closes the dialog; so does Sluiten during a walk, which stops it.
test("a walk of many files, picked or dropped, never freezes the page; Esc and Stop end it and keep the inputs", async () => {
  const root = manyFiles(100000);
  // How long the page takes to run its next task.
  const answerTime = async () => {
    const asked = Date.now();
    await page.evaluate(() => new Promise((answered) => setTimeout(answered, 0)));
    return Date.now() - asked;
  };
  const walkUntilCounting = async (start) => {
    await start();
    let before = 0;
    while (!(await shownIn("LPostPick")).startsWith("Counting: ")) before = Math.max(before, await answerTime());
    return before;
  };
  const pick = async () => {
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click("#BnChooseFolder")]);
    await chooser.accept([root]);
  };
  const drop = () => dropOn("FmPost", [root]);
  try {
    await openPage({ languages: "en" });
    await openPost();
    await typeInto("EPostName", "kept");
    for (const [start, how] of [[pick, "Escape"], [pick, "Stop"], [drop, "Escape"], [drop, "Stop"]]) {
      const before = await walkUntilCounting(start);
      // Until the count shows after a pick, the browser is handing the page its list of the files,
      // in one task of its own. From then on the page's own slices let it answer: ten tasks run,
      // and the walk still counts after them.
      console.log(`${start.name}: the page answered within ${before} ms until the count showed`);
      let longest = 0;
      for (let i = 0; i < 10; ++i) longest = Math.max(longest, await answerTime());
      console.log(`${start.name}: the page answered within ${longest} ms while counting`);
      assert.match(await shownIn("LPostPick"), /^Counting: /, "the walk ended before the page answered");
      assert.ok(!(await page.$eval("#BnStop", (stop) => stop.hidden)));
      if (how === "Escape") await page.keyboard.press("Escape");
      else await page.click("#BnStop");
      assert.match(await shownIn("LPostPick"), /^Counting stopped after [0-9][0-9,]* files; nothing was changed\.$/);
      assert.ok(await postOpen());
      assert.ok(await page.$eval("#BnStop", (stop) => stop.hidden));
      await new Promise((later) => setTimeout(later, 300));
      assert.deepEqual(await postInputs(), ["4", "GB", "kept", "10"]);
    }
    await page.keyboard.press("Escape");
    assert.ok(!(await postOpen()));
    // Sluiten during a drop's walk: the walk ends with the dialog, and changes nothing after it.
    await openPost();
    await walkUntilCounting(drop);
    await page.click("#BnClose");
    assert.ok(!(await postOpen()));
    await new Promise((later) => setTimeout(later, 300));
    await openPost();
    assert.deepEqual(await postInputs(), ["4", "GB", "kept", "10"]);
    assert.equal(await shownIn("LPostPick"), "");
    // A folder that goes away while its drop is walked: the error box names what could not be
    // read, and the inputs stay as they were.
    await walkUntilCounting(drop);
    fs.renameSync(root, `${root}-moved`);
    try {
      await page.waitForSelector("#ErrorBox[open]");
      assert.match(await errorShown(), new RegExp(`^The browser could not read '${path.basename(root)}/[0-9/]+' \\(NotFoundError\\); nothing was changed\\.$`));
      await page.keyboard.press("Enter");
      assert.deepEqual(await postInputs(), ["4", "GB", "kept", "10"]);
      assert.ok(await page.$eval("#BnStop", (stop) => stop.hidden));
    } finally {
      fs.renameSync(`${root}-moved`, root);
    }
  } finally {
    fs.rmSync(root, { recursive: true, force: true });
  }
});

test("the post values are stored beside the inputs, each on its own, and an older store loads as before", async (t) => {
  await t.test("typed, then back after a reload", async () => {
    await openPage();
    await openPost();
    await typeInto("CbPostSize", "20");
    await typeInto("EPostName", "vakantie");
    await typeInto("ERedundancy", "5");
    // The recovery tool chosen gives its line, which is stored with the rest.
    await page.select("#CbRecoveryTool", "ParPar");
    assert.equal(await shownIn("EPar2Command"), "parpar -s768000b --slice-size-multiple=384000b -r5% -o vakantie.par2 -- vakantie.part*.rar");
    assert.equal(await shownIn("ENyuuCommand"), "nyuu -a 384000 --article-line-size 128 -o vakantie.nzb vakantie.part*.rar vakantie.par2 vakantie.vol*.par2");
    await page.keyboard.press("Escape");
    await page.reload();
    await page.waitForSelector("body.ready");
    assert.deepEqual(JSON.parse(await storedItem()), { RarFilesize: 15, yEncLines: 3000, RarFilesizeType: 2, PostSize: "20", PostSizeType: 3, PostName: "vakantie", Redundancy: 5, RecoveryTool: 1 });
    await openPost();
    assert.deepEqual(await postInputs(), ["20", "GB", "vakantie", "5"]);
    assert.equal(await page.$eval("#CbRecoveryTool", (list) => list.value), "ParPar");
    // The page going with the dialog open saves what it holds.
    await typeInto("ERedundancy", "7");
    await page.reload();
    await page.waitForSelector("body.ready");
    assert.equal(JSON.parse(await storedItem()).Redundancy, 7);
    await closePage();
  });
  const five = { RarFilesize: 40, yEncLines: 5000, RarFilesizeType: 1 };
  const post = { PostSize: "2,5", PostSizeType: 4, PostName: "post 2", Redundancy: 20 };
  const cases = [
    ["an older store, the five only", five, ["4", "GB", "post", "10"]],
    ["all of them", { ...five, ...post }, ["2,5", "TB", "post 2", "20"]],
    ["a size that is a number", { ...five, ...post, PostSize: 7 }, ["4", "TB", "post 2", "20"]],
    ["a unit beyond TB", { ...five, ...post, PostSizeType: 5 }, ["2,5", "GB", "post 2", "20"]],
    ["an empty name", { ...five, ...post, PostName: "" }, ["2,5", "TB", "post", "20"]],
    ["a redundancy beyond 100", { ...five, ...post, Redundancy: 101 }, ["2,5", "TB", "post 2", "10"]],
    ["a redundancy as text", { ...five, ...post, Redundancy: "20" }, ["2,5", "TB", "post 2", "10"]],
    ["the post values without the five", post, ["2,5", "TB", "post 2", "20"]],
  ];
  for (const [name, stored, expected] of cases) {
    await t.test(name, async () => {
      await openPage({ store: JSON.stringify(stored) });
      const inputs = "RarFilesize" in stored ? ["40", "KB", "5000"] : ["15", "MB", "3000"];
      assert.deepEqual([await value("CbGewensteRar"), await unit(), await value("CbyEncLines")], inputs);
      await openPost();
      assert.deepEqual(await postInputs(), expected);
      await closePage();
    });
  }
});

// A stored text with a control character (U+0000 to U+001F, DEL), which the store refuses to
// write back, reads as missing: Sluiten goes through without a box, the default takes its place
// and the values after it are written, a redundancy changed in the dialog too.
test("a stored text with a control character never keeps the page from closing", async () => {
  const inputs = { RarFilesize: 40, yEncLines: 5000, RarFilesizeType: 1 };
  const characters = [...Array(32).keys(), 0x7f].map((code) => String.fromCharCode(code));
  const storeAndReload = async (item) => {
    await page.evaluate((key, text) => localStorage.setItem(key, text), StoreKey, JSON.stringify(item));
    await page.reload();
    await page.waitForSelector("body.ready");
  };
  await openPage();
  await alt("s"); // closed, so that a reload saves nothing over what the test stores
  for (const name of ["PostSize", "PostName"]) {
    for (const character of characters) {
      const row = `${name} with U+${character.charCodeAt(0).toString(16).padStart(4, "0")}`;
      await storeAndReload({ ...inputs, PostSizeType: 1, [name]: `my${character}post` });
      await alt("s");
      assert.equal(await errorShown(), null, row);
      assert.ok(await page.$eval("#Form", (form) => form.hidden), row);
      assert.deepEqual(JSON.parse(await storedItem()), { ...inputs, ...PostDefaults, PostSizeType: 1 }, row);
    }
  }
  await storeAndReload({ ...inputs, PostName: "my\tpost", Redundancy: 10 });
  await openPost();
  assert.deepEqual(await postInputs(), ["4", "GB", "post", "10"]);
  await typeInto("ERedundancy", "25");
  await page.keyboard.press("Escape");
  await alt("s");
  assert.ok(await page.$eval("#Form", (form) => form.hidden));
  assert.deepEqual(JSON.parse(await storedItem()), { ...inputs, ...PostDefaults, Redundancy: 25 });
});
