// The start-up benchmark's anchor: a stand-in for the page's core in plain JavaScript, under the
// page's own form, style and view (index.html, korvanta.css, korvanta.js), so that the anchor is
// the same form and what the page costs beyond it is what the WebAssembly costs. At start it does
// what the core does: chooses the language, fills the lists, reads the stored inputs (all or the
// defaults); Bereken calculates. The exit check, the copy texts and saving are reduced to what
// keeps the form working; the benchmark measures only the start.
"use strict";

var KorvantaCoreWasm = null;

function KorvantaCore({ view }) {
  const key = "Software\\Huvelstam\\Korvanta";
  const english = () => {
    for (const tag of navigator.languages || []) {
      const language = tag.split(/[-_.@]/)[0].toLowerCase();
      if (language === "en") return true;
      if (language === "nl") return false;
    }
    return false;
  };
  const last = ["0", "0"];
  const calculate = () => {
    const bytes = BigInt(Number(view.boxText(0)) * [1, 1024, 1048576][view.filesizeTypeIndex()]);
    const block = BigInt(view.upDownPosition() * 128);
    let blocks = bytes / block;
    const twice = 2n * (bytes % block);
    if (twice > block || (twice === block && blocks % 2n !== 0n)) blocks += 1n;
    last[0] = String(blocks * block);
    last[1] = String(block);
    view.showResult(0, last[0]);
    view.showResult(1, last[1]);
    view.showResult(2, blocks === 0n ? "---" : String(blocks));
  };
  return {
    _KorvantaFormCreate() {
      view.setBoxList(0, ["5", "10", "15", "20", "25", "30", "35", "40", "45", "50"]);
      view.setBoxText(0, "50");
      view.setBoxList(1, ["3000", "4000", "5000"]);
      view.setBoxList(2, ["Bytes", "KB", "MB"]);
      view.setUpDownRange(1, 10000, 1000);
      view.setUpDownPosition(3000);
      return english() ? 1 : 0;
    },
    _KorvantaFormShow() {
      let settings = ["15", 3000, 2];
      try {
        const stored = JSON.parse(localStorage.getItem(key));
        const values = [stored.RarFilesize, stored.yEncLines, stored.RarFilesizeType];
        if (values.every(Number.isInteger)) settings = [String(values[0]), values[1], values[2] === 0 || values[2] === 1 ? values[2] : 2];
      } catch (error) {
        // Nothing stored, or not as the page stores it: the defaults.
      }
      view.setBoxText(0, settings[0]);
      view.setUpDownPosition(settings[1]);
      view.setFilesizeTypeIndex(settings[2]);
    },
    _KorvantaFormReopen() {
      this._KorvantaFormCreate();
      this._KorvantaFormShow();
    },
    _KorvantaFormClose: () => 1,
    _KorvantaStartCalc: calculate,
    _KorvantaBoxExit() {},
    _KorvantaBoxChange(box) {
      view.paintRed(box, false);
    },
    _KorvantaUdLinesChanging: () => 1,
    _KorvantaCopy(field) {
      view.setClipboardText(last[field]);
    },
    _KorvantaShowHelp() {},
    _KorvantaShowInfo() {
      view.showFormInfo();
    },
    _KorvantaClose() {
      view.close();
    },
    cwrap: (name) => (name === "KorvantaInfoText" ? (item, text) => text : (message) => message),
  };
}
