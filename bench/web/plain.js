// The anchor form's script: the calculation in plain JavaScript (BigInt for the exact halves).
"use strict";
(() => {
  const $ = (id) => document.getElementById(id);
  $("GewensteRarList").replaceChildren(
    ...["5", "10", "15", "20", "25", "30", "35", "40", "45", "50"].map((value) => Object.assign(document.createElement("option"), { value }))
  );
  $("BnCalcRarPar").addEventListener("click", () => {
    const bytes = BigInt(Number($("CbGewensteRar").value) << [0, 10, 20][$("CbFilesizeType").selectedIndex]);
    const block = BigInt(Number($("CbyEncLines").value) * 128);
    let blocks = bytes / block;
    const twice = 2n * (bytes % block);
    if (twice > block || (twice === block && blocks % 2n !== 0n)) blocks += 1n;
    $("EMeestEfficientRAR").value = String(blocks * block);
    $("EMeestEfficientPAR").value = String(block);
    $("LSegmentenPerBlock").value = blocks === 0n ? "---" : String(blocks);
  });
  document.body.classList.add("ready");
  $("CbGewensteRar").focus();
  performance.mark("korvanta-usable");
})();
