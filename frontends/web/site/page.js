// The page's behaviour: the form as the desktop window's, pressing through
// the WebAssembly module, the fault box, the surface's description for
// screen readers, and the service worker that keeps the page working offline.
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
  const message = status === 0 ? "" : page.module.UTF8ToString(page.module._morvena_message());
  analysis.followPress(status === 0);
  motion.followPress(status === 0);
  if (status !== 0) showFault(message);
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
    const hasData = page.module !== null && page.module._morvena_has_completed_run() === 1;
    document.getElementById("MenuSaveData").setAttribute("aria-disabled", String(!hasData));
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

// The save box for a picture (0) or data (1): the name and the types the
// window proposes; the module decides the type of the name typed, as the
// window does.
function askToSave(title, kind, save) {
  const box = document.getElementById("SaveBox");
  const focusBefore = document.activeElement;
  const { proposed, types } = moduleJson(page.module._morvena_file_types(kind));
  document.getElementById("SaveBoxTitle").textContent = title;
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
      const size = page.module.lengthBytesUTF8(typed) + 1;
      const buffer = page.module._malloc(size);
      page.module.stringToUTF8(typed, buffer, size);
      const chosen = moduleJson(page.module._morvena_choose_file(buffer, typeField.selectedIndex, kind));
      page.module._free(buffer);
      save(chosen.name, chosen.extension);
    }
    if (focusBefore && document.contains(focusBefore)) focusBefore.focus();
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

// The analysis, beside the form, following every press as the window's
// analysis window does.
const analysis = {
  element: document.getElementById("AnalysisWindow"),
  plots: ["EnergyPlot", "DeviationPlot", "EnergySharesPlot", "ModeSwingsPlot"],
  open() {
    if (!this.element.open) this.element.show();
    this.showLastCompletedRun();
    this.element.focus();
  },
  // What the module says the analysis shows now: the last completed run, or
  // that none has completed; after a press that failed, that it failed.
  showLastCompletedRun() {
    this.show(moduleJson(page.module._morvena_analysis(0)));
  },
  showFailedRun() {
    this.show(moduleJson(page.module._morvena_analysis(1)));
  },
  show({ status, run, figures, remarks }) {
    document.getElementById("AnalysisStatus").textContent = status;
    const rows = figures.map(([name, value]) => {
      const row = document.createElement("tr");
      for (const text of [name, value]) row.appendChild(document.createElement("td")).textContent = text;
      return row;
    });
    document.querySelector("#AnalysisFigures tbody").replaceChildren(...rows);
    document.getElementById("AnalysisRemarks").textContent = remarks;
    this.plots.forEach((id, which) => {
      const canvas = document.getElementById(id);
      const context = canvas.getContext("2d");
      if (!run) {
        context.fillStyle = "#fff";
        context.fillRect(0, 0, canvas.width, canvas.height);
        return;
      }
      const pointer = page.module._morvena_analysis_plot(which);
      const image = context.createImageData(canvas.width, canvas.height);
      image.data.set(page.module.HEAPU8.subarray(pointer, pointer + canvas.width * canvas.height * 4));
      context.putImageData(image, 0, 0);
    });
  },
  followPress(completed) {
    if (!this.element.open) return;
    if (completed) this.showLastCompletedRun();
    else this.showFailedRun();
  },
};

