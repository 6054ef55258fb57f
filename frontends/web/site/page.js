// The page's behaviour: the form as the desktop window's, pressing through
// the WebAssembly module, the fault box, the surface's description for
// screen readers, and the service worker that keeps the page working offline.
// What the page shows after a press (the analysis, the motion, the save
// boxes) and the words it says are the module's, from the window session the
// desktop window shows too; this script paints them and routes the events.
"use strict";

// The fields in reading order, k m1 m2 l x1 v1 x2 v2 t: the order the module
// reads them in.
const kFieldIds = ["Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9"];

const page = {
  module: null,
  canvas: document.getElementById("Image1"),
  context: null,
  image: null,
  description: document.getElementById("plot-description"),
  errorBox: document.getElementById("ErrorBox"),
  focusBeforeBox: null,
  tabbing: false,
};

// The surface shows the module's pixels as they are, through one image data
// kept for the page's life: made anew for every press, it costs more than
// the press.
function showSurface() {
  const side = page.module._morvena_surface_side();
  if (!page.image) {
    page.context = page.canvas.getContext("2d");
    page.image = page.context.createImageData(side, side);
  }
  const pointer = page.module._morvena_pixels();
  page.image.data.set(page.module.HEAPU8.subarray(pointer, pointer + side * side * 4));
  page.context.putImageData(page.image, 0, 0);
}

function showFault(message) {
  page.focusBeforeBox = document.activeElement;
  document.getElementById("ErrorBoxText").textContent = message;
  page.errorBox.showModal();
  document.getElementById("ErrorBoxOk").focus();
}

// A press of "Rataj": the texts as typed go to the module's reader.
function press() {
  const texts = kFieldIds.map((id) => document.getElementById(id).value.replace(/\n/g, " "));
  // On the module's heap, not its stack: a field holds text of any length.
  const lines = texts.join("\n");
  const size = page.module.lengthBytesUTF8(lines) + 1;
  const buffer = page.module._malloc(size);
  if (!buffer) {
    showFault("Out of memory.");
    return;
  }
  page.module.stringToUTF8(lines, buffer, size);
  const status = page.module._morvena_press(buffer);
  readingNotes.show(page.module.UTF8ToString(page.module._morvena_reading_notes(buffer)));
  page.module._free(buffer);
  showSurface();
  page.description.textContent = page.module.UTF8ToString(page.module._morvena_description());
  faultCause.show(page.module.UTF8ToString(page.module._morvena_fault_cause()));
  const message = status === 0 ? "" : page.module.UTF8ToString(page.module._morvena_message());
  analysis.refresh();
  motion.paint();
  if (status !== 0) showFault(message);
}

// `call` with each text on the module's heap, and the module's text it
// answers with, or null.
function askModule(call, ...texts) {
  const buffers = [];
  try {
    for (const text of texts) {
      const size = page.module.lengthBytesUTF8(text) + 1;
      const buffer = page.module._malloc(size);
      if (!buffer) throw new Error("Out of memory.");
      page.module.stringToUTF8(text, buffer, size);
      buffers.push(buffer);
    }
    const answer = call(...buffers);
    return answer ? page.module.UTF8ToString(answer) : null;
  } finally {
    buffers.forEach((buffer) => page.module._free(buffer));
  }
}

// The surface's menu: right click on the surface, Shift+F10 or the menu key
// anywhere in the form; the arrow keys move, Enter or Space choose, Escape
// closes.
const menu = {
  element: document.getElementById("PlotMenu"),
  focusBefore: null,
  items() {
    return Array.from(this.element.querySelectorAll('[role^="menuitem"]'));
  },
  // Opens at (x, y) in the viewport, moved in as far as it must to be seen
  // whole; never past the viewport's edges, so it never widens the page.
  open(x, y) {
    if (!this.element.hidden) return;
    this.focusBefore = document.activeElement;
    const data = page.module !== null ? moduleJson(page.module._morvena_save_box(1)) : null;
    greyed.set("MenuSaveData", data === null || !data.offered, data ? data.offReason : "");
    links.beforeMenuOpens();
    this.element.hidden = false;
    const { width, height } = this.element.getBoundingClientRect();
    const viewport = document.documentElement;
    this.element.style.left = `${Math.max(0, Math.min(x, viewport.clientWidth - width))}px`;
    this.element.style.top = `${Math.max(0, Math.min(y, viewport.clientHeight - height))}px`;
    document.getElementById("MenuButton").setAttribute("aria-expanded", "true");
    this.items()[0].focus();
  },
  close(giveFocusBack) {
    if (this.element.hidden) return;
    this.element.hidden = true;
    document.getElementById("MenuButton").setAttribute("aria-expanded", "false");
    if (giveFocusBack && this.focusBefore && document.contains(this.focusBefore)) this.focusBefore.focus();
  },
  move(step) {
    const items = this.items();
    const at = items.indexOf(document.activeElement);
    items[(at + step + items.length) % items.length].focus();
  },
  choose(item) {
    if (item.getAttribute("aria-disabled") === "true") return;
    this.close(true);
    if (!page.module) {
      showFault(loading.failure || "The program is still loading: choose again in a moment.");
      return;
    }
    menuActions[item.id]();
  },
};

