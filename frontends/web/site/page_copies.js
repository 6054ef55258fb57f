// Copy picture and Copy link: onto the clipboard where the browser lets the
// page write to it, and where it does not, a way that still works: the link
// selected in a box, to copy by hand, and the picture offered for saving.
// A browser says no where the page is not a secure context (plain HTTP from
// another computer: there is no clipboard at all), in a frame not allowed to
// write to it, and where the user refused; its reason is for developers, so
// the user reads the module's words instead.
"use strict";

const copies = {
  linkBox: document.getElementById("LinkBox"),
  linkField: document.getElementById("LinkBoxLink"),
  focusBefore: null,
  async picture() {
    try {
      await navigator.clipboard.write([new ClipboardItem({ "image/png": surfacePng() })]);
    } catch {
      askToSave(0, page.module.UTF8ToString(page.module._morvena_picture_not_copied()));
    }
  },
  async link(link) {
    try {
      await navigator.clipboard.writeText(link);
    } catch {
      this.showLink(link);
    }
  },
  showLink(link) {
    this.focusBefore = document.activeElement;
    document.getElementById("LinkBoxText").textContent =
      page.module.UTF8ToString(page.module._morvena_link_not_copied());
    this.linkField.value = link;
    this.linkBox.showModal();
    this.linkField.focus();
    this.linkField.select();
  },
  connect() {
    // A click in the field selects the whole link again.
    this.linkField.addEventListener("focus", () => this.linkField.select());
    this.linkBox.addEventListener("close", () => {
      giveFocusBack(this.linkBox, this.focusBefore);
      this.focusBefore = null;
    });
  },
};

copies.connect();
