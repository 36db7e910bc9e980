#pragma once

// Creates, once per process, the application object that widgets need, on Qt's offscreen
// platform so a harness runs without a display. Call it from LLVMFuzzerInitialize.
void StartOffscreenApplication(int *argc, char ***argv);
