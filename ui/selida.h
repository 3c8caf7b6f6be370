#pragma once

// The browser edition's own parts of the page (ui/selida.cpp, built there only).

// A text input of the page's own over the focused text field, for the
// on-screen keyboards the canvas does not get (installed once, at start).
void pedioGiaPlhktrologio();
