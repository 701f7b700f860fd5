#pragma once

// Painting text needs a Qt application object. The command line has none: the first call
// makes one on the offscreen platform, which lives until the process ends. Where one exists
// (the desktop program, tests) nothing happens.
void EnsureGuiApplication();