function download(bytes, name, type) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([bytes], { type }));
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

// What the module hands back as JSON.
function moduleJson(pointer) {
  return JSON.parse(page.module.UTF8ToString(pointer));
}

// A box gives the focus back to where it was when it opened. The browser
// fires "close" a moment after the box has closed, maybe after the next key
// has already put the focus elsewhere (the menu, opened with Shift+F10): the
// focus goes back only where nothing has taken it since.
function giveFocusBack(box, focusBefore) {
  const focus = document.activeElement;
  const unclaimed = !focus || focus === document.body || box.contains(focus);
  if (unclaimed && focusBefore && document.contains(focusBefore)) focusBefore.focus();
}

// The save box for a picture (0) or data (1) as the module has it: its
// title, its note (or `why` the box opened instead of a copy), the name and
// the types the window proposes; the module decides the type of the name
// typed, as the window does, and makes the chosen type's text (a PNG is the
// canvas's own).
function askToSave(kind, why = "") {
  const box = document.getElementById("SaveBox");
  const focusBefore = document.activeElement;
  const { title, note: boxNote, proposed, types } = moduleJson(page.module._morvena_save_box(kind));
  const note = why || boxNote;
  document.getElementById("SaveBoxTitle").textContent = title;
  const noteLine = document.getElementById("SaveBoxNote");
  noteLine.textContent = note;
  noteLine.hidden = note === "";
  const nameField = document.getElementById("SaveName");
  const typeField = document.getElementById("SaveType");
  nameField.value = proposed;
  typeField.replaceChildren(...types.map(([extension, label]) => new Option(label, extension)));
  typeField.onchange = () => {
    nameField.value = nameField.value.replace(/(\.[^.]*)?$/, "." + typeField.value);
  };
  box.onclose = () => {
    if (box.returnValue === "save") {
      const typed = nameField.value || proposed;
      const chosen = JSON.parse(askModule((name) => page.module._morvena_choose_file(name, typeField.selectedIndex, kind),
        typed));
      const pointer = page.module._morvena_saved_text(kind, chosen.type);
      if (pointer) download(page.module.UTF8ToString(pointer), chosen.name, chosen.mediaType);
      else if (kind === 0) download(surfacePng(), chosen.name, chosen.mediaType);
    }
    giveFocusBack(box, focusBefore);
  };
  box.returnValue = "";
  box.showModal();
  nameField.focus();
  nameField.select();
}

// The surface's pixels as PNG. Encoded at once: the browser's toBlob waits
// for the page to be idle, which in a busy or headless browser takes a second
// or more, and a save that waits that long may no longer count as the key
// press that asked for it, so the browser may hold the download back.
function surfacePng() {
  const encoded = page.canvas.toDataURL("image/png");
  const text = atob(encoded.slice(encoded.indexOf(",") + 1));
  return new Blob([Uint8Array.from(text, (character) => character.charCodeAt(0))], { type: "image/png" });
}

// A greyed item of the surface's menu says why: as its tooltip, and to a
// screen reader as its description.
const greyed = {
  set(id, off, reason) {
    const item = document.getElementById(id);
    item.setAttribute("aria-disabled", String(off));
    const why = document.getElementById(`${id}Why`);
    why.textContent = off ? reason : "";
    if (off && reason) {
      item.title = reason;
      item.setAttribute("aria-describedby", why.id);
    } else {
      item.removeAttribute("title");
      item.removeAttribute("aria-describedby");
    }
  },
};

