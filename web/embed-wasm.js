// Makes the page's korvanta-core.js: emscripten's JavaScript for the core, preceded by the
// core's WebAssembly as base64 in the same file, so that the page also works from disk (file://),
// where a page may fetch nothing. The page hands the bytes to the core (Module.wasmBinary), which
// compiles them at once. The browser's own base64 decoder does it where it has one
// (Uint8Array.fromBase64), nearly instantly; atob elsewhere.
//   node embed-wasm.js GLUE.js CORE.wasm OUT.js
"use strict";

const fs = require("node:fs");

const [glue, wasm, out] = process.argv.slice(2);
if (!out) {
  console.error("usage: node embed-wasm.js GLUE.js CORE.wasm OUT.js");
  process.exit(2);
}
const bytes = fs.readFileSync(wasm).toString("base64");
const prefix =
  "// The core's WebAssembly (base64) and emscripten's JavaScript that runs it.\n" +
  "var KorvantaCoreWasm = (function (text) {\n" +
  "  if (typeof Uint8Array.fromBase64 === \"function\") return Uint8Array.fromBase64(text);\n" +
  "  return Uint8Array.from(atob(text), function (c) { return c.charCodeAt(0); });\n" +
  `})("${bytes}");\n`;
fs.writeFileSync(out, prefix + fs.readFileSync(glue, "utf8"));
