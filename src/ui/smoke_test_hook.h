#pragma once

// For the smoke test of an installed package, which has no one to click. With the environment
// variable KALOMAX_SMOKE_TEST set to "yes" or "no", every message box the program shows is
// printed to standard output ("message box: CAPTION: TEXT") and answered with that button;
// once the main window is up, "main window: TITLE" is printed and the program ends. With
// KALOMAX_SMOKE_SCREENSHOTS naming a folder, each of them is saved there as a PNG image too.
// Without the variable nothing happens.
void InstallSmokeTestHook();
