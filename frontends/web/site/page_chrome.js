// The page's own controls around the form, which the desktop window has no
// need of: the menu button beside the form and the long press on the
// surface, for touch; the panels' close buttons, Escape wherever the focus
// is, and where a panel shows when it opens. The form itself is page.js's.
"use strict";

// Which kind of pointer was used last, for the styles that make targets big
// enough for a finger.
function followPointerKind() {
  document.addEventListener("pointerdown", (event) => {
    document.documentElement.dataset.pointer = event.pointerType || "mouse";
  }, true);
}

// A finger held still on the surface for half a second opens its menu, as a
// right click does; a finger that moves is scrolling the page.
const longPress = {
  delayMs: 500,
  slackPx: 10,
  timer: 0,
  start: null,
  justOpened: false,
  connect(surface) {
    surface.addEventListener("pointerdown", (event) => {
      if (event.pointerType === "mouse") return;
      this.cancel();
      this.start = [event.clientX, event.clientY];
      this.timer = setTimeout(() => {
        this.timer = 0;
        this.justOpened = true;
        menu.open(...this.start);
      }, this.delayMs);
    });
    surface.addEventListener("pointermove", (event) => {
      if (!this.timer) return;
      const [x, y] = this.start;
      if (Math.hypot(event.clientX - x, event.clientY - y) > this.slackPx) this.cancel();
    });
    for (const ending of ["pointerup", "pointercancel", "pointerleave"]) {
      surface.addEventListener(ending, () => this.cancel());
    }
    // The finger lifted after the menu opened is no tap outside it.
    document.addEventListener("mousedown", (event) => {
      if (this.justOpened && !menu.element.contains(event.target)) event.stopImmediatePropagation();
      this.justOpened = false;
    }, true);
    surface.addEventListener("click", (event) => {
      if (!menu.element.hidden) event.stopImmediatePropagation();
    }, true);
  },
  cancel() {
    clearTimeout(this.timer);
    this.timer = 0;
    if (this.justOpened) setTimeout(() => { this.justOpened = false; }, 600);
  },
};

// The button beside the form opens the menu below itself, and closes it
// when it is open.
function connectMenuButton() {
  const button = document.getElementById("MenuButton");
  let openAtPress = false;
  button.addEventListener("pointerdown", () => {
    openAtPress = !menu.element.hidden;
  });
  button.addEventListener("click", (event) => {
    const wasOpen = openAtPress || !menu.element.hidden;
    openAtPress = false;
    if (wasOpen) {
      menu.close(true);
      return;
    }
    const place = button.getBoundingClientRect();
    // A click from the keyboard has no pointer: the menu's first item is
    // focused all the same.
    menu.open(place.left, place.bottom);
    event.preventDefault();
  });
}

// The panels (the analysis, the motion, and any added later with the class
// "panel"): each has a close button; Escape closes the one opened last,
// wherever the focus is; an opened panel is scrolled into view, and closing
// one gives the focus back to where it was outside the panels.
const panels = {
  opened: [],
  focusOutside: null,
  all() {
    return Array.from(document.querySelectorAll("dialog.panel"));
  },
  connect() {
    document.addEventListener("focusin", (event) => {
      if (!event.target.closest("dialog.panel") && !menu.element.contains(event.target)) {
        this.focusOutside = event.target;
      }
    });
    const watcher = new MutationObserver((changes) => {
      for (const change of changes) {
        if (change.target.open) this.wasOpened(change.target);
        else this.wasClosed(change.target);
      }
    });
    for (const panel of this.all()) {
      watcher.observe(panel, { attributes: true, attributeFilter: ["open"] });
      for (const close of panel.querySelectorAll(".panel-close")) {
        close.addEventListener("click", () => panel.close());
      }
    }
    document.addEventListener("keydown", (event) => {
      // The panels' and the menu's own keys come first; a box over the page
      // closes itself.
      if (event.key !== "Escape" || event.defaultPrevented || !menu.element.hidden) return;
      if (document.querySelector("dialog:modal")) return;
      const last = this.opened.at(-1);
      if (!last) return;
      event.preventDefault();
      last.close();
    });
  },
  // A button that names a panel (aria-controls) opens it, or closes it when
  // it is open, and says which.
  connectButtons() {
    for (const panel of this.all()) {
      for (const button of document.querySelectorAll(`button[aria-controls="${panel.id}"]`)) {
        button.addEventListener("click", () => {
          if (panel.open) {
            panel.close();
          } else {
            panel.show();
            panel.focus();
          }
        });
      }
    }
  },
  showExpanded(panel) {
    for (const button of document.querySelectorAll(`button[aria-controls="${panel.id}"]`)) {
      button.setAttribute("aria-expanded", String(panel.open));
    }
  },
  wasOpened(panel) {
    this.opened = this.opened.filter((other) => other !== panel);
    this.opened.push(panel);
    // Where the panels open over the form, the one opened last lies on top.
    this.opened.forEach((open, i) => {
      open.style.zIndex = String(5 + i);
    });
    this.showExpanded(panel);
    panel.scrollIntoView({ block: "nearest", inline: "nearest" });
  },
  wasClosed(panel) {
    this.opened = this.opened.filter((other) => other !== panel);
    this.showExpanded(panel);
    const focus = document.activeElement;
    if (focus === document.body || panel.contains(focus) || !focus) {
      const back = this.focusOutside && document.contains(this.focusOutside)
        ? this.focusOutside : document.getElementById("Edit1");
      back.focus({ preventScroll: true });
    }
  },
};

// The polite line below the form after a press: which texts were not whole
// numbers and what they were read as, worded by the module.
const readingNotes = {
  element: document.getElementById("ReadingNote"),
  show(line) {
    if (this.element.textContent !== line) this.element.textContent = line;
  },
};

// Help tells what the page cannot do where the browser does not count it as
// secure (plain HTTP from another computer), and only there.
function showWhatIsNotSecure() {
  document.getElementById("HelpNotSecure").hidden = window.isSecureContext;
}

followPointerKind();
showWhatIsNotSecure();
longPress.connect(document.getElementById("Image1"));
connectMenuButton();
panels.connect();
panels.connectButtons();
