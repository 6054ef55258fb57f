// The file GoogleTest's precompiled header is made with; the tests reuse it
// (cmake/MorvenaTestHeaders.cmake).