// The motion of the last completed run, played with the browser's frames as
// the motion window plays it; the picture, shape by shape, comes from the
// module, and so do the actions' names.
const motion = {
  element: document.getElementById("MotionWindow"),
  canvas: document.getElementById("MotionCanvas"),
  actions: null,
  running: false,
  now() {
    return performance.now() / 1000;
  },
  open() {
    if (!this.element.open) this.element.show();
    this.showLastRun();
    this.element.focus();
    this.loop();
  },
  state() {
    return moduleJson(page.module._morvena_motion_picture(this.canvas.width, this.canvas.height, this.now()));
  },
  control(name) {
    page.module._morvena_motion_control(this.actions[name], this.now());
    this.paint();
  },
  followPress(completed) {
    if (this.element.open && completed) this.showLastRun();
    this.paint();
  },
  // The last completed run from its start, playing, as the window plays it;
  // standing still at its start where the user asked for less motion.
  showLastRun() {
    const stayStill = matchMedia("(prefers-reduced-motion: reduce)").matches;
    if (page.module._morvena_motion_show_last_run(this.now()) && stayStill) {
      page.module._morvena_motion_control(this.actions.PlayOrPause, this.now());
    }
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
    const { playing, speed, picture } = this.state();
    document.getElementById("MotionPlay").setAttribute("aria-pressed", String(playing));
    document.getElementById("MotionSpeed").textContent = `${speed}×`;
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
    // The modes' exact swings follow the same switch, in a panel that shows a run.
    if (analysis.element.open && document.querySelector("#AnalysisFigures tbody tr")) analysis.showLastCompletedRun();
  },
  async MenuCopy() {
    try {
      await navigator.clipboard.write([new ClipboardItem({ "image/png": surfacePng() })]);
    } catch (error) {
      showFault("The picture cannot be copied here: " + error.message);
    }
  },
  MenuSavePicture() {
    askToSave("Save picture", 0, (name, extension) => {
      if (extension === "svg") {
        download(page.module.UTF8ToString(page.module._morvena_svg()), name, "image/svg+xml");
      } else {
        download(surfacePng(), name, "image/png");
      }
    });
  },
  MenuSaveData() {
    askToSave(page.module.UTF8ToString(page.module._morvena_save_data_title()), 1, (name, extension) => {
      const json = extension === "json";
      const pointer = page.module._morvena_data(json ? 1 : 0);
      if (pointer) download(page.module.UTF8ToString(pointer), name, json ? "application/json" : "text/csv");
    });
  },
};

// Teaching with the page: a start in one mode, and the start values in the
// page's address, read when it opens and copied as a link. The texts and
// their reading are the module's (run/mode_start.h, input/field_options.h).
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
    const answer = this.withText(text, call);
    return answer ? page.module.UTF8ToString(answer) : null;
  },
  beforeMenuOpens() {
    const modes = this.withText(this.fieldLines(), (buffer) => page.module._morvena_has_modes(buffer)) === 1;
    for (const id of ["MenuMode1", "MenuMode2"]) {
      document.getElementById(id).setAttribute("aria-disabled", String(!modes));
    }
  },
  startInMode(mode) {
    const lines = this.ask(this.fieldLines(), (buffer) => page.module._morvena_start_in_mode(buffer, mode));
    if (lines !== null) this.fill(lines);
  },
  // The address of the current fields: this page's, with a query of the
  // fields that differ from the initial ones.
  link() {
    const query = this.ask(this.fieldLines(), (buffer) => page.module._morvena_query_of_fields(buffer));
    return location.href.split(/[?#]/)[0] + (query ? "?" + query : "");
  },
  async copyLink() {
    const link = this.link();
    try {
      await navigator.clipboard.writeText(link);
    } catch (error) {
      showFault(`The link cannot be copied here (${error.message}); it is ${link}`);
    }
  },
  // "?k=25&x2=-5": those fields, the others as they start, and one press. A
  // bad value is said and changes nothing; an address that names no field
  // asks for nothing.
  followAddress() {
    if (!location.search) return;
    const asked = JSON.parse(this.ask(location.search, (buffer) => page.module._morvena_fields_of_query(buffer)));
    if (asked.error) {
      showFault(`The link's start values cannot be used: ${asked.error}.`);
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
    return links.copyLink();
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
  const keys = {
    " ": "PlayOrPause", Home: "ToStart", ArrowRight: "SampleForward", ArrowLeft: "SampleBack",
    "+": "Faster", "=": "Faster", "-": "Slower",
  };
  motion.element.addEventListener("keydown", (event) => {
    if (event.key === "Escape") {
      motion.element.close();
    } else if (event.key in keys && !(event.key === " " && event.target.tagName === "BUTTON")) {
      motion.control(keys[event.key]);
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
  // The browser fires "close" a moment after the box has closed, maybe after
  // the next key has already put the focus elsewhere (the menu, opened with
  // Shift+F10): the focus goes back only where nothing has taken it since.
  page.errorBox.addEventListener("close", () => {
    const focus = document.activeElement;
    const unclaimed = !focus || focus === document.body || page.errorBox.contains(focus);
    if (unclaimed && page.focusBeforeBox && document.contains(page.focusBeforeBox)) page.focusBeforeBox.focus();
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

async function start() {
  connectForm();
  connectMenu();
  if (!(await loadModule())) return;
  motion.actions = moduleJson(page.module._morvena_motion_actions());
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
