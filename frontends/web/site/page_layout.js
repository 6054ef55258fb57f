// Which layout the page takes, decided before it is first drawn, so that no
// one sees the other one first: the window's form at its places, or the form
// reflowed for fingers and for large text (html[data-layout="flow"]): on a
// coarse pointer at every width, and wherever a minimum font size makes the
// form's captions larger than the boxes the window gives them. Phones
// narrower than the form reflow by the stylesheet alone.
"use strict";

(() => {
  const root = document.documentElement;
  const touch = matchMedia("(pointer: coarse)");
  // The captions are 16 px in boxes made for 16 px: a minimum font size
  // above that shows in the size the browser gives 16 px text.
  const probe = document.createElement("span");
  probe.style.fontSize = "16px";
  root.appendChild(probe);
  const largeText = parseFloat(getComputedStyle(probe).fontSize) > 16;
  probe.remove();
  const decide = () => {
    if (touch.matches || largeText) root.dataset.layout = "flow";
    else delete root.dataset.layout;
  };
  // A tablet with a keyboard and mouse attached, and detached again.
  touch.addEventListener("change", decide);
  decide();
})();