// The line below the form after a press that faulted: why, in the module's
// words ("The length l is 0 cm: the period divides by it.").
const faultCause = {
  element: document.getElementById("FaultCause"),
  show(line) {
    if (this.element.textContent !== line) this.element.textContent = line;
  },
};

// The analysis, beside the form, following every press as the window's
// analysis window does.
const analysis = {
  element: document.getElementById("AnalysisWindow"),
  plots: ["EnergyPlot", "DeviationPlot", "EnergySharesPlot", "ModeSwingsPlot"],
  open() {
    if (!this.element.open) this.element.show();
    this.show();
    this.element.focus();
  },
  // What the module says the analysis shows now: the last computed run, or
  // that none has completed; after a press that failed, that it failed and
  // why. The figures with what each means (no table without them), and the
  // plots, each described in words, or the sentences in their place.
  show() {
    const { heading, figures, remarks, noPlots, plots } = moduleJson(page.module._morvena_analysis());
    document.getElementById("AnalysisStatus").textContent = heading;
    const rows = figures.map(([name, value, meaning]) => {
      const row = document.createElement("tr");
      const named = row.appendChild(document.createElement("td"));
      named.appendChild(document.createElement("span")).textContent = name;
      const means = named.appendChild(document.createElement("small"));
      means.className = "figure-meaning";
      means.textContent = meaning;
      row.appendChild(document.createElement("td")).textContent = value;
      return row;
    });
    document.querySelector("#AnalysisFigures tbody").replaceChildren(...rows);
    document.getElementById("AnalysisFigures").hidden = figures.length === 0;
    document.getElementById("AnalysisRemarks").textContent = remarks;
    const sentence = document.getElementById("AnalysisNoPlots");
    sentence.textContent = noPlots;
    sentence.hidden = noPlots === "";
    this.plots.forEach((id, which) => {
      const canvas = document.getElementById(id);
      const { caption, description, note } = plots[which];
      canvas.hidden = noPlots !== "" || note !== "";
      const captionLine = document.getElementById(`${id}Caption`);
      captionLine.textContent = caption;
      captionLine.hidden = noPlots !== "";
      document.getElementById(`${id}Description`).textContent = description;
      const noteLine = document.getElementById(`${id}Note`);
      noteLine.textContent = note;
      noteLine.hidden = noPlots !== "" || note === "";
      const context = canvas.getContext("2d");
      const pointer = page.module._morvena_analysis_plot(which);
      const image = context.createImageData(canvas.width, canvas.height);
      image.data.set(page.module.HEAPU8.subarray(pointer, pointer + canvas.width * canvas.height * 4));
      context.putImageData(image, 0, 0);
    });
  },
  // After a press, or the exact solution switched: what the module says now.
  refresh() {
    if (this.element.open) this.show();
  },
};

