#pragma once

// How the program asks for a password the server wants and was not given:
// at the terminal without echo (the console, init), or in a Portuguese
// password box once windows are up (run, pesquisa).
void AskPasswordsAtTheTerminal();
void AskPasswordsInAWindow();
