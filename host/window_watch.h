#pragma once

// Runs the event loop while a window shows, and returns once none does. A
// window the module opened without the modal flag is only hidden when the
// user closes it, so that closing ends no loop by itself.
void RunWhileAWindowShows();
