// The page's WebAssembly module: the page session behind plain C functions
// that the page's script calls.

#include <emscripten/emscripten.h>

#include <cstdint>

#include "web/page_session.h"

namespace {

morvena::TPageSession& Session() {
  static morvena::TPageSession session;
  return session;
}

}  // namespace

extern "C" {

// One press of "Rataj" with "k\nm1\n...\nt". Returns 0 when the run
// completed, 1 when it ended with a fault: morvena_message() says which.
EMSCRIPTEN_KEEPALIVE int morvena_press(const char* lines) {
  return Session().Press(morvena::FieldTextsOfLines(lines)) ? 0 : 1;
}

EMSCRIPTEN_KEEPALIVE const char* morvena_message() { return Session().Message().c_str(); }

EMSCRIPTEN_KEEPALIVE const char* morvena_description() { return Session().Description().c_str(); }

// The surface's pixels as red, green, blue and alpha bytes (see
// TPageSession::RgbaPixels), valid until the next call.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* morvena_pixels() { return Session().RgbaPixels().data(); }

EMSCRIPTEN_KEEPALIVE int morvena_surface_side() { return morvena::TPageSession::kSurfaceSide; }

}  // extern "C"
