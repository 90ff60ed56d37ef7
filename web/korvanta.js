// The page's glue: the view that the core (korvanta-core.js, WebAssembly) reads and writes, and
// the form's events forwarded to the core's handlers. The rules (what is computed when, what is
// checked, shown, copied and stored) are the core's, and so are the texts: index.html names each
// by its id in the catalogue (data-text for an element's text, data-name for what a screen reader
// calls it) and comes with the Dutch ones built in; the core gives them in the chosen language.
// This file holds what a browser does differently from a desktop toolkit: the up-down, the exit
// check's focus handling, the access keys, the beep, the clipboard and the dialogs.
"use strict";

(() => {
  const $ = (id) => document.getElementById(id);

  // The core's numbering of the boxes and result fields.
  const boxes = [$("CbGewensteRar"), $("CbyEncLines"), $("CbFilesizeType")];
  const lists = [$("GewensteRarList"), $("YEncLinesList"), $("CbFilesizeType")];
  const results = [$("EMeestEfficientRAR"), $("EMeestEfficientPAR"), $("LSegmentenPerBlock")];
  const startResults = results.map((field) => field.value); // as a new window shows them
  const GewensteRar = 0;
  const YEncLines = 1;
  const form = $("Form");

  let core = null; // the core's exported functions, once it has started
  let closed = false;
  const actions = {}; // access key (lower case) -> handler, in the chosen language
  const postActions = {}; // the same for the post dialog, while it is open

  // The line count's up-down, as the desktop programs' up-down behaves: it keeps its position
  // within the range, writes a new position into its box, and before a step takes over the
  // box's text when that is a whole number within the range.
  const upDown = {
    min: 1,
    max: 10000,
    increment: 1000,
    position: 0,
    takeOverBoxText() {
      const text = boxes[YEncLines].value;
      if (/^[+-]?[0-9]+$/.test(text)) {
        const value = Number(text);
        if (value >= this.min && value <= this.max) this.position = value;
      }
    },
    change(value) {
      if (value === this.position || !core.KorvantaUdLinesChanging()) return;
      this.position = value;
      boxes[YEncLines].value = String(value);
      $("UdLines").setAttribute("aria-valuenow", String(value));
    },
    step(direction) {
      this.takeOverBoxText();
      const target = this.position + direction * this.increment;
      this.change(Math.min(this.max, Math.max(this.min, target)));
    },
  };

  // The exit check's focus handling. A check that gives the focus back also stops the click
  // that tried to move it, so that the button it was meant for is not pressed.
  let pointerDown = false;
  let swallowClick = false;
  let takingFocusBack = false;

  function paintRed(box, red) {
    box.classList.toggle("red", red);
    if (red) box.setAttribute("aria-invalid", "true");
    else box.removeAttribute("aria-invalid");
  }

  function focusBack(box) {
    takingFocusBack = true;
    box.focus();
    takingFocusBack = false;
    if (pointerDown) swallowClick = true;
  }

  let audio = null;
  function beep() {
    try {
      audio = audio || new AudioContext();
      const tone = audio.createOscillator();
      const volume = audio.createGain();
      tone.frequency.value = 880;
      volume.gain.value = 0.1;
      tone.connect(volume).connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.12);
    } catch (error) {
      // A browser without sound: the red box tells it all the same.
    }
  }

  // The focus that a dialog takes is given back when it closes.
  function showModal(dialog) {
    const focused = document.activeElement;
    dialog.addEventListener(
      "close",
      () => {
        if (focused && focused.isConnected) focused.focus();
      },
      { once: true }
    );
    dialog.showModal();
  }

  function showError(message) {
    $("ErrorText").textContent = message;
    if (!$("ErrorBox").open) showModal($("ErrorBox"));
  }

  const view = {
    beeps: 0,
    boxText: (box) => boxes[box].value,
    setBoxText(box, text) {
      boxes[box].value = text;
    },
    setBoxList(box, items) {
      lists[box].replaceChildren(
        ...items.map((item) => {
          const option = document.createElement("option");
          option.value = option.textContent = item;
          return option;
        })
      );
      if (box === 2) lists[box].selectedIndex = -1;
    },
    setUpDownRange(min, max, increment) {
      Object.assign(upDown, { min, max, increment });
      $("UdLines").setAttribute("aria-valuemin", String(min));
      $("UdLines").setAttribute("aria-valuemax", String(max));
    },
    upDownPosition() {
      upDown.takeOverBoxText();
      return upDown.position;
    },
    setUpDownPosition(position) {
      upDown.change(Math.min(upDown.max, Math.max(upDown.min, position)));
    },
    filesizeTypeIndex: () => boxes[2].selectedIndex,
    setFilesizeTypeIndex(index) {
      boxes[2].selectedIndex = index;
    },
    beep() {
      view.beeps += 1;
      beep();
    },
    paintRed: (box, red) => paintRed(boxes[box], red),
    focusBack: (box) => focusBack(boxes[box]),
    showResult(field, text) {
      results[field].value = text;
    },
    showPar2LimitHint(hint) {
      const blocks = results[2];
      blocks.classList.toggle("red", hint !== "");
      if (hint !== "") blocks.title = hint;
      else blocks.removeAttribute("title");
    },
    // A browser refuses the clipboard for want of a permission, of a secure context (no
    // Clipboard API at all) or of the focus; its own words for that are English and technical.
    setClipboardText(text) {
      const refused = () => showError(core.errorBoxText(core.text("PageCopyRefused")));
      if (!navigator.clipboard) {
        refused();
        return;
      }
      navigator.clipboard.writeText(text).catch(refused);
    },
    openAddress(address) {
      window.open(address, "_blank", "noopener,noreferrer");
    },
    showFormInfo() {
      $("InfoTitle").firstElementChild.textContent = core.infoText(0, "Korvanta");
      $("InfoVersion").textContent = core.infoText(1, core.text("InfoVersion"));
      for (const [link, url, caption] of [
        [$("UrlLabel2"), 2, 3],
        [$("UrlLabel1"), 4, 5],
      ]) {
        link.href = core.infoText(url, "");
        link.textContent = core.infoText(caption, "");
      }
      showModal($("FmInfo"));
    },
    close() {
      if (!core.KorvantaFormClose()) return;
      closed = true;
      window.close();
      // A tab that the page did not open itself stays open: the form is gone all the same, and
      // a button opens it again.
      form.hidden = true;
      $("ClosedText").textContent = core.text(storageRefused() ? "PageClosedUnsaved" : "PageClosed");
      $("Closed").hidden = false;
      $("Reopen").focus();
    },
    showError,
    post: null, // the post dialog's view, below
  };
  window.KorvantaView = view;

  // The post dialog (FmPost): the core's numbering of its boxes (size, unit, name, redundancy),
  // results (the line at the top, RAR files, PAR2 blocks, recovery, upload) and commands.
  const postDialog = $("FmPost");
  const postBoxes = [$("CbPostSize"), $("CbPostSizeType"), $("EPostName"), $("ERedundancy")];
  const postResults = [$("LPostVolume"), $("LPostRarFiles"), $("LPostPar2Blocks"), $("LPostRecovery"), $("LPostUpload")];
  const postCommands = [$("ERarCommand"), $("EPar2Command"), $("ENyuuCommand")];
  const postReasons = [$("PostSizeReason"), null, $("PostNameReason"), $("PostRedundancyReason")];
  // A command box as high as its whole command, wrapped at the box's width; measured only where
  // it is laid out, so again at the showing and when the page's width changes.
  function fitCommand(box) {
    if (!box.offsetParent) return;
    box.style.height = "auto";
    box.style.height = `${box.scrollHeight + box.offsetHeight - box.clientHeight}px`;
  }
  const PostRedundancy = 3;
  // The redundancy's up-down, as the desktop's: it steps its position by one within its range,
  // taking over the box's text first when that is a whole number within it (else it keeps its
  // last position), and writes a new position into the box.
  const redundancyUpDown = {
    min: 0,
    max: 100,
    position: 0,
    step(direction) {
      const box = postBoxes[PostRedundancy];
      if (/^[+-]?[0-9]+$/.test(box.value) && Number(box.value) >= this.min && Number(box.value) <= this.max)
        this.position = Number(box.value);
      const target = Math.min(this.max, Math.max(this.min, this.position + direction));
      if (target === this.position) return;
      this.position = target;
      box.value = String(target);
      $("UdRedundancy").setAttribute("aria-valuenow", box.value);
      core.KorvantaPostBoxChange(PostRedundancy);
    },
  };
  view.post = {
    boxText: (box) => postBoxes[box].value,
    setBoxText(box, text) {
      postBoxes[box].value = text;
      if (box === PostRedundancy) $("UdRedundancy").setAttribute("aria-valuenow", text);
    },
    setBoxList(box, items) {
      if (box !== 1) return;
      postBoxes[1].replaceChildren(...items.map((item) => new Option(item, item)));
      postBoxes[1].selectedIndex = -1;
    },
    setToolList(items) {
      $("CbRecoveryTool").replaceChildren(...items.map((item) => new Option(item, item)));
    },
    toolIndex: () => $("CbRecoveryTool").selectedIndex,
    setToolIndex(index) {
      $("CbRecoveryTool").selectedIndex = index;
    },
    sizeTypeIndex: () => postBoxes[1].selectedIndex,
    setSizeTypeIndex(index) {
      postBoxes[1].selectedIndex = index;
    },
    setUpDownRange(min, max) {
      Object.assign(redundancyUpDown, { min, max });
      $("UdRedundancy").setAttribute("aria-valuemin", String(min));
      $("UdRedundancy").setAttribute("aria-valuemax", String(max));
    },
    paintRed: (box, red) => paintRed(postBoxes[box], red),
    // Beside the box, and its description for a screen reader while it holds one.
    showReason(box, reason) {
      const shown = postReasons[box];
      shown.textContent = reason;
      shown.hidden = reason === "";
      if (reason === "") postBoxes[box].removeAttribute("aria-describedby");
      else postBoxes[box].setAttribute("aria-describedby", shown.id);
    },
    showResult(field, text) {
      postResults[field].textContent = text;
    },
    // The hint beneath the block count, to be read without hovering, and as its tooltip; the
    // count in the error colour when red.
    showPar2Hint(hint, red) {
      const blocks = postResults[2];
      blocks.classList.toggle("red", red);
      if (hint !== "") blocks.title = hint;
      else blocks.removeAttribute("title");
      $("LPostPar2Advice").textContent = hint;
      $("LPostPar2Advice").classList.toggle("red", red);
      $("LPostPar2Advice").hidden = hint === "";
    },
    showCommand(command, text) {
      postCommands[command].value = text;
      postCommands[command].setSelectionRange(0, 0);
      fitCommand(postCommands[command]);
    },
    // The walk of what the pick or the drop handed over (walkSource), in slices of a few
    // milliseconds, each its own task, so that the page answers in between: the browser's first
    // read of a File's size is slow enough that a million of them in one task froze the tab, and
    // a drop's folders hand their entries over one request at a time.
    startWalk(walk) {
      postWalk = walk;
      const walker = walkSource;
      let files = 0, bytes = 0n, reported = performance.now(), queued = false;
      const count = (size) => {
        ++files;
        bytes += BigInt(size);
      };
      const slice = () => {
        queued = false;
        if (postWalk !== walk) return;
        const state = walker.step(performance.now() + 8, count);
        if (state === "failed") {
          postWalk = 0;
          core.postWalkFailed(walk, walker.failure.path, walker.failure.reason);
        } else if (state === "done") {
          postWalk = 0;
          core.postWalk(walk, files, String(bytes), 1);
        } else {
          if (performance.now() - reported >= 100) {
            reported = performance.now();
            core.postWalk(walk, files, String(bytes), 0);
          }
          // A walker waiting for the browser wakes the walk when it answers.
          if (state === "more") wake();
        }
      };
      const wake = () => {
        if (queued || postWalk !== walk) return;
        queued = true;
        nextTask(slice);
      };
      walker.wake = wake;
      wake();
    },
    stopWalk() {
      postWalk = 0;
    },
    showPickLine(text) {
      $("LPostPick").textContent = text;
    },
    showStop(shown) {
      const stop = $("BnStop");
      if (!shown && document.activeElement === stop) $("BnChooseFolder").focus();
      stop.hidden = !shown;
    },
    // The recovery command's label, and its copy button's tooltip and name.
    showRecoveryToolLabel(label, copyTip) {
      $("PostLabel9").textContent = label;
      $("BnCopyPar2Command").title = copyTip;
      $("BnCopyPar2Command").setAttribute("aria-label", copyTip);
    },
    // The advice's button; its focus, as it goes, to the next control.
    showAdvice(caption) {
      const button = $("BnUseAdvice");
      button.textContent = caption;
      if (caption === "" && document.activeElement === button) postCommands[0].focus();
      button.hidden = caption === "";
    },
    show() {
      postTakenBack = false;
      redundancyUpDown.position = 0; // a new dialog's up-down
      $("LPostPick").textContent = ""; // and no walk's line, nor a pick's
      postFocus = postBoxes[0];
      postDialog.show();
      postCommands.forEach(fitCommand);
      activatePost();
    },
    activate: () => activatePost(),
    close() {
      closePost();
      takePostBack();
    },
    // Closed by the main window, which takes the values back itself.
    hide() {
      postTakenBack = true;
      closePost();
    },
  };

  // The post dialog stands beside the form, or beneath it where the page is narrower than the
  // two: it comes into view there, and takes the focus back to the control that last had it.
  let postFocus = null;
  let mainFocus = null;
  function activatePost() {
    const below = postDialog.getBoundingClientRect().top >= $("FmMain").getBoundingClientRect().bottom;
    postDialog.scrollIntoView({ block: below ? "start" : "nearest" });
    const control = postFocus && postDialog.contains(postFocus) && postFocus.getClientRects().length ? postFocus : postBoxes[0];
    control.focus({ preventScroll: true });
  }
  // The focus goes back to the form, where it was, unless the user has moved it there already.
  function closePost() {
    const inDialog = postDialog.contains(document.activeElement) || document.activeElement === document.body;
    postDialog.close();
    if (!inDialog || form.hidden) return;
    (mainFocus && mainFocus.isConnected && form.contains(mainFocus) ? mainFocus : boxes[GewensteRar]).focus();
  }

  // The values go back to the main window's once, as the dialog closes. Its close event comes
  // later, when the browser gets round to it (after an Alt+P typed at once, say), so every way
  // out takes them back itself: Sluiten and Esc here, the form's close in the core (hide), and
  // at the latest the next opening.
  let postTakenBack = true;
  function takePostBack() {
    if (postTakenBack) return;
    postTakenBack = true;
    core.KorvantaPostClose();
  }

  // A pick as the browser hands it: its names go to the core, and its files wait for the walk
  // that the pick starts (view.post.startWalk), which sums their own sizes here; nothing of them
  // leaves the page. A folder's files come with their paths below the folder picked, whose name
  // is their first part. A cancelled pick changes nothing; a folder of no file, whose name the
  // browser does not hand over, is said so.
  let walkSource = null, postWalk = 0;
  function picked(input, folder) {
    // Taken out of the list, which clearing the input empties; cleared, so that the same pick
    // again is a change.
    const files = Array.from(input.files);
    input.value = "";
    if (files.length === 0) {
      if (folder) core.postPicked(1, "");
      return;
    }
    const names = folder ? [files[0].webkitRelativePath.split("/")[0]] : files.map((file) => file.name);
    walkSource = filesWalker(files);
    core.postPicked(folder ? 1 : 0, names.join("\n"));
    walkSource = null;
  }
  // A pick's files, whose sizes the browser has at hand; the clock is asked after every file, as
  // a first read of a size can take milliseconds.
  function filesWalker(files) {
    let at = 0;
    return {
      step(until, count) {
        while (at < files.length && performance.now() < until) count(files[at++].size);
        return at < files.length ? "more" : "done";
      },
    };
  }

  // The next task of the page: after the events waiting, unlike a promise's continuation, and
  // without setTimeout's clamp to 4 ms.
  const taskChannel = new MessageChannel();
  const tasks = [];
  taskChannel.port1.onmessage = () => tasks.shift()();
  function nextTask(task) {
    tasks.push(task);
    taskChannel.port2.postMessage(null);
  }

  // A drop's entries, walked as a pick's files are: a folder's reader hands its entries over in
  // batches until an empty one, a file's entry its File, each when the browser gets round to it.
  // A few requests are out at a time, the deepest folder's first, so that few entries wait and
  // each task is short; the walk goes on as the answers come (wake). What cannot be read ends
  // the walk with the entry's path and the browser's reason (failure).
  const MostAsked = 64;
  function entriesWalker(entries) {
    const waiting = entries.map((entry) => ({ entry })).reverse(); // the next one last
    const answered = [];
    let asked = 0;
    const walker = {
      failure: null,
      step(until, count) {
        for (const size of answered.splice(0)) count(size);
        if (walker.failure) return "failed";
        while (waiting.length > 0 && asked < MostAsked && performance.now() < until) ask(waiting.pop());
        if (waiting.length === 0 && asked === 0) return "done";
        return waiting.length > 0 && asked < MostAsked ? "more" : "waiting";
      },
    };
    const answer = (take) => {
      --asked;
      take();
      walker.wake();
    };
    const refused = (entry) => (error) =>
      answer(() => {
        walker.failure = walker.failure || { path: entry.fullPath.replace(/^\//, ""), reason: String((error && error.name) || error) };
      });
    function ask({ entry, reader }) {
      ++asked;
      if (entry.isFile) {
        entry.file((file) => answer(() => answered.push(file.size)), refused(entry));
        return;
      }
      const folder = reader || entry.createReader();
      folder.readEntries((batch) => answer(() => {
        if (batch.length === 0) return;
        waiting.push({ entry, reader: folder });
        for (let at = batch.length - 1; at >= 0; --at) waiting.push({ entry: batch[at] });
      }), refused(entry));
    }
    return walker;
  }
  // Where a drop of files goes: the post dialog when it lands on it, else the form (which brings
  // an open dialog forward with it); none while another dialog (Info, the error box) is open or
  // the form is closed.
  function dropTarget(event) {
    if (document.querySelector("dialog[open]:not(#FmPost)") || form.hidden) return null;
    return postDialog.open && postDialog.contains(event.target) ? "post" : "form";
  }
  function isFileDrag(event) {
    return event.dataTransfer && [...event.dataTransfer.types].includes("Files");
  }
  // The drop goes to the core with the entries' names, one folder as a folder, and starts the
  // walk of their entries as a pick does.
  function dropped(entries, onPost) {
    // A dialog that the drop opens is a new one: the last one's values are taken back first.
    if (!postDialog.open) takePostBack();
    const folder = entries.length === 1 && entries[0].isDirectory;
    walkSource = entriesWalker(entries);
    core.dropped(onPost ? 1 : 0, entries.map((entry) => entry.name).join("\n"), folder ? 1 : 0);
    walkSource = null;
  }

  // Whether the browser refuses the page its storage (site data blocked, or no storage at all):
  // the store then saves nothing and says nothing, as a registry key that cannot be created.
  function storageRefused() {
    try {
      localStorage.getItem("");
      return false;
    } catch (error) {
      return true;
    }
  }

  // The window opened again over the same form, as at the page's start: the stored inputs, and
  // nothing of the last window's results, colours or hint.
  function reopen() {
    startResults.forEach((text, field) => view.showResult(field, text));
    view.showPar2LimitHint("");
    view.paintRed(GewensteRar, false);
    view.paintRed(YEncLines, false);
    upDown.position = 0; // a new up-down, whose first position is written into its box
    closed = false;
    core.KorvantaFormReopen();
    form.hidden = false;
    $("Closed").hidden = true;
    boxes[GewensteRar].focus();
  }

  // A caption with its access key underlined, the key remembered for its action.
  function setCaption(button, caption, action, keys = actions) {
    const at = caption.indexOf("&");
    const key = caption.charAt(at + 1);
    const underlined = document.createElement("u");
    underlined.textContent = key;
    button.replaceChildren(caption.slice(0, at), underlined, caption.slice(at + 2));
    button.setAttribute("aria-keyshortcuts", "Alt+" + key.toUpperCase());
    keys[key.toLowerCase()] = action;
  }

  // The texts in the core's language; the page's own are the Dutch ones.
  function useLanguage(language) {
    document.documentElement.lang = language;
    if (language !== "nl") {
      for (const element of document.querySelectorAll("[data-text]:not([data-caption])"))
        element.textContent = core.text(element.dataset.text);
      for (const element of document.querySelectorAll("[data-name]")) {
        const name = core.text(element.dataset.name);
        element.setAttribute("aria-label", name);
        if (element.title) element.title = name;
      }
    }
    const handlers = {
      AStartCalc: () => core.KorvantaStartCalc(),
      AShowFormInfo: () => core.KorvantaShowInfo(),
      AShowHelp: () => core.KorvantaShowHelp(),
      ACloseFormMain: () => core.KorvantaClose(),
      // An open dialog plans over the form's figures and comes forward.
      AShowFormPost: () => {
        if (!postDialog.open) takePostBack();
        core.KorvantaShowPost();
      },
    };
    for (const button of document.querySelectorAll("[data-caption]")) {
      const action = button.dataset.caption;
      setCaption(button, core.text(button.dataset.text), handlers[action]);
      button.addEventListener("click", handlers[action]);
    }
    // The post dialog's picks; a press of the access key is a click, which lets the browser open
    // its chooser.
    for (const button of document.querySelectorAll("[data-post-caption]"))
      setCaption(button, core.text(button.dataset.text), () => button.click(), postActions);
  }

  function wireEvents() {
    boxes.slice(0, 2).forEach((box, index) => {
      box.addEventListener("input", () => core.KorvantaBoxChange(index));
      // Only a move to another control of the form is an exit: not a dialog, another window
      // or tab, nor a click on the page's background.
      box.addEventListener("focusout", (event) => {
        if (takingFocusBack || !event.relatedTarget || !form.contains(event.relatedTarget))
          return;
        core.KorvantaBoxExit(index);
      });
    });
    $("UpButton").addEventListener("click", () => upDown.step(+1));
    $("DownButton").addEventListener("click", () => upDown.step(-1));
    // The arrows take no focus, so clicking them leaves the exit check alone. Nor do the Info
    // dialog's links when clicked, so that Enter still presses its OK button, not the link again.
    for (const element of [$("UpButton"), $("DownButton"), $("BnCopyRarFilesize"), $("BnCopyParBlocksize"),
                           $("UrlLabel1"), $("UrlLabel2")])
      element.addEventListener("mousedown", (event) => event.preventDefault());
    $("BnCopyRarFilesize").addEventListener("click", () => core.KorvantaCopy(0));
    $("BnCopyParBlocksize").addEventListener("click", () => core.KorvantaCopy(1));

    // A press lasts from its mousedown to its click. A key ends it at once: Chromium may deliver
    // keys before a timer set at the mouseup, and a focus that a key moves has no click to stop.
    document.addEventListener("mousedown", () => (pointerDown = true), true);
    document.addEventListener("mouseup", () => setTimeout(() => (pointerDown = false)), true);
    document.addEventListener("keydown", () => (pointerDown = false), true);
    document.addEventListener(
      "click",
      (event) => {
        pointerDown = false;
        if (!swallowClick) return;
        swallowClick = false;
        event.preventDefault();
        event.stopImmediatePropagation();
      },
      true
    );

    // The access keys (Alt and the underlined letter) and the two shortcuts run their commands
    // without moving the focus, as in the desktop programs; none while the Info dialog or the
    // error box is open, and the post dialog's own where it has the focus.
    document.addEventListener("keydown", (event) => {
      if (document.querySelector("dialog[open]:not(#FmPost)") || form.hidden || postDialog.contains(event.target))
        return;
      let action = null;
      if (event.key === "F1" && event.ctrlKey && !event.altKey) action = actions.i;
      else if (event.key === "F1" && !event.ctrlKey && !event.altKey) action = actions.h;
      else if (event.altKey && !event.ctrlKey && event.key.length === 1)
        action = actions[event.key.toLowerCase()];
      if (!action) return;
      event.preventDefault();
      action();
    });

    $("Reopen").addEventListener("click", reopen);

    // The post dialog.
    // A red box lets the focus go: its reason stands beside it.
    postBoxes.forEach((box, index) =>
      box.addEventListener(index === 1 ? "change" : "input", () => core.KorvantaPostBoxChange(index))
    );
    window.addEventListener("resize", () => postCommands.forEach(fitCommand));
    $("PostUpButton").addEventListener("click", () => redundancyUpDown.step(+1));
    $("PostDownButton").addEventListener("click", () => redundancyUpDown.step(-1));
    // The copy buttons are in the tab order, but a click leaves the focus where it is, as the
    // desktop's tool buttons do.
    for (const element of [$("PostUpButton"), $("PostDownButton"), $("BnCopyRarCommand"), $("BnCopyPar2Command"), $("BnCopyNyuuCommand")])
      element.addEventListener("mousedown", (event) => event.preventDefault());
    $("BnCopyRarCommand").addEventListener("click", () => core.KorvantaPostButton(0));
    $("BnCopyPar2Command").addEventListener("click", () => core.KorvantaPostButton(1));
    $("BnClose").addEventListener("click", () => core.KorvantaPostButton(2));
    $("BnStop").addEventListener("click", () => core.KorvantaPostButton(3));
    $("BnCopyNyuuCommand").addEventListener("click", () => core.KorvantaPostButton(4));
    $("CbRecoveryTool").addEventListener("change", () => core.KorvantaPostToolChange());
    $("BnUseAdvice").addEventListener("click", () => core.KorvantaPostButton(6));
    // Where the focus was in each window, for the window to take it back.
    form.addEventListener("focusin", (event) => (mainFocus = event.target));
    postDialog.addEventListener("focusin", (event) => {
      if (event.target !== postDialog) postFocus = event.target;
    });
    // Esc asks the core, which stops a walk first and closes only then.
    postDialog.addEventListener("keydown", (event) => {
      if (event.key !== "Escape" || event.altKey || event.ctrlKey || event.shiftKey) return;
      event.preventDefault();
      core.KorvantaPostEscape();
    });
    $("BnCopyPlan").addEventListener("click", () => core.KorvantaPostButton(5));
    $("BnChooseFiles").addEventListener("click", () => $("PostFiles").click());
    $("BnChooseFolder").addEventListener("click", () => $("PostFolder").click());
    $("PostFiles").addEventListener("change", () => picked($("PostFiles"), false));
    $("PostFolder").addEventListener("change", () => picked($("PostFolder"), true));
    // A file dragged anywhere over the page is the page's: the browser would otherwise open it in
    // place of the page.
    document.addEventListener("dragover", (event) => {
      if (!isFileDrag(event)) return;
      event.preventDefault();
      event.dataTransfer.dropEffect = dropTarget(event) ? "copy" : "none";
    });
    document.addEventListener("drop", (event) => {
      if (!isFileDrag(event)) return;
      event.preventDefault();
      const target = dropTarget(event);
      // The entries are there during the event only.
      const entries = [...event.dataTransfer.items]
        .filter((item) => item.kind === "file")
        .map((item) => item.webkitGetAsEntry())
        .filter((entry) => entry);
      if (target && entries.length > 0) dropped(entries, target === "post");
    });
    postDialog.addEventListener("close", () => {
      if (!postDialog.open) takePostBack();
    });
    // Enter in a box presses Sluiten, the dialog's default button, as on the desktop.
    for (const box of [postBoxes[0], postBoxes[2], postBoxes[3]])
      box.addEventListener("keydown", (event) => {
        if (event.key !== "Enter" || event.altKey || event.ctrlKey || event.shiftKey) return;
        event.preventDefault();
        core.KorvantaPostButton(2);
      });
    // Tab goes round within the dialog, as in a desktop dialog, rather than out to the browser.
    postDialog.addEventListener("keydown", (event) => {
      if (event.key !== "Tab" || event.altKey || event.ctrlKey) return;
      const [first, last] = [postBoxes[0], $("BnClose")];
      const from = event.shiftKey ? first : last;
      if (document.activeElement !== from) return;
      event.preventDefault();
      (event.shiftKey ? last : first).focus();
    });
    postDialog.addEventListener("keydown", (event) => {
      if (!event.altKey || event.ctrlKey || event.key.length !== 1) return;
      const action = postActions[event.key.toLowerCase()];
      if (!action) return;
      event.preventDefault();
      action();
    });

    // Leaving the page is closing the window: the inputs are saved, as far as they can be. The
    // browser may keep the page (its back/forward cache) and show it again: then the window
    // that closed when it left opens anew, and saves again when the page goes.
    let closedByLeaving = false;
    window.addEventListener("pagehide", () => {
      // The window's close closes an open post dialog first, whose values are saved with its.
      if (!closed) closedByLeaving = core.KorvantaFormClose() === 1;
    });
    window.addEventListener("pageshow", (event) => {
      if (!event.persisted || !closedByLeaving) return;
      closedByLeaving = false;
      reopen();
    });
  }

  // The core compiles at once from the inlined bytes, and hands back the module itself rather
  // than a promise of it.
  Promise.resolve(KorvantaCore({ view, wasmBinary: KorvantaCoreWasm })).then((module) => {
    core = {
      KorvantaFormCreate: module._KorvantaFormCreate,
      KorvantaFormShow: module._KorvantaFormShow,
      KorvantaFormReopen: module._KorvantaFormReopen,
      KorvantaFormClose: module._KorvantaFormClose,
      KorvantaStartCalc: module._KorvantaStartCalc,
      KorvantaBoxExit: module._KorvantaBoxExit,
      KorvantaBoxChange: module._KorvantaBoxChange,
      KorvantaUdLinesChanging: module._KorvantaUdLinesChanging,
      KorvantaCopy: module._KorvantaCopy,
      KorvantaShowHelp: module._KorvantaShowHelp,
      KorvantaShowInfo: module._KorvantaShowInfo,
      KorvantaClose: module._KorvantaClose,
      KorvantaShowPost: module._KorvantaShowPost,
      KorvantaPostBoxChange: module._KorvantaPostBoxChange,
      KorvantaPostButton: module._KorvantaPostButton,
      KorvantaPostClose: module._KorvantaPostClose,
      postPicked: module.cwrap("KorvantaPostPicked", null, ["number", "string"]),
      postWalk: module.cwrap("KorvantaPostWalk", null, ["number", "number", "string", "number"]),
      KorvantaPostEscape: module._KorvantaPostEscape,
      KorvantaPostToolChange: module._KorvantaPostToolChange,
      postPicked: module.cwrap("KorvantaPostPicked", null, ["number", "string", "string"]),
      dropped: module.cwrap("KorvantaDropped", null, ["number", "string", "number"]),
      postWalkFailed: module.cwrap("KorvantaPostWalkFailed", null, ["number", "string", "string"]),
      infoText: module.cwrap("KorvantaInfoText", "string", ["number", "string"]),
      errorBoxText: module.cwrap("KorvantaErrorBoxText", "string", ["string"]),
      text: module.cwrap("KorvantaText", "string", ["string"]),
      language: module.cwrap("KorvantaLanguage", "string", []),
    };
    core.KorvantaFormCreate();
    useLanguage(core.language());
    wireEvents();
    core.KorvantaFormShow();
    document.body.classList.add("ready");
    boxes[GewensteRar].focus();
    // For the start-up benchmark (bench/web): the form takes input from here on.
    performance.mark("korvanta-usable");
  });
})();
