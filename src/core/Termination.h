#pragma once
// "Tell the application to terminate". Qt ignores quit() while no event loop runs, so a
// request made during start-up is remembered and the main program returns its exit status
// instead of entering the loop; once the loop runs, the loop ends with that status.
void requestTermination(int exitCode = 1);
bool terminationRequested();
int terminationExitCode();
// Forgets a request (a new start-up in the same process: tests).
void resetTermination();