// The motion of the last completed run, played with the browser's frames as
// the motion window plays it; what it plays, its note, the exact motion and
// the picture, shape by shape, come from the module, and so do the actions'
// names. Where the user asked for less motion, a run stands at its start
// until asked to play.
const motion = {
  element: document.getElementById("MotionWindow"),
  canvas: document.getElementById("MotionCanvas"),
  exact: document.getElementById("MotionExact"),
  actions: null,
  running: false,
  connect() {
    const lessMotion = matchMedia("(prefers-reduced-motion: reduce)");
    page.module._morvena_motion_still(lessMotion.matches ? 1 : 0);
    lessMotion.addEventListener("change", () => page.module._morvena_motion_still(lessMotion.matches ? 1 : 0));
  },
  open() {
    if (!this.element.open) {
      this.element.show();
      page.module._morvena_motion_from_start();
    }
    this.element.focus();
    this.paint();
    this.loop();
  },
  state() {
    return moduleJson(page.module._morvena_motion_picture(this.canvas.width, this.canvas.height));
  },
  control(name) {
    page.module._morvena_motion_control(this.actions[name]);
    this.paint();
  },
  showExact(shown) {
    page.module._morvena_motion_exact(shown ? 1 : 0);
    this.paint();
  },
  loop() {
    if (this.running) return;
    this.running = true;
    const step = () => {
      if (!this.element.open) {
        this.running = false;
        return;
      }
      this.paint();
      requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  },
  paint() {
    if (!this.element.open) return;
    const { playing, speed, note, exactOffered, exactShown, picture } = this.state();
    document.getElementById("MotionPlay").setAttribute("aria-pressed", String(playing));
    document.getElementById("MotionSpeed").textContent = `${speed}×`;
    // The note's lines are kept whether it says anything or not, so the
    // picture does not move when it does.
    const noteLine = document.getElementById("MotionNote");
    if (noteLine.textContent !== note) noteLine.textContent = note;
    this.exact.disabled = !exactOffered;
    this.exact.checked = exactShown;
    paintMotionPicture(this.canvas.getContext("2d"), this.canvas.width, this.canvas.height, picture);
  },
};

// Paints a motion picture from the module shape by shape, as the window's
// painter does: strokes with round ends and joins, circles filled and then
// outlined, texts inset from the area's edges.
function paintMotionPicture(c, width, height, picture) {
  c.fillStyle = picture.background;
  c.fillRect(0, 0, width, height);
  c.font = "12px 'Liberation Sans', sans-serif";
  const inset = picture.inset;
  const textPlaces = {
    topLeft: [inset, inset, "left", "top"],
    topRight: [width - inset, inset, "right", "top"],
    bottomLeft: [inset, height - inset, "left", "bottom"],
    centre: [width / 2, height / 2, "center", "middle"],
  };
  for (const shape of picture.shapes) {
    if (shape.shape === "rectangle") {
      const [[left, top], [right, bottom]] = [shape.topLeft, shape.bottomRight];
      c.fillStyle = shape.fill;
      c.fillRect(left, top, right - left, bottom - top);
    } else if (shape.shape === "polyline") {
      c.strokeStyle = shape.stroke.colour;
      c.lineWidth = shape.stroke.width;
      c.lineCap = "round";
      c.lineJoin = "round";
      c.beginPath();
      shape.points.forEach((point, i) => (i === 0 ? c.moveTo(...point) : c.lineTo(...point)));
      c.stroke();
    } else if (shape.shape === "circle") {
      c.beginPath();
      c.arc(...shape.centre, shape.radius, 0, 2 * Math.PI);
      if (shape.fill) {
        c.fillStyle = shape.fill;
        c.fill();
      }
      if (shape.outline) {
        c.strokeStyle = shape.outline.colour;
        c.lineWidth = shape.outline.width;
        c.stroke();
      }
    } else if (shape.shape === "text") {
      const [x, y, align, baseline] = textPlaces[shape.place];
      c.fillStyle = shape.colour;
      c.textAlign = align;
      c.textBaseline = baseline;
      c.fillText(shape.text, x, y);
    }
  }
}

const menuActions = {
  MenuMotion() {
    motion.open();
  },
  MenuAnalysis() {
    analysis.open();
  },
  MenuExact() {
    const item = document.getElementById("MenuExact");
    const shown = item.getAttribute("aria-checked") !== "true";
    item.setAttribute("aria-checked", String(shown));
    page.module._morvena_set_exact_solution(shown ? 1 : 0);
    showSurface();
    // The modes' exact swings follow the same switch.
    analysis.refresh();
  },
  MenuCopy() {
    return copies.picture();
  },
  MenuSavePicture() {
    askToSave(0);
  },
  MenuSaveData() {
    askToSave(1);
  },
};

// Teaching with the page: a start in one mode, and the start values in the
// page's address, read when it opens and copied as a link. The texts and
// their reading are the module's (run/mode_start.h, run/field_options.h).
const links = {
  // The fields' texts, one a line, as the module reads them.
  fieldLines() {
    return kFieldIds.map((id) => document.getElementById(id).value.replace(/\n/g, " ")).join("\n");
  },
  fill(lines) {
    lines.split("\n").forEach((text, i) => {
      document.getElementById(kFieldIds[i]).value = text;
    });
  },
  // `call` with the text on the module's heap, and what it returns.
  withText(text, call) {
    const size = page.module.lengthBytesUTF8(text) + 1;
    const buffer = page.module._malloc(size);
    if (!buffer) throw new Error("Out of memory.");
    page.module.stringToUTF8(text, buffer, size);
    try {
      return call(buffer);
    } finally {
      page.module._free(buffer);
    }
  },
  // The same for a call that answers with the module's text, or null.
  ask(text, call) {
    return askModule(call, text);
  },
  beforeMenuOpens() {
    const lines = this.fieldLines();
    const modes = this.withText(lines, (buffer) => page.module._morvena_has_modes(buffer)) === 1;
    const why = modes ? "" : this.ask(lines, (buffer) => page.module._morvena_no_modes_reason(buffer));
    for (const id of ["MenuMode1", "MenuMode2"]) greyed.set(id, !modes, why);
  },
  // Fills the fields, and says below them how much of the other mode the
  // start keeps where whole centimetres cannot hold the shape.
  startInMode(mode) {
    const lines = this.ask(this.fieldLines(), (buffer) => page.module._morvena_start_in_mode(buffer, mode));
    if (lines === null) return;
    this.fill(lines);
    readingNotes.show(page.module.UTF8ToString(page.module._morvena_mode_start_note()));
  },
  // The address of the current fields: this page's, with a query of the
  // fields that differ from the initial ones.
  link() {
    const query = this.ask(this.fieldLines(), (buffer) => page.module._morvena_query_of_fields(buffer));
    return location.href.split(/[?#]/)[0] + (query ? "?" + query : "");
  },
  // "?k=25&x2=-5": those fields, the others as they start, and one press. A
  // bad value is said and changes nothing; an address that names no field
  // asks for nothing.
  followAddress() {
    if (!location.search) return;
    const asked = JSON.parse(this.ask(location.search, (buffer) => page.module._morvena_fields_of_query(buffer)));
    if (asked.error) {
      showFault(askModule((problem) => page.module._morvena_link_refused(problem), asked.error));
      return;
    }
    if (asked.named === 0) return;
    this.fill(asked.fields.join("\n"));
    press();
  },
};

Object.assign(menuActions, {
  MenuMode1() {
    links.startInMode(0);
  },
  MenuMode2() {
    links.startInMode(1);
  },
  MenuCopyLink() {
    return copies.link(links.link());
  },
});

function connectMotion() {
  const controls = {
    MotionPlay: "PlayOrPause", MotionStart: "ToStart", MotionOn: "SampleForward", MotionBack: "SampleBack",
    MotionFaster: "Faster", MotionSlower: "Slower",
  };
  for (const [id, action] of Object.entries(controls)) {
    document.getElementById(id).addEventListener("click", () => motion.control(action));
  }
  motion.exact.addEventListener("change", () => motion.showExact(motion.exact.checked));
  const keys = {
    " ": "PlayOrPause", Home: "ToStart", ArrowRight: "SampleForward", ArrowLeft: "SampleBack",
    "+": "Faster", "=": "Faster", "-": "Slower",
  };
  motion.element.addEventListener("keydown", (event) => {
    const onControl = event.target.tagName === "BUTTON" || event.target === motion.exact;
    if (event.key === "Escape") {
      motion.element.close();
    } else if (event.key in keys && !(event.key === " " && onControl)) {
      motion.control(keys[event.key]);
    } else if (event.key.toLowerCase() === "e" && !event.ctrlKey && !event.metaKey && !motion.exact.disabled) {
      motion.showExact(!motion.exact.checked);
    } else {
      return;
    }
    event.preventDefault();
  });
}

function connectMenu() {
  connectMotion();
  analysis.element.addEventListener("keydown", (event) => {
    if (event.key === "Escape") {
      event.preventDefault();
      analysis.element.close();
    }
  });
  page.canvas.addEventListener("contextmenu", (event) => {
    event.preventDefault();
    menu.open(event.clientX, event.clientY);
  });
  document.addEventListener("keydown", (event) => {
    const asksForMenu = event.key === "ContextMenu" || (event.shiftKey && event.key === "F10");
    // From the form, as the window's keys open it from the window: not from
    // the analysis or the motion beside it, nor behind a box.
    const inForm = document.getElementById("Form1").contains(document.activeElement) ||
      document.activeElement === document.body;
    if (asksForMenu && menu.element.hidden && inForm && !document.querySelector("dialog:modal")) {
      event.preventDefault();
      const surface = page.canvas.getBoundingClientRect();
      menu.open(surface.left + surface.width / 2, surface.top + surface.height / 2);
    }
  });
  menu.element.addEventListener("keydown", (event) => {
    if (event.key === "ArrowDown") menu.move(1);
    else if (event.key === "ArrowUp") menu.move(-1);
    else if (event.key === "Home") menu.items()[0].focus();
    else if (event.key === "End") menu.items().at(-1).focus();
    else if (event.key === "Escape" || event.key === "Tab") menu.close(true);
    else if (event.key === "Enter" || event.key === " ") menu.choose(document.activeElement);
    else return;
    event.preventDefault();
  });
  menu.element.addEventListener("click", (event) => {
    const item = event.target.closest('[role^="menuitem"]');
    if (item) menu.choose(item);
  });
  document.addEventListener("mousedown", (event) => {
    if (!menu.element.contains(event.target)) menu.close(false);
  });
}

function connectForm() {
  document.getElementById("Button1").addEventListener("click", () => {
    if (page.module) press();
    else loading.pressWhileLoading();
  });
  // A field reached with Tab has its text selected, as in the window; a
  // click places the cursor.
  document.addEventListener("keydown", (event) => {
    page.tabbing = event.key === "Tab";
  });
  document.addEventListener("mousedown", () => {
    page.tabbing = false;
  });
  for (const id of kFieldIds) {
    document.getElementById(id).addEventListener("focus", (event) => {
      if (page.tabbing) event.target.select();
    });
  }
  page.errorBox.addEventListener("close", () => {
    giveFocusBack(page.errorBox, page.focusBeforeBox);
    page.focusBeforeBox = null;
  });
}

// Until the module is ready the button reads as busy (greyed, and to a
// screen reader disabled and described by the line below the form); a press
// then is kept and made once the module is ready. Where the module cannot be
// loaded the line says so, and so does every press.
const loading = {
  status: document.getElementById("PageStatus"),
  button: document.getElementById("Button1"),
  pressWaiting: false,
  failure: null,
  say(text) {
    this.status.textContent = text;
  },
  pressWhileLoading() {
    if (this.failure) {
      showFault(this.failure);
      return;
    }
    this.pressWaiting = true;
    this.say("The program is still loading: your press of Rataj will run as soon as it is ready.");
  },
  ready() {
    this.button.removeAttribute("aria-disabled");
    this.button.removeAttribute("aria-describedby");
    this.say("");
  },
  failed(error) {
    const reason = error && error.message ? error.message : String(error);
    this.failure = `The program could not be loaded here, so Rataj cannot run (${reason}). ` +
      "Reload the page; a copy opened from disk needs the one-file page, morvena.html.";
    this.say(this.failure);
  },
};

// The module's bytes where the page carries them (the one-file page,
// morvena.html): compiled from there, since a page opened from disk may fetch
// nothing.
function moduleOptions() {
  const carried = document.getElementById("MorvenaModuleBytes");
  if (!carried) return {};
  const text = atob(carried.textContent);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return { wasmBinary: bytes };
}

async function loadModule() {
  try {
    if (typeof createMorvenaModule !== "function") throw new Error("its loader morvena.js is missing");
    page.module = await createMorvenaModule(moduleOptions());
  } catch (error) {
    loading.failed(error);
    return false;
  }
  return true;
}

// The help's glossary of the analysis's figures, the module's text.
function showGlossary() {
  const { heading, columns, terms } = moduleJson(page.module._morvena_glossary());
  document.getElementById("GlossaryHeading").textContent = heading;
  const head = document.querySelector("#Glossary thead tr");
  head.replaceChildren(...columns.map((text) => {
    const cell = document.createElement("th");
    cell.scope = "col";
    cell.textContent = text;
    return cell;
  }));
  document.querySelector("#Glossary tbody").replaceChildren(...terms.map((entry) => {
    const row = document.createElement("tr");
    for (const text of entry) row.appendChild(document.createElement("td")).textContent = text;
    return row;
  }));
}

async function start() {
  connectForm();
  connectMenu();
  if (!(await loadModule())) return;
  showGlossary();
  motion.actions = moduleJson(page.module._morvena_motion_actions());
  motion.connect();
  showSurface();
  loading.ready();
  document.body.dataset.ready = "true";
  if (loading.pressWaiting) {
    loading.pressWaiting = false;
    press();
  } else {
    const first = document.getElementById("Edit1");
    first.focus();
    first.select();
  }
  links.followAddress();
  if ("serviceWorker" in navigator && location.protocol.startsWith("http")) {
    navigator.serviceWorker.register("service-worker.js").catch(() => {});
  }
}

start();
