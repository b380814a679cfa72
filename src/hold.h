// SPDX-FileCopyrightText: 2026 The sort10 authors
// SPDX-License-Identifier: MIT

#pragma once

// A console window that Windows opened for this program alone, as for a
// double click in Explorer, closes with the answer when the program ends.
// alone_at_console says whether that is so: the program is the only one on
// its console, and standard input and output are both that console. It is
// asked at the end, as a process that joins the console for a moment would
// mislead an earlier answer, and before standard output is closed, which
// lets go of its handle. Always false off Windows.
bool alone_at_console();

// Writes "press Enter to close" to the console and waits for Enter, the end
// of input or the console's end. Keys typed before it do not count. Ctrl-C
// or the window closed meanwhile end the program with status, as Enter does.
void hold(int status);
