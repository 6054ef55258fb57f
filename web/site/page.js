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
  const status = page.module.ccall("morvena_press", "number", ["string"], [texts.join("\n")]);
  showSurface();
  page.description.textContent = page.module.UTF8ToString(page.module._morvena_description());
  if (status !== 0) showFault(page.module.UTF8ToString(page.module._morvena_message()));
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
  page.module = await createMorvenaModule();
  showSurface();
  document.body.dataset.ready = "true";
  const first = document.getElementById("Edit1");
  first.focus();
  first.select();
  if ("serviceWorker" in navigator && location.protocol.startsWith("http")) {
    navigator.serviceWorker.register("service-worker.js").catch(() => {});
  }
}

start();
