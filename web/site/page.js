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
  hasCompletedRun: false,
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
  page.module._free(buffer);
  showSurface();
  page.description.textContent = page.module.UTF8ToString(page.module._morvena_description());
  if (status === 0) page.hasCompletedRun = true;
  const message = status === 0 ? "" : page.module.UTF8ToString(page.module._morvena_message());
  analysis.followPress(status === 0, message);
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
  open(x, y) {
    this.focusBefore = document.activeElement;
    document.getElementById("MenuSaveData").setAttribute("aria-disabled", String(!page.hasCompletedRun));
    links.beforeMenuOpens();
    const form = document.getElementById("Form1").getBoundingClientRect();
    this.element.style.left = `${x - form.left}px`;
    this.element.style.top = `${y - form.top}px`;
    this.element.hidden = false;
    this.items()[0].focus();
  },
  close(giveFocusBack) {
    if (this.element.hidden) return;
    this.element.hidden = true;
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

// The save box: a name and a type, proposed as the window proposes them; the
// name's extension decides where it names one.
function askToSave(title, name, types, save) {
  const box = document.getElementById("SaveBox");
  const focusBefore = document.activeElement;
  document.getElementById("SaveBoxTitle").textContent = title;
  const nameField = document.getElementById("SaveName");
  const typeField = document.getElementById("SaveType");
  nameField.value = name;
  typeField.replaceChildren(...types.map(([extension, label]) => new Option(label, extension)));
  typeField.onchange = () => {
    nameField.value = nameField.value.replace(/(\.[^.]*)?$/, "." + typeField.value);
  };
  box.onclose = () => {
    if (box.returnValue === "save") {
      const typed = (nameField.value.match(/\.([^.]*)$/) || [])[1];
      const extension = types.some(([known]) => known === typed) ? typed : typeField.value;
      save(nameField.value || name, extension);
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
  // What the module knows of the last completed run, or that there is none.
  showLastCompletedRun() {
    const summary = JSON.parse(page.module.UTF8ToString(page.module._morvena_analysis()));
    if (!summary) {
      this.show("No run has completed yet: press Rataj in the main window.", [], []);
    } else {
      this.show("The last completed run:", summary.figures, summary.remarks);
    }
  },
  showFailedRun(message) {
    this.show(`The last run did not complete (${message}), so there is nothing to analyse.`, [], [], true);
  },
  show(status, figures, remarks, blank = false) {
    document.getElementById("AnalysisStatus").textContent = status;
    const rows = figures.map(([name, value]) => {
      const row = document.createElement("tr");
      for (const text of [name, value]) row.appendChild(document.createElement("td")).textContent = text;
      return row;
    });
    document.querySelector("#AnalysisFigures tbody").replaceChildren(...rows);
    document.getElementById("AnalysisRemarks").textContent = remarks.map((remark) => remark + ".").join("\n");
    this.plots.forEach((id, which) => {
      const canvas = document.getElementById(id);
      const context = canvas.getContext("2d");
      if (blank) {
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
  followPress(completed, message) {
    if (!this.element.open) return;
    if (completed) this.showLastCompletedRun();
    else this.showFailedRun(message);
  },
};

// The motion of the last completed run, played with the browser's frames as
// the motion window plays it; the geometry comes from the module.
const motion = {
  element: document.getElementById("MotionWindow"),
  canvas: document.getElementById("MotionCanvas"),
  running: false,
  now() {
    return performance.now() / 1000;
  },
  open() {
    if (!this.element.open) this.element.show();
    if (page.module._morvena_motion_restart(this.now()) && !this.state().playing) this.control(0);
    this.element.focus();
    this.loop();
  },
  state() {
    return JSON.parse(page.module.UTF8ToString(
      page.module._morvena_motion_frame(this.canvas.width, this.canvas.height, this.now())));
  },
  control(action) {
    page.module._morvena_motion_control(action, this.now());
    this.paint();
  },
  followPress(completed) {
    if (this.element.open && completed) page.module._morvena_motion_restart(this.now());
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
    const { playing, speed, frame } = this.state();
    document.getElementById("MotionPlay").setAttribute("aria-pressed", String(playing));
    document.getElementById("MotionSpeed").textContent = `${speed}×`;
    const c = this.canvas.getContext("2d");
    c.fillStyle = "#fff";
    c.fillRect(0, 0, this.canvas.width, this.canvas.height);
    c.fillStyle = "#000";
    c.font = "12px 'Liberation Sans', sans-serif";
    if (!frame) {
      c.textAlign = "center";
      c.fillText("No run yet: press Rataj.", this.canvas.width / 2, this.canvas.height / 2);
      return;
    }
    const [[left, top], [right, bottom]] = frame.ceiling;
    c.fillStyle = "rgb(160, 160, 160)";
    c.fillRect(left, top, right - left, bottom - top);
    c.strokeStyle = "rgb(70, 70, 70)";
    c.lineWidth = 2;
    c.lineCap = "round";
    for (const p of frame.pendulums) {
      c.beginPath();
      c.moveTo(...p.pivot);
      c.lineTo(...p.bob);
      c.stroke();
    }
    c.strokeStyle = "rgb(40, 40, 160)";
    c.lineWidth = 1.5;
    c.lineJoin = "round";
    c.beginPath();
    frame.coil.forEach((point, i) => (i === 0 ? c.moveTo(...point) : c.lineTo(...point)));
    c.stroke();
    ["rgb(255, 0, 0)", "rgb(0, 128, 0)"].forEach((color, i) => {
      const p = frame.pendulums[i];
      c.beginPath();
      if (p.hollow) {
        // The ring's outer edge is the bob's edge.
        c.arc(...p.bob, Math.max(0, p.radius - 1.5), 0, 2 * Math.PI);
        c.strokeStyle = color;
        c.lineWidth = 3;
        c.stroke();
      } else {
        c.arc(...p.bob, p.radius, 0, 2 * Math.PI);
        c.fillStyle = color;
        c.fill();
      }
    });
    c.fillStyle = "#000";
    for (const p of frame.pendulums) {
      c.beginPath();
      c.arc(...p.pivot, 3, 0, 2 * Math.PI);
      c.fill();
    }
    c.textBaseline = "top";
    c.textAlign = "left";
    c.fillText(frame.time, 4, 4);
    c.textAlign = "right";
    c.fillText(frame.sample, this.canvas.width - 4, 4);
    c.textAlign = "left";
    c.textBaseline = "bottom";
    c.fillText(frame.scale, 4, this.canvas.height - 4);
  },
};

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
    askToSave("Save picture", "morvena.png", [["png", "PNG picture (*.png)"], ["svg", "SVG vector picture (*.svg)"]],
      (name, extension) => {
        if (extension === "svg") {
          download(page.module.UTF8ToString(page.module._morvena_svg()), name, "image/svg+xml");
        } else {
          download(surfacePng(), name, "image/png");
        }
      });
  },
  MenuSaveData() {
    askToSave(page.module.UTF8ToString(page.module._morvena_save_data_title()), "morvena.csv", [["csv", "CSV table (*.csv)"], ["json", "JSON (*.json)"]],
      (name, extension) => {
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
  const controls = { MotionPlay: 0, MotionStart: 1, MotionOn: 2, MotionBack: 3, MotionFaster: 4, MotionSlower: 5 };
  for (const [id, action] of Object.entries(controls)) {
    document.getElementById(id).addEventListener("click", () => motion.control(action));
  }
  const keys = { " ": 0, Home: 1, ArrowRight: 2, ArrowLeft: 3, "+": 4, "=": 4, "-": 5 };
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
  document.getElementById("Button1").addEventListener("click", press);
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
    if (page.focusBeforeBox && document.contains(page.focusBeforeBox)) page.focusBeforeBox.focus();
    page.focusBeforeBox = null;
  });
}

async function start() {
  connectForm();
  connectMenu();
  page.module = await createMorvenaModule();
  showSurface();
  document.body.dataset.ready = "true";
  const first = document.getElementById("Edit1");
  first.focus();
  first.select();
  links.followAddress();
  if ("serviceWorker" in navigator && location.protocol.startsWith("http")) {
    navigator.serviceWorker.register("service-worker.js").catch(() => {});
  }
}

start();
